#include "points/core/loader/point_kinds.h"

#include <cstring>

const PointKind* FindPointKind(const char* kind_line) {
    const size_t length = std::strlen(kind_line);
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < kPointKindCount; ++i) {
        const PointKind& kind = kinds[i];
        const size_t tag_length = std::strlen(kind.tag);
        if (length == tag_length + 1 && kind_line[tag_length] == '\n' &&
            std::memcmp(kind_line, kind.tag, tag_length) == 0) {
            return &kind;
        }
    }
    return nullptr;
}
