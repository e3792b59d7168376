// The digit values under each reading rule, at the edges of each range, and
// the lower-case writer over every nibble.
#include "foundation/strings/hex_digits.h"

#include <gtest/gtest.h>

namespace {

struct DigitCase {
    char c;
    int32_t either;  // HexLetters::kEitherCase
    int32_t lower;   // HexLetters::kLowerCase
};

constexpr DigitCase kCases[] = {
    {'0', 0, 0},   {'9', 9, 9},   {'a', 10, 10}, {'f', 15, 15},  {'A', 10, -1},
    {'F', 15, -1}, {'g', -1, -1}, {'G', -1, -1}, {'/', -1, -1},  {':', -1, -1},
    {'@', -1, -1}, {'`', -1, -1}, {' ', -1, -1}, {'\0', -1, -1}, {'\xff', -1, -1},
};

TEST(HexDigitsTest, DigitValuesUnderEachRule) {
    for (const DigitCase& c : kCases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(HexDigitValue(c.c), c.either);
        EXPECT_EQ(HexDigitValue(c.c, HexLetters::kEitherCase), c.either);
        EXPECT_EQ(HexDigitValue(c.c, HexLetters::kLowerCase), c.lower);
    }
}

TEST(HexDigitsTest, LowerDigitReadsBackAndTakesTheLowFourBits) {
    for (uint32_t v = 0; v < 16; ++v) {
        EXPECT_EQ(HexDigitValue(LowerHexDigit(v), HexLetters::kLowerCase), static_cast<int32_t>(v));
        EXPECT_EQ(LowerHexDigit(v | 0xfffffff0u), LowerHexDigit(v));
    }
}

}  // namespace
