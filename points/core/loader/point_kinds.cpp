/*
 * Finds a table line by its text, for point kinds and port kinds alike. Each lookup walks its
 * registry table in order and returns a pointer to the first match in the table itself, or null.
 */
#include "points/core/loader/point_kinds.h"

#include <cstring>

#include "points/core/loader/item_kinds.h"

namespace {

// Whether the kind line (of that length) is the tag and its LF.
bool IsTagLine(const char* kind_line, size_t length, const char* tag) {
    const size_t tag_length = std::strlen(tag);
    // The length is compared first, which keeps the index and memcmp inside the line. "XrIn-P\n"
    // has 7 characters and "XrIn" needs 5, so a longer tag never matches its plain form.
    return length == tag_length + 1 && kind_line[tag_length] == '\n' &&
           std::memcmp(kind_line, tag, tag_length) == 0;
}

}  // namespace

const PointKind* FindPointKind(const char* kind_line) {
    const size_t length = std::strlen(kind_line);
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        if (IsTagLine(kind_line, length, kinds[i].tag)) {
            return &kinds[i];
        }
    }
    return nullptr;
}

const PointKind* FindPointKindOfTag(const char* tag) {
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        // The tag comes here without an LF, so a plain string comparison is enough.
        if (std::strcmp(kinds[i].tag, tag) == 0) {
            return &kinds[i];
        }
    }
    return nullptr;
}

const PortKind* FindPortKind(const char* kind_line) {
    const size_t length = std::strlen(kind_line);
    const ItemKinds& kinds = GetItemKinds();
    for (int32_t i = 0; i < kinds.port_count; ++i) {
        if (IsTagLine(kind_line, length, kinds.ports[i].tag)) {
            return &kinds.ports[i];
        }
    }
    return nullptr;
}
