/*
 * The tests pin down the stored bytes themselves as well as the values read back, since two byte
 * pairs can both read as zero. They go from encoding through a sweep of the stored forms and the
 * comparisons to reading from a file. A small in-memory file stands in for the real one in the
 * last test.
 */
#include "foundation/time/temp_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TempValueTest, SetFloatAndEncodeRoundToTenthsWithinTheRange) {
    // The rounding is done in single precision: 1.25 + 0.05 is just below
    // 1.3, so 1.25 is stored as 1.2.  Values past the range, as a file may
    // hold them for Encode, keep their sign and are held at the range's end.
    struct Case {
        float value;
        uint8_t integer, tenths;
    };
    // 0.0 and 0.01 differ in the sign bit: 0.01 moves to 0.06 and takes the positive branch,
    // giving 0x00 0x00, while 0.0 moves to -0.05 and gives 0x80 0x00.
    const Case cases[] = {
        {25.4f, 0x19, 0x04},   {-3.3f, 0x83, 0x03},   {0.0f, 0x80, 0x00},    {-0.0f, 0x80, 0x00},
        {-0.04f, 0x80, 0x00},  {0.01f, 0x00, 0x00},   {0.05f, 0x00, 0x01},   {-0.05f, 0x80, 0x01},
        {23.96f, 0x18, 0x00},  {-23.96f, 0x98, 0x00}, {1.25f, 0x01, 0x02},   {-1.25f, 0x81, 0x02},
        {200.0f, 0x7F, 0x09},  {-200.0f, 0xFF, 0x09}, {127.9f, 0x7F, 0x09},  {127.94f, 0x7F, 0x09},
        {127.95f, 0x7F, 0x09}, {-1e30f, 0xFF, 0x09},  {-127.9f, 0xFF, 0x09}, {kInf, 0x7F, 0x09},
        {-kInf, 0xFF, 0x09},   {kNaN, 0x80, 0x00},
    };
    for (const Case& c : cases) {
        TempValue_t set;
        set.SetFloat(c.value);
        TempValue_t encoded;
        encoded.Encode(c.value);
        // Both routes must agree, although SetFloat clamps before it calls Encode and a direct
        // call relies on Encode's own limits.
        for (const TempValue_t& t : {set, encoded}) {
            EXPECT_EQ(t.integer, c.integer) << c.value;
            EXPECT_EQ(t.tenths, c.tenths) << c.value;
        }
    }
}

TEST(TempValueTest, EveryTenthSurvivesItsOwnReading) {
    for (int sign = 0; sign < 2; ++sign) {
        for (int whole = 0; whole <= 127; ++whole) {
            for (int tenth = 0; tenth <= 9; ++tenth) {
                // The bytes are filled in directly, so GetFloat is checked without help from
                // Encode.
                const TempValue_t stored{static_cast<uint8_t>(whole | (sign << 7)),
                                         static_cast<uint8_t>(tenth)};
                const float value = stored.GetFloat();
                ASSERT_FLOAT_EQ(value, (sign ? -1.0f : 1.0f) * (whole + tenth / 10.0f));
                if (value == 0.0f) {
                    continue;  // 0x00 0x00 and 0x80 0x00 both read zero
                }
                // The 0.05 that Encode adds puts a stored tenth in the middle of its interval, so
                // a small float error cannot tip it into the next: 3.3 becomes 3.35, whose
                // fraction times ten is about 3.5 and truncates to 3.
                const TempValue_t again = TempValue_t::FromFloat(value);
                ASSERT_TRUE(again == stored) << whole << "." << tenth << " sign " << sign;
            }
        }
    }
}

TEST(TempValueTest, SetIntClampsToWholeDegrees) {
    struct Case {
        int32_t value;
        uint8_t integer;
    };
    // 128 and INT32_MAX stop at 127 with no tenths, unlike SetFloat, which goes up to 127.9.
    const Case cases[] = {{-128, 0xFF},      {-127, 0xFF}, {128, 0x7F}, {INT32_MAX, 0x7F},
                          {INT32_MIN, 0xFF}, {0, 0x80},    {5, 0x05},   {-5, 0x85}};
    for (const Case& c : cases) {
        const TempValue_t t = TempValue_t::FromInt(c.value);
        EXPECT_EQ(t.integer, c.integer) << c.value;
        EXPECT_EQ(t.tenths, 0) << c.value;
    }
}

TEST(TempValueTest, ComparisonsReadTheValues) {
    const TempValue_t stored_zero{0x80, 0x00};
    const TempValue_t plain_zero{0x00, 0x00};
    // Equality compares bytes while the ordering compares readings, so the two zeros are unequal
    // and yet neither is less than the other.
    EXPECT_FALSE(stored_zero == plain_zero);
    EXPECT_EQ(stored_zero.GetFloat(), 0.0f);
    EXPECT_TRUE(std::signbit(stored_zero.GetFloat()));
    EXPECT_FALSE(stored_zero < plain_zero);
    EXPECT_FALSE(stored_zero <= plain_zero);  // neither equal bytes nor less
    EXPECT_TRUE(stored_zero <= stored_zero);

    const TempValue_t low = TempValue_t::FromFloat(18.0f);
    const TempValue_t high = TempValue_t::FromFloat(26.5f);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(low <= high);
    EXPECT_FALSE(low >= high);
    EXPECT_TRUE(high >= low);
    EXPECT_TRUE(low.IsLessThan(18.06f));   // 18.06 is stored as 18.1
    EXPECT_FALSE(low.IsLessThan(18.04f));  // ... and 18.04 as 18.0
    // 26.44 is stored as 26.4, still below 26.5, whereas 300 on the next line is held at 127.9.
    EXPECT_TRUE(high.IsGreaterThan(26.44f));
    EXPECT_FALSE(high.IsGreaterThan(300.0f));

    const TempValue_t values[] = {TempValue_t::FromFloat(10.0f), TempValue_t::FromFloat(20.0f),
                                  TempValue_t::FromFloat(30.0f)};
    // The three values lie below, inside and above 18.0 .. 26.5, so each exit of Clamp is taken
    // once.
    EXPECT_TRUE(values[0].Clamp(low, high) == low);
    EXPECT_TRUE(values[1].Clamp(low, high) == values[1]);
    EXPECT_TRUE(values[2].Clamp(low, high) == high);
}

// It borrows the bytes, which must outlive it, and moves its own pointer forward with each read.
// When fewer than n bytes remain it copies those and returns their count, which is how a short
// read shows up.
struct FakeFile {
    const uint8_t* data;
    int32_t size;
    int32_t Read(int32_t n, void* destination) {
        const int32_t count = n < size ? n : size;
        std::memcpy(destination, data, static_cast<size_t>(count));
        data += count;
        size -= count;
        return count;
    }
};

TEST(TempValueTest, ReadTakesALittleEndianFloat) {
    // 25.4f, then NaN, then a short tail.
    const uint8_t bytes[] = {0x33, 0x33, 0xCB, 0x41, 0x00, 0x00, 0xC0, 0x7F, 0x01, 0x02};
    FakeFile file{bytes, sizeof bytes};
    TempValue_t t;
    ASSERT_TRUE(t.Read(file));
    EXPECT_EQ(t.integer, 0x19);
    EXPECT_EQ(t.tenths, 0x04);
    // A NaN in the file still counts as a successful read; it is only stored as zero.
    ASSERT_TRUE(t.Read(file));
    EXPECT_EQ(t.integer, 0x80);
    EXPECT_EQ(t.tenths, 0x00);
    // Two of the ten bytes are left, so the count is 2 instead of 4 and Read returns before it
    // encodes anything.
    EXPECT_FALSE(t.Read(file));
}

}  // namespace
