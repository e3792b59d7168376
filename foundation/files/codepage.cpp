#include "foundation/files/codepage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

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
    return WideToCodePage(CodePageIndexOf(page), source, n, destination);
}

namespace {

constexpr uint64_t kOnes = 0x0001000100010001;
constexpr uint64_t kHighs = 0x8000800080008000;
constexpr uint64_t kAbove = 0xFF80FF80FF80FF80;

// True when none of the four characters of the word is zero.
bool NoZero(uint64_t four) {
    return ((four - kOnes) & ~four & kHighs) == 0;
}

// The low bytes of the word's four characters, in their order.
uint32_t LowBytes(uint64_t four) {
    const uint64_t pairs = (four | four >> 8) & 0x0000FFFF0000FFFF;
    return static_cast<uint32_t>(pairs | pairs >> 16);
}

// The eight characters at source, each from U+0001 to U+007F, as their
// eight bytes; false, nothing written, when one is above U+007F or zero.
bool EightAscii(const char16_t* source, char* destination) {
    uint64_t first = 0;
    uint64_t second = 0;
    std::memcpy(&first, source, sizeof first);
    std::memcpy(&second, source + 4, sizeof second);
    if (((first | second) & kAbove) != 0 || !NoZero(first) || !NoZero(second)) {
        return false;
    }
    const uint64_t bytes = LowBytes(first) | uint64_t{LowBytes(second)} << 32;
    std::memcpy(destination, &bytes, sizeof bytes);
    return true;
}

// The same for four characters.
bool FourAscii(const char16_t* source, char* destination) {
    uint64_t four = 0;
    std::memcpy(&four, source, sizeof four);
    if ((four & kAbove) != 0 || !NoZero(four)) {
        return false;
    }
    const uint32_t bytes = LowBytes(four);
    std::memcpy(destination, &bytes, sizeof bytes);
    return true;
}

}  // namespace

size_t WideToCodePage(const CodePageIndex& index, const char16_t* source, size_t n,
                      char* destination) {
    // Every character is written as two bytes and the output then advances
    // by its length, so the loop has no branch on the kind of character; the
    // second byte of a one-byte code is overwritten by the next character (or
    // lies at the returned count, inside the 2 * n room).
    size_t out = 0;
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight characters at a time, then four, while they are all from
        // U+0001 to U+007F, where the code page writes each as its own byte.
        if (index.AsciiAsItself()) {
            while (n - i >= 8 && EightAscii(source + i, destination + out)) {
                i += 8;
                out += 8;
            }
            while (n - i >= 4 && FourAscii(source + i, destination + out)) {
                i += 4;
                out += 4;
            }
        }
    }
    if (index.AsciiAsItself()) {
        // The last few characters of such a run, one by one.
        for (; i < n && static_cast<uint16_t>(source[i] - 1) < 0x7F; ++i, ++out) {
            destination[out] = static_cast<char>(source[i]);
        }
    }
    for (; i < n; ++i) {
        const uint16_t bytes = index.BytesOf(source[i]);
        destination[out] = static_cast<char>(bytes & 0xFF);
        destination[out + 1] = static_cast<char>(bytes >> 8);
        out += bytes > 0xFF ? 2 : 1;
    }
    return out;
}

namespace {

// Converts into a fresh string sized for the longest possible result.  The
// raw converter is given only as much source as the buffer can take (the
// whole source for any string the 32-bit capacity can hold).
template <class To, class From, class Convert>
CBasicStr<To> ConvertString(const CBasicStr<From>& text, size_t max_out_per_in, Convert convert) {
    CBasicStr<To> result;
    const From* source = text.GetString();
    const int32_t length = text.GetLength();
    if (source == nullptr || length <= 0) {
        return result;
    }
    const int64_t needed_bytes =
        (static_cast<int64_t>(length) * static_cast<int64_t>(max_out_per_in) + 1) *
        static_cast<int64_t>(sizeof(To));
    To* buffer = result.GetBuffer(
        static_cast<int32_t>(std::min<int64_t>(needed_bytes, std::numeric_limits<int32_t>::max())));
    const int64_t room = result.GetCapacity() / static_cast<int64_t>(sizeof(To)) - 1;
    const size_t n =
        static_cast<size_t>(std::min<int64_t>(length, room / static_cast<int64_t>(max_out_per_in)));
    result.ReleaseBuffer(static_cast<int32_t>(convert(source, n, buffer)));
    return result;
}

}  // namespace

CBasicStr<char16_t> Latin1ToWide(const CBasicStr<char>& text) {
    return ConvertString<char16_t>(
        text, 1, [](const char* s, size_t n, char16_t* d) { return Latin1ToWide(s, n, d); });
}

CBasicStr<char16_t> SJISToWide(const CBasicStr<char>& text) {
    return ConvertString<char16_t>(
        text, 1, [](const char* s, size_t n, char16_t* d) { return SJISToWide(s, n, d); });
}

CBasicStr<char> WideToCodePage(CodePage page, const CBasicStr<char16_t>& text) {
    return ConvertString<char>(
        text, kMaxBytesPerCharacter,
        [page](const char16_t* s, size_t n, char* d) { return WideToCodePage(page, s, n, d); });
}

CBasicStr<char> WideToLatin1(const CBasicStr<char16_t>& text) {
    return WideToCodePage(CodePage::kWindows1252, text);
}

CBasicStr<char> WideToSJIS(const CBasicStr<char16_t>& text) {
    return WideToCodePage(CodePage::kShiftJis, text);
}

CBasicStr<char> WideToGB(const CBasicStr<char16_t>& text) {
    return WideToCodePage(CodePage::kGb, text);
}

CBasicStr<char> WideToKSC(const CBasicStr<char16_t>& text) {
    return WideToCodePage(CodePage::kKsc, text);
}
