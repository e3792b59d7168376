#include "app/shown_text.h"

#include <type_traits>

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// One rule for both widths: the controls are the same code units in UTF-8
// and UTF-16, and neither form uses them inside another character.
template <typename Char>
std::basic_string<Char> Shown(std::basic_string_view<Char> text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::basic_string<Char> shown;
    shown.reserve(text.size());
    for (const Char c : text) {
        const auto unit = static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(c));
        if (!IsControl(unit)) {
            shown += c;
            continue;
        }
        shown += static_cast<Char>('\\');
        shown += static_cast<Char>('x');
        shown += static_cast<Char>(kHex[unit >> 4]);
        shown += static_cast<Char>(kHex[unit & 0xF]);
    }
    return shown;
}

}  // namespace

std::string ShownText(std::string_view utf8) {
    return Shown(utf8);
}

std::u16string ShownText(std::u16string_view text) {
    return Shown(text);
}
