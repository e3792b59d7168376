/*
 * Formats addresses and error codes as short texts for display. AsciiText gathers the characters
 * in a fixed buffer, and SetAscii widens them into the caller's string. GetAddrText and
 * GetErrCodeText choose the layout by display kind and hand the remaining work to MakeXrAddrText
 * and MakeXrErrCodeText. Nothing is kept from one call to the next.
 */
#include "points/core/gui_lib/addr_text.h"

#include <cstring>

#include "foundation/files/codepage.h"

namespace {

// An ASCII text built piece by piece, as printf would lay out its numbers:
// a width counts the sign too, and zeros fill it after the sign.  Every
// text here is far shorter than the buffer.
class AsciiText {
public:
    AsciiText& Char(char ch) {
        m_text[m_n++] = ch;
        return *this;
    }
    // "%0<width>d" (the width 0 for plain "%d").
    AsciiText& Decimal(int64_t value, int width = 0) {
        // The sign is dropped in unsigned arithmetic, so even the lowest 64-bit value has a valid
        // magnitude. The sign uses up one place of the width: -5 with width 3 gives "-05".
        uint64_t magnitude = static_cast<uint64_t>(value);
        if (value < 0) {
            Char('-');
            magnitude = 0 - magnitude;
            --width;
        }
        return Digits(magnitude, 10, width);
    }
    // "%0<width>X".
    AsciiText& Hex(uint32_t value, int width) { return Digits(value, 16, width); }
    const char* Text() const { return m_text; }
    int32_t Length() const { return m_n; }

private:
    AsciiText& Digits(uint64_t value, unsigned base, int width) {
        // The largest 64-bit value has 20 decimal digits, so 24 places are enough. The loop runs
        // at least once, which makes 0 print as "0".
        char reversed[24];
        int count = 0;
        do {
            reversed[count++] = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value != 0);
        for (int pad = width - count; pad > 0; --pad) {
            Char('0');
        }
        while (count > 0) {
            Char(reversed[--count]);
        }
        return *this;
    }

    // The longest text comes from MakeXrAddrText, at most 11 + 1 + 10 + 1 + 3 = 26 characters, so
    // a closing zero always remains for Text().
    char m_text[48] = {};
    int32_t m_n = 0;
};

void SetAscii(CBasicStr<char16_t>& text, const char* ascii, size_t n) {
    // Latin-1 gives one UTF-16 unit per byte, so this array matches the size of AsciiText's
    // buffer.
    char16_t wide[48];
    text.Assign(wide, static_cast<int32_t>(Latin1ToWide(ascii, n, wide)));
}

void SetAscii(CBasicStr<char16_t>& text, const char* ascii) {
    SetAscii(text, ascii, std::strlen(ascii));
}

void SetAscii(CBasicStr<char16_t>& text, const AsciiText& ascii) {
    SetAscii(text, ascii.Text(), static_cast<size_t>(ascii.Length()));
}

// The kinds that keep their own address rule; 101..106 count as 9, any
// other as 0.
int32_t AddressKind(int32_t kind) {
    // 9 itself is not kept and counts as 0, so case 9 in GetAddrText is reached only from 101 to
    // 106.
    if (kind == 0 || (kind >= 3 && kind <= 8) || kind == 16 || kind == 24 ||
        (kind >= 26 && kind <= 34)) {
        return kind;
    }
    return kind >= 101 && kind <= 106 ? 9 : 0;
}

// First character by bits 12..15: [bits][bit 0]; 0 for none.
constexpr char kFirstChars[16][2] = {
    {'0', '3'}, {'A', '2'}, {'C', '1'}, {'E', 'G'}, {'H', 'K'}, {'F', 'M'}, {'J', 'N'}, {'L', 'R'},
    {'P', 'T'}, {'U', 'V'}, {'9', 'W'}, {'8', 'X'}, {'7', 'Y'}, {'6', 'Z'}, {'5', 0},   {'4', 0},
};
// Second character by bits 8..11.
constexpr char kSecondChars[] = "0123456789AHCJEF";

}  // namespace

void CPntGUILib::MakeXrAddrText(int32_t address, int32_t unit, CBasicStr<char16_t>& text) {
    AsciiText buffer;
    // Groups count from 1 and numbers from 0: address 35 is group 3, number 3. With unit 0 the
    // text is "1:3-03", with unit -1 just "3-03".
    const int32_t group = address / 16 + 1;
    const int32_t number = address % 16;
    if (unit != -1) {
        // Wider, so that the largest unit number cannot overflow.
        buffer.Decimal(int64_t{unit} + 1).Char(':');
    }
    buffer.Decimal(group).Char('-').Decimal(number, 2);
    SetAscii(text, buffer);
}

void CPntGUILib::GetAddrText(int32_t disp_kind, int32_t address, CBasicStr<char16_t>& text) {
    AsciiText buffer;
    switch (AddressKind(disp_kind)) {
        case 4:
        case 5:
            buffer.Char('1').Char(':').Char('0');
            break;
        case 6:
        case 7:
        case 9:
            MakeXrAddrText(address, -1, text);
            return;
        case 8:
        case 24:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
            buffer.Decimal(address);
            break;
        // Kinds such as 0, 3 and 16 leave the buffer empty, and the caller's text is still
        // replaced, by an empty one.
        default:
            break;
    }
    SetAscii(text, buffer);
}

void CPntGUILib::MakeXrErrCodeText(CBasicStr<char16_t>& text, int32_t error_code) {
    const uint32_t word = static_cast<uint32_t>(error_code) & 0xFFFF;
    AsciiText buffer;
    // The mask covers the bits that choose the first two characters. When they are all 0 the text
    // is five blanks, even if the bits of the number after the dash are set.
    if ((word & 0xFF01) == 0) {
        SetAscii(text, "     ");
        return;
    }
    // For 0x4205, row 4 and bit 0 give 'K', bits 8 to 11 give '2' and bits 2 to 7 give 1, so the
    // text is "K2-01". Where the table holds 0, as for 0xE001, the text starts with the second
    // character.
    if (const char first = kFirstChars[word >> 12][word & 1]; first != 0) {
        buffer.Char(first);
    }
    buffer.Char(kSecondChars[(word >> 8) & 0xF]);
    if (const uint32_t sub = (word >> 2) & 0x3F; sub != 0) {
        // Six bits reach at most 63, so two digits are enough.
        buffer.Char('-').Decimal(sub, 2);
    }
    SetAscii(text, buffer);
}

void CPntGUILib::GetErrCodeText(CBasicStr<char16_t>& text, int32_t disp_kind, int32_t error_code) {
    AsciiText buffer;
    // The kind is tested as given, not through AddressKind, so 101 to 106 fall to the last branch.
    if (disp_kind == 4) {
        SetAscii(text, "--");
    } else if (disp_kind >= 26 && disp_kind <= 30) {
        // 0 and 1 give an empty text; 0x1A gives "01A". The width is a minimum, so a larger code
        // prints all its digits.
        if (error_code != 0 && error_code != 1) {
            buffer.Hex(static_cast<uint32_t>(error_code), 3);
        }
        SetAscii(text, buffer);
    } else if ((disp_kind >= 31 && disp_kind <= 34) || disp_kind == 38 || disp_kind == 39) {
        if (error_code != 0) {
            buffer.Decimal(error_code);
        }
        SetAscii(text, buffer);
    } else {
        // Bit 1 is cleared here; it has no part in the characters that MakeXrErrCodeText chooses.
        MakeXrErrCodeText(text, error_code & ~2);
    }
}
