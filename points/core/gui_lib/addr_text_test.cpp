/*
 * Checks the address texts, the error-code texts and the rounding to hundredths against tables of
 * inputs and expected results. Each test walks its table in one loop, so a new case needs just a
 * new row. The tests by display kind go through the functions that choose a format, while the
 * network tests call the formatters directly, also with values outside the normal ranges.
 */
#include "points/core/gui_lib/addr_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "points/core/gui_lib/round_hundredths.h"

namespace {

// A null string becomes a marker text, since building a std::u16string from null is undefined. A
// result left null therefore fails against an expected empty text.
std::u16string Text(const CBasicStr<char16_t>& text) {
    return text.GetString() == nullptr ? u"<none>" : std::u16string(text.GetString());
}

TEST(AddrText, ByDisplayKind) {
    const struct {
        int32_t kind;
        int32_t address;
        std::u16string text;
    } cases[] = {
        {4, 77, u"1:0"},
        {5, 0, u"1:0"},
        {6, 33, u"3-01"},
        {7, 0, u"1-00"},
        {101, 127, u"8-15"},
        {106, 16, u"2-00"},
        {102, 5, u"1-05"},
        {8, 45, u"45"},
        {24, -3, u"-3"},
        {26, 1001, u"1001"},
        {30, 7, u"7"},
        {0, 5, u""},
        {3, 5, u""},
        {16, 5, u""},
        {31, 5, u""},
        {34, 5, u""},
        {9, 5, u""},  // the raw unit type is not a display kind: 0
        {107, 5, u""},
        {35, 5, u""},
        {-1, 5, u""},
        {8, INT32_MIN, u"-2147483648"},
        {28, INT32_MAX, u"2147483647"},
        {27, 0, u"0"},
    };
    for (const auto& c : cases) {
        // The text starts as "old" so that a kind without an address, such as 16, passes when the
        // function empties the text and fails when it leaves it alone.
        CBasicStr<char16_t> text(u"old");
        CPntGUILib::GetAddrText(c.kind, c.address, text);
        EXPECT_EQ(Text(text), c.text) << "kind " << c.kind << " address " << c.address;
    }
}

TEST(AddrText, NetworkAddressWithAndWithoutUnit) {
    const struct {
        int32_t address;
        int32_t unit;
        std::u16string text;
    } cases[] = {
        {0, -1, u"1-00"},
        {33, -1, u"3-01"},
        {127, -1, u"8-15"},
        {127, 0, u"1:8-15"},
        {13, 0, u"1:1-13"},
        {16, 4, u"5:2-00"},
        // The unit number is widened: the largest one cannot overflow.
        {1, INT32_MAX, u"2147483648:1-01"},
        {1, INT32_MIN, u"-2147483647:1-01"},
        // Addresses outside 0..127 are formatted as they divide.
        {-5, -1, u"1--5"},
        {-17, -1, u"0--1"},
        {-160, 2, u"3:-9-00"},
        {INT32_MIN, -1, u"-134217727-00"},
        {INT32_MAX, INT32_MAX, u"2147483648:134217728-15"},
    };
    // Division truncates toward zero and the remainder takes the sign of the address: -17 gives
    // group -17 / 16 + 1 = 0 and number -1, hence "0--1", while 33 gives group 3 and number 1.
    for (const auto& c : cases) {
        CBasicStr<char16_t> text;
        CPntGUILib::MakeXrAddrText(c.address, c.unit, text);
        EXPECT_EQ(Text(text), c.text) << c.address << " unit " << c.unit;
    }
}

TEST(ErrCodeText, ByDisplayKind) {
    const struct {
        int32_t kind;
        int32_t code;
        std::u16string text;
    } cases[] = {
        {4, 0x3400, u"--"},
        {26, 1, u""},
        {26, 0, u""},
        {26, 0x1A3, u"1A3"},
        {30, 2, u"002"},
        {27, -1, u"FFFFFFFF"},
        {28, 0xABCDE, u"ABCDE"},
        {29, 0xF, u"00F"},
        {33, INT32_MIN, u"-2147483648"},
        {31, 0, u""},
        {32, 17, u"17"},
        {38, -5, u"-5"},
        {39, 1, u"1"},
        {101, 2, u"     "},  // only bit 1: cleared,
                             // then nothing is left
        {101, 0x3402, u"E4"},
        {0, 0x3400, u"E4"},
        {35, 0x2301, u"13"},
    };
    // Kind 101 takes the network form: 0x3402 loses bit 1, becomes 0x3400 and reads "E4". Kind 4
    // gives two dashes for that same 0x3400.
    for (const auto& c : cases) {
        CBasicStr<char16_t> text(u"old");
        CPntGUILib::GetErrCodeText(text, c.kind, c.code);
        EXPECT_EQ(Text(text), c.text) << "kind " << c.kind << " code " << c.code;
    }
}

TEST(ErrCodeText, NetworkForm) {
    const struct {
        int32_t code;
        std::u16string text;
    } cases[] = {
        {0x3400, u"E4"},    {0x1500 | (3 << 2), u"A5-03"},
        {0x2301, u"13"},    {0, u"     "},
        {0x0004, u"     "}, {0x00FC, u"     "},  // a sub-code alone is no code
        {0x0001, u"30"},    {0x0100, u"01"},
        {0xE001, u"0"},  // no first character for 14 with bit 0
        {0xF101, u"1"},     {0xFF00 | (63 << 2), u"4F-63"},
        {0xDB01, u"ZH"},    {0xAC00, u"9C"},
        {0x7D01, u"RJ"},    {0x9E00, u"UE"},
        {0x13400, u"E4"},  // only the low 16 bits count
        {-1, u"F-63"},     // 0xFFFF: bit 0 and 15 give no first character
    };
    // The row 0x1500 | (3 << 2) is 0x150C: bits 12..15 are 1 with bit 0 clear, giving A, bits
    // 8..11 give 5, and bits 2..7 are 3, giving "-03".
    for (const auto& c : cases) {
        CBasicStr<char16_t> text;
        CPntGUILib::MakeXrErrCodeText(text, c.code);
        EXPECT_EQ(Text(text), c.text) << std::hex << c.code;
    }
}

TEST(RoundToHundredths, HalfAwayFromZero) {
    const struct {
        float x;
        float rounded;
    } cases[] = {
        {-0.004f, 0.0f},
        {0.125f, 0.13f},
        {-0.125f, -0.13f},
        {1.005f, 1.0f},
        {2.5f, 2.5f},
        {-7.777f, -7.78f},
        {0.0f, 0.0f},
        // Beyond the 32-bit range of x * 100 the value stays defined.
        {1.0e10f, 1.0e10f},
        {-1.0e10f, -1.0e10f},
    };
    // 1.005f is stored slightly below 1.005, so it goes down to 1.0, while 0.125f is exact and its
    // half goes up to 0.13.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RoundToHundredths(c.x), c.rounded) << c.x;
    }
    EXPECT_EQ(RoundToHundredths(std::nanf("")), 0.0f);
    // Negative zero compares equal to zero, so the table row for -0.004f cannot tell them apart
    // and the sign bit needs its own test.
    EXPECT_FALSE(std::signbit(RoundToHundredths(-0.004f)));
}

}  // namespace
