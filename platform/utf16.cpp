#include <type_traits>

#include "platform/host_file.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point of the UTF-16 units at text[*i] (an unpaired surrogate as
// U+FFFD); *i is left on the last unit taken.
char32_t NextCodePoint(std::u16string_view text, size_t* i) {
    const char32_t c = text[*i];
    if (c < 0xD800 || c > 0xDFFF) {
        return c;
    }
    if (c <= 0xDBFF && *i + 1 < text.size() && text[*i + 1] >= 0xDC00 && text[*i + 1] <= 0xDFFF) {
        ++*i;
        return 0x10000 + ((c - 0xD800) << 10) + (text[*i] - 0xDC00);
    }
    return kReplacement;
}

size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 bytes of c at out; returns the place after them.
char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Writes the UTF-16 units of c at out; returns the place after them.
char16_t* PutUtf16(char16_t* out, char32_t c) {
    if (c < 0x10000) {
        *out++ = static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    return out;
}

// The code point of the UTF-8 sequence at text[i] and the bytes it takes; a
// byte that does not start a well-formed sequence is U+FFFD taking itself.
char32_t NextCodePoint(std::string_view text, size_t i, size_t* taken) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    *taken = 1;
    size_t extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    if (i + extra >= text.size()) {
        return kReplacement;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return kReplacement;
    }
    *taken = extra + 1;
    return c;
}

// Copies the units at the start of text that are ASCII (below 0x80), the
// same in both forms, to out; their count.  A path or text of the system is
// mostly nothing else.
template <typename From, typename To>
size_t CopyAsciiPrefix(std::basic_string_view<From> text, To* out) {
    size_t n = 0;
    while (n < text.size() && static_cast<std::make_unsigned_t<From>>(text[n]) < 0x80) {
        out[n] = static_cast<To>(text[n]);
        ++n;
    }
    return n;
}

}  // namespace

// Both conversions size their result once, to the size of the text, which
// is the size of the result when the text is ASCII; the ASCII start is copied
// in the same pass.  From the first unit that is not, UTF-8 is sized again by
// a pass over the code points, UTF-16 is cut after (never more units than
// bytes).
std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out(text.size(), '\0');
    const size_t ascii = CopyAsciiPrefix(text, out.data());
    if (ascii == text.size()) {
        return out;
    }
    size_t length = ascii;
    for (size_t i = ascii; i < text.size(); ++i) {
        length += Utf8Length(NextCodePoint(text, &i));
    }
    out.resize(length);
    char* put = out.data() + ascii;
    for (size_t i = ascii; i < text.size(); ++i) {
        put = PutUtf8(put, NextCodePoint(text, &i));
    }
    return out;
}

namespace {

// True when NextCodePoint replaced a byte that is not UTF-8 (a U+FFFD of the
// text takes three bytes).
bool IsReplacedByte(char32_t c, size_t taken) {
    return c == kReplacement && taken == 1;
}

// The conversion, with the bytes replaced counted into *replaced or not.
template <bool kCounted>
std::u16string ToUtf16(std::string_view text, size_t* replaced) {
    std::u16string out(text.size(), u'\0');
    const size_t ascii = CopyAsciiPrefix(text, out.data());
    char16_t* put = out.data() + ascii;
    size_t taken = 0;
    for (size_t i = ascii; i < text.size(); i += taken) {
        const char32_t c = NextCodePoint(text, i, &taken);
        if constexpr (kCounted) {
            *replaced += IsReplacedByte(c, taken) ? 1 : 0;
        }
        put = PutUtf16(put, c);
    }
    out.resize(static_cast<size_t>(put - out.data()));
    return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    return ToUtf16<false>(text, nullptr);
}

std::u16string Utf8ToUtf16(std::string_view text, size_t* replaced) {
    return ToUtf16<true>(text, replaced);
}

char32_t Utf8CodePointAt(std::string_view text, size_t i, size_t* taken) {
    return NextCodePoint(text, i, taken);
}

size_t CountNonUtf8Bytes(std::string_view text) {
    size_t bad = 0;
    size_t taken = 0;
    for (size_t i = 0; i < text.size(); i += taken) {
        const char32_t c = NextCodePoint(text, i, &taken);
        bad += IsReplacedByte(c, taken) ? 1 : 0;
    }
    return bad;
}

}  // namespace platform
