/*
 * Copies the text in stretches up to each '&' and puts one character in place of the entity there,
 * then goes on behind it, so "&amp;lt;" becomes "&lt;" and is not decoded twice.
 */
#include "stores/config/xml_decode_entities.h"

#include <cstring>

namespace {

struct Entity {
    const char* text;  // after the '&'
    char character;
};
constexpr Entity kEntities[] = {{"lt;", '<'}, {"amp;", '&'}};

}  // namespace

int32_t XmlDecodeEntities(const CBasicStr<char>& text, CBasicStr<char>& out) {
    // Emptied before text is read, so the two must be different strings.
    out.Empty();
    const char* chars = text.GetString();
    const int32_t length = text.GetLength();
    int32_t position = 0;
    while (position < length) {
        const int32_t ampersand = text.Find('&', position);
        if (ampersand < 0) {
            break;
        }
        out.Append(chars + position, ampersand - position);
        const int32_t left = length - ampersand - 1;
        // The shortest entity, "lt;", needs three characters after the '&'.
        if (left < 3) {
            return -1;
        }
        const Entity* found = nullptr;
        for (const Entity& entity : kEntities) {
            const auto n = static_cast<int32_t>(std::strlen(entity.text));
            // The length test keeps memcmp inside the text: "&amp" at the end leaves 3 characters,
            // and "amp;" needs 4.
            if (n <= left && std::memcmp(chars + ampersand + 1, entity.text, n) == 0) {
                found = &entity;
                break;
            }
        }
        if (found == nullptr) {
            return -1;
        }
        out.AppendChar(found->character);
        position = ampersand + 1 + static_cast<int32_t>(std::strlen(found->text));
    }
    if (position < length) {
        out.Append(chars + position, length - position);
    }
    return 0;
}
