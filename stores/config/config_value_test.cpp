/*
 * Checks the value conversions and the entity decoder on literal input, without any files. Most
 * tests walk a table of cases and print the input of a case that fails. The expectations pin the
 * edges that the readers rely on: saturation, ranges outside the text and partly decoded output.
 */
#include "stores/config/config_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "stores/config/xml_decode_entities.h"

namespace {

TEST(ConfigValue, DecimalReadsLikeTheLibraryAndSaturates) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"", 0},
        {"12", 12},
        {"  \t\r\n-7x", -7},
        {"+8", 8},
        {"+-8", 0},
        {"--8", 0},
        {"x12", 0},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},
        {"1 2", 1},
    };
    // 2147483647 is reached as a plain value and 2147483648 by saturation, so the two cases sit on
    // either side of the limit.
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigDecimal(c.text), c.value) << c.text;
    }
    // The cast picks the pointer overload; the line after it goes through the string overload.
    EXPECT_EQ(ConfigDecimal(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(ConfigDecimal(CBasicStr<char>(0)), 0);
}

TEST(ConfigValue, ValueTextIsTrimmedOfItsOwnLines) {
    // The first value starts at byte 3 with its CR LF and spans 6 bytes, the second starts at 16
    // and the third at 26.
    const CBasicStr<char> text("<a>\r\n42\r\n</a><b>\n7\n</b><c>x</c>");
    EXPECT_STREQ(ConfigValueText(text, 3, 6).GetString(), "42");
    EXPECT_STREQ(ConfigValueText(text, 16, 3).GetString(), "\n7\n");  // LF alone stays
    EXPECT_STREQ(ConfigValueText(text, 26, 1).GetString(), "x");
    // Byte 30 is the last of the 31, so the start is inside, but 40 bytes from there run past the
    // end and nothing is copied.
    EXPECT_EQ(ConfigValueText(text, 30, 40).GetLength(), 0);  // outside the text
    EXPECT_EQ(ConfigValueText(text, -1, 2).GetLength(), 0);
}

TEST(ConfigValue, UnitElements) {
    const struct {
        const char* name;
        bool unit_element;
        int32_t unit;
    } cases[] = {
        {"zor3", true, 3},   {"zor", true, 0},
        {"zor-1", true, -1}, {"zor99999999999", true, std::numeric_limits<int32_t>::max()},
        {"zo3", false, 0},   {"port", false, 0},
    };
    for (const auto& c : cases) {
        // A name that is no unit element must leave this 0 alone.
        int32_t unit = 0;
        EXPECT_EQ(ConfigUnitElement(CBasicStr<char>(c.name), &unit), c.unit_element) << c.name;
        EXPECT_EQ(unit, c.unit) << c.name;
    }
    int32_t count = 0;
    // Unit 2 raises the count to 3; 0 and 1 would need less, and 6, -1 and the largest integer are
    // out of range.
    for (int32_t unit : {2, 0, 6, -1, std::numeric_limits<int32_t>::max(), 1}) {
        ConfigRaiseUnitCount(unit, &count);
    }
    EXPECT_EQ(count, 3);
}

TEST(XmlDecodeEntities, DecodesTheTwoEntitiesAndStopsAtAnyOther) {
    const struct {
        const char* text;
        const char* out;
        int32_t result;
    } cases[] = {
        {"", "", 0},           {"plain", "plain", 0},
        {"a&amp;b", "a&b", 0}, {"a&lt;b&amp;&lt;", "a<b&<", 0},
        {"a&gt;b", "a", -1},   {"ab&", "ab", -1},
        {"ab&am", "ab", -1},  // fewer than three characters after '&'
        {"ab&amp", "ab", -1},  {"&lt;x&quot;y", "<x", -1},
    };
    for (const auto& c : cases) {
        CBasicStr<char> out;
        // On -1 the output still holds what was decoded before the failing '&', which the login
        // reader stores.
        EXPECT_EQ(XmlDecodeEntities(CBasicStr<char>(c.text), out), c.result) << c.text;
        EXPECT_STREQ(out.GetString(), c.out) << c.text;
    }
}

}  // namespace
