#include "foundation/files/codepage.h"

#include <cstdint>

namespace {

bool IsShiftJisLead(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

}  // namespace

size_t Latin1ToWide(const char* source, size_t n, char16_t* destination) {
    const CodePageIndex& index = CodePageIndexOf(CodePage::kWindows1252);
    char16_t* out = destination;
    for (size_t i = 0; i < n; ++i) {
        const char16_t ch = index.CharacterOf(static_cast<uint8_t>(source[i]));
        if (ch != 0) {
            *out++ = ch;
        }
    }
    return static_cast<size_t>(out - destination);
}

size_t SJISToWide(const char* source, size_t n, char16_t* destination) {
    const CodePageIndex& index = CodePageIndexOf(CodePage::kShiftJis);
    char16_t* out = destination;
    size_t i = 0;
    while (i < n) {
        const uint8_t byte = static_cast<uint8_t>(source[i]);
        uint16_t code = byte;
        if (IsShiftJisLead(byte)) {
            if (i + 1 >= n) {
                break;  // no trail byte: no table has a code for it
            }
            code = static_cast<uint16_t>(byte << 8 | static_cast<uint8_t>(source[i + 1]));
            i += 2;
        } else {
            i += 1;
        }
        const char16_t ch = index.CharacterOf(code);
        if (ch != 0) {
            *out++ = ch;
        }
    }
    return static_cast<size_t>(out - destination);
}

size_t WideToCodePage(CodePage page, const char16_t* source, size_t n, char* destination) {
    const CodePageIndex& index = CodePageIndexOf(page);
    char* out = destination;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t code = index.CodeOf(source[i]);
        if (code >= 0x100) {
            out[0] = static_cast<char>(code >> 8);
            out[1] = static_cast<char>(code & 0xFF);
            out += 2;
        } else {
            *out++ = code == 0 ? '?' : static_cast<char>(code);
        }
    }
    return static_cast<size_t>(out - destination);
}
