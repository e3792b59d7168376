#include "app/shown_text.h"

#include "app/count_text.h"
#include "app/name_bytes.h"
#include "foundation/strings/hex_digits.h"
#include "platform/host_file.h"

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// The characters shown as "\u" and four digits.
bool IsHiddenFormat(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Adds "\x" and two digits, or "\u" and four, to the shown text.
template <typename Char>
void AddEscape(std::basic_string<Char>* shown, char kind, char32_t value, int digits) {
    *shown += static_cast<Char>('\\');
    *shown += static_cast<Char>(kind);
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        *shown += static_cast<Char>(LowerHexDigit(value >> shift));
    }
}

// One rule for both widths: the code point at text[i] and the units it
// takes, with `byte` the byte that stands there as no character (a byte
// that is not UTF-8, a kept byte of a name), or -1.
char32_t CodePointAt(std::string_view text, size_t i, size_t* taken, int* byte) {
    const char32_t c = platform::Utf8CodePointAt(text, i, taken);
    *byte = c == 0xFFFD && *taken == 1 ? static_cast<unsigned char>(text[i]) : -1;
    return c;
}

char32_t CodePointAt(std::u16string_view text, size_t i, size_t* taken, int* byte) {
    const char32_t c = text[i];
    *taken = 1;
    *byte = -1;
    if (c < 0xD800 || c > 0xDFFF) {
        return c;
    }
    if (c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        *taken = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    *byte = KeptByte(text[i]);
    return c;  // unpaired: shown by its value
}

template <typename Char>
std::basic_string<Char> Shown(std::basic_string_view<Char> text) {
    std::basic_string<Char> shown;
    shown.reserve(text.size());
    size_t taken = 0;
    for (size_t i = 0; i < text.size(); i += taken) {
        int byte = -1;
        const char32_t c = CodePointAt(text, i, &taken, &byte);
        if (byte >= 0 || IsControl(c)) {
            AddEscape(&shown, 'x', byte >= 0 ? static_cast<char32_t>(byte) : c, 2);
        } else if (IsHiddenFormat(c) || (c >= 0xD800 && c <= 0xDFFF)) {
            AddEscape(&shown, 'u', c, 4);
        } else {
            shown.append(text.substr(i, taken));
        }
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

std::string ShownName(std::u16string_view name) {
    std::string bytes = NameBytes(name);
    if (bytes.size() <= kShownNameBytes) {
        return bytes;
    }
    // Cut before a character, never inside one.
    size_t cut = kShownNameBytes;
    size_t taken = 0;
    for (size_t i = 0; i < bytes.size(); i += taken) {
        (void)platform::Utf8CodePointAt(bytes, i, &taken);
        if (i + taken > kShownNameBytes) {
            cut = i;
            break;
        }
    }
    const size_t length = bytes.size();
    bytes.resize(cut);
    bytes += "\u2026(" + GroupedNumber(static_cast<int64_t>(length)) + " bytes)";
    return bytes;
}
