/*
 * Checks temperature and difference texts across units, decimal marks, languages and unit flags.
 * Each Case row points at one of the fixture's preference sets, and ExpectTexts runs the rows
 * through whichever formatter it is given. FormatTemp and FormatTempDiff share a signature, which
 * makes that possible. The plain temperature rows are run again through the byte form, which must
 * give the same number.
 */
#include "foundation/format/temp_format.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

#include "foundation/messages/catalogue_test_support.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Formatter = CBasicStr<char16_t> (*)(const UserPrefs_t&, float, uint8_t, int32_t);

struct Case {
    // Points at a fixture member, so a row is valid only while its test object lives.
    const UserPrefs_t* prefs;
    float value;
    uint8_t with_unit;
    int32_t decimals;
    const char16_t* text;
};

void ExpectTexts(Formatter format, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(U(format(*c->prefs, c->value, c->with_unit, c->decimals)), c->text)
            << c->value << " decimals " << c->decimals;
    }
}

class TempFormatTest : public testing::Test {
protected:
    // Unit texts come from the catalogue, so it must be ready before any test body runs.
    void SetUp() override { EnsureCatalogue(); }
    const UserPrefs_t celsius_ = Prefs(2, 0, 0, 0, 0);
    const UserPrefs_t comma_ = Prefs(2, 0, 0, 0, 1);
    const UserPrefs_t fahrenheit_ = Prefs(2, 0, 0, 1, 0);
    // 7 stands for any non-zero unit value; it must behave as Fahrenheit, just as 1 does.
    const UserPrefs_t other_unit_ = Prefs(2, 0, 0, 7, 0);
    const UserPrefs_t japanese_ = Prefs(0, 0, 0, 0, 0);
};

TEST_F(TempFormatTest, TemperatureByUnitDecimalsAndUnitFlag) {
    // The unit flag counts only when it is exactly 1, so 2 prints a bare 23. Three decimals are
    // not supported for temperatures and fall back to whole degrees. 16 °C is 60.8 °F and is
    // expected as 60, so Fahrenheit is cut as well.
    const Case cases[] = {
        {&celsius_, 23.96f, 0, 0, u"23"},        {&celsius_, 23.96f, 0, 1, u"24.0"},
        {&celsius_, 23.96f, 0, 2, u"23.96"},     {&celsius_, 23.96f, 0, 3, u"23"},
        {&celsius_, 23.96f, 1, 0, u"23°C"},      {&celsius_, 23.96f, 2, 0, u"23"},
        {&japanese_, 23.96f, 1, 0, u"23℃"},      {&comma_, 23.96f, 0, 1, u"24,0"},
        {&celsius_, -0.5f, 0, 0, u"0"},          {&celsius_, -1.7f, 0, 0, u"-1"},
        {&fahrenheit_, 23.96f, 0, 2, u"75"},     {&fahrenheit_, 23.96f, 1, 1, u"75°F"},
        {&other_unit_, 16.0f, 1, 0, u"60°F"},    {&celsius_, kNaN, 0, 0, u"0"},
        {&celsius_, kNaN, 0, 1, u"0.0"},         {&fahrenheit_, kNaN, 0, 0, u"0"},
        {&celsius_, 1e30f, 0, 0, u"2147483647"}, {&fahrenheit_, -1e30f, 0, 0, u"-2147483648"},
    };
    ExpectTexts(&FormatTemp, std::begin(cases), std::end(cases));
    // Without the unit, as bytes: the same number.
    for (const Case& c : cases) {
        char bytes[kTempTextBytes];
        // No terminator is written, so n marks the end of the text.
        const int32_t n = FormatTempNoUnit(c.value, c.decimals, *c.prefs, bytes);
        EXPECT_EQ(U(FormatTemp(*c.prefs, c.value, 0, c.decimals)), std::u16string(bytes, bytes + n))
            << c.value << " " << c.decimals;
    }
}

TEST_F(TempFormatTest, StoredTemperatureKeepsOnlyOneDecimal) {
    const TempValue_t value = TempValue_t::FromFloat(25.4f);
    // Two decimals are reduced to none for a stored value, where FormatTemp itself would print
    // them.
    EXPECT_EQ(U(FormatTempRecord(celsius_, value, 0, 2)), u"25");
    EXPECT_EQ(U(FormatTempRecord(celsius_, value, 1, 1)), u"25.4°C");
    EXPECT_EQ(U(FormatTempRecord(celsius_, value, 0, 3)), u"25");
    // This byte pair reads back as 0 °C, which Fahrenheit shows as 32.
    const TempValue_t stored_zero{0x80, 0x00};
    EXPECT_EQ(U(FormatTempRecord(celsius_, stored_zero, 0, 1)), u"0.0");
    EXPECT_EQ(U(FormatTempRecord(celsius_, stored_zero, 0, 0)), u"0");
    EXPECT_EQ(U(FormatTempRecord(fahrenheit_, stored_zero, 1, 1)), u"32°F");
}

TEST_F(TempFormatTest, DifferenceByUnitAndLimits) {
    // Differences round where temperatures are cut, so 0.5 gives 1. With one decimal, 2.25 becomes
    // 22.5 + 0.5 = 23 and prints 2.3. The limit of 127.9 holds only for whole Celsius degrees: 300
    // prints as 128 there, but as 300.0 with one decimal and as 540 in Fahrenheit.
    const Case cases[] = {
        {&celsius_, 0.5f, 0, 0, u"1"},         {&celsius_, -0.5f, 0, 0, u"-1"},
        {&celsius_, 127.9f, 0, 0, u"128"},     {&celsius_, 300.0f, 0, 2, u"128"},
        {&celsius_, -300.0f, 1, 0, u"-128°C"}, {&celsius_, 2.25f, 0, 1, u"2.3"},
        {&comma_, 2.25f, 0, 1, u"2,3"},        {&celsius_, 300.0f, 0, 1, u"300.0"},
        {&fahrenheit_, 6.0f, 1, 1, u"10°F"},   {&fahrenheit_, -3.3f, 0, 0, u"-6"},
        {&fahrenheit_, 300.0f, 0, 0, u"540"},  {&celsius_, kNaN, 0, 0, u"0"},
        {&fahrenheit_, kNaN, 0, 0, u"0"},
    };
    ExpectTexts(&FormatTempDiff, std::begin(cases), std::end(cases));
}

TEST_F(TempFormatTest, UnitText) {
    EXPECT_EQ(U(GetTempUnitText(celsius_)), u"°C");
    EXPECT_EQ(U(GetTempUnitText(japanese_)), u"℃");
    EXPECT_EQ(U(GetTempUnitText(fahrenheit_)), u"°F");
    // A negative unit value also counts as Fahrenheit, since only 0 selects Celsius.
    EXPECT_EQ(U(GetTempUnitText(Prefs(2, 0, 0, -1, 0))), u"°F");
}

}  // namespace
