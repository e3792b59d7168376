// The temperature events of the history as they are shown: the set points,
// differentials and analog values in the preferences' unit, by the display
// formatting.

#include <bit>
#include <limits>
#include <map>
#include <sstream>

#include "history/formatters/formatter_test_run.h"
#include "history/formatters/temperature.h"

namespace {

// The temperature flags of the analog points the tests know.
std::map<int32_t, int32_t>& AnalogFlags() {
    // A function-local map lets the query lambda in SetUp reach the flags without a capture. It
    // outlives each test, so SetUp has to empty it.
    static std::map<int32_t, int32_t> flags;
    return flags;
}

// The fourth preference is the temperature unit, 0 for Celsius. kComma is also Celsius and differs
// from kCelsius only in the last preference, which turns the decimal point into a comma.
const UserPrefs_t kCelsius = Prefs(2, 0, 0, 0, 0);
const UserPrefs_t kFahrenheit = Prefs(2, 0, 0, 1, 0);
const UserPrefs_t kComma = Prefs(2, 0, 0, 0, 1);

// The meaning of value1 depends on the code: tenths of a degree, a scaled mantissa, the bits of a
// float or whole degrees. prefs points at one of the constants above, which outlive the tables.
struct TempCase {
    uint32_t code;
    int32_t value1;
    int32_t value2;
    const char16_t* value_text;
    const UserPrefs_t* prefs;
    const char16_t* contents;
};

// Analog records carry a float in the bits of value1, which the formatter casts back. 2.0f travels
// as 0x40000000, not as the integer 2.
int32_t Bits(float value) {
    return std::bit_cast<int32_t>(value);
}

class TemperatureTextsTest : public FormatterTest {
protected:
    void SetUp() override {
        FormatterTest::SetUp();
        AnalogFlags().clear();
        HistoryPointQueries_t q;
        // Returns 0 for an unknown point and leaves *flag alone. The formatter then takes the flag
        // as 0 and prints a plain number.
        q.get_ai_com_temp_flag = [](int32_t id, int32_t* flag) -> int32_t {
            const auto it = AnalogFlags().find(id);
            if (it == AnalogFlags().end()) {
                return 0;
            }
            *flag = it->second;
            return 1;
        };
        SetHistoryPointQueries(q);
    }

    // The code is put into the message in hex and the values in decimal, so a failure names its
    // row. The checks are EXPECTs, so the remaining rows still run.
    static void RunCases(const TempCase* begin, const TempCase* end, Shown shown) {
        for (const TempCase* c = begin; c != end; ++c) {
            std::ostringstream what;
            what << std::hex << c->code << std::dec << " " << c->value1 << " " << c->value2
                 << " unit " << c->prefs->temp_unit;
            const FormattedTexts t =
                Run(PointRecord(c->code, c->value1, c->value2, c->value_text), *c->prefs);
            EXPECT_TRUE(t.ok) << what.str();
            EXPECT_EQ(t.contents, c->contents) << what.str();
            ExpectShown(t, shown, what.str());
        }
    }

    // Takes the array by reference to deduce its length, so a table can grow without a count to
    // maintain.
    template <size_t N>
    static void RunCases(const TempCase (&cases)[N], Shown shown) {
        RunCases(cases, cases + N, shown);
    }
};

// The value text decides between enabled and disabled: it is read as an integer and only 1
// enables, so "01", "1.5" and " +1" do too, while "" and "on" do not. The limits are tenths, so
// 180 is 18.0°C. In Fahrenheit they print whole: 18.0 gives 64.4, shown as 64, and 32.0 gives
// 89.6, shown as 90.
TEST_F(TemperatureTextsTest, SetPointLimits) {
    const TempCase cases[] = {
        {0x30100455, 180, 320, u"1", &kCelsius, u"Cool set temp limit enabled(18.0°C-32.0°C)"},
        {0x30100455, 180, 320, u"1", &kFahrenheit, u"Cool set temp limit enabled(64°F-90°F)"},
        {0x30100455, -55, 5, u"01", &kComma, u"Cool set temp limit enabled(-5,5°C-0,5°C)"},
        {0x30100455, 180, 320, u"1.5", &kCelsius, u"Cool set temp limit enabled(18.0°C-32.0°C)"},
        {0x30100455, 180, 320, u" +1", &kCelsius, u"Cool set temp limit enabled(18.0°C-32.0°C)"},
        {0x30100455, 180, 320, u"2", &kCelsius, u"Cool set temp limit disabled"},
        {0x30100455, 180, 320, u"", &kCelsius, u"Cool set temp limit disabled"},
        {0x30100455, 180, 320, u"on", &kCelsius, u"Cool set temp limit disabled"},
        // Beyond the 32-bit range the number saturates instead of wrapping to 1.
        {0x30100455, 180, 320, u"4294967297", &kCelsius, u"Cool set temp limit disabled"},
        {0x30100456, 160, 300, u"1", &kCelsius, u"Heat set temp limit enabled(16.0°C-30.0°C)"},
        {0x30100456, 160, 300, u"0", &kFahrenheit, u"Heat set temp limit disabled"},
    };
    RunCases(cases, Shown::kPoint);
}

// The low 16 bits of value2 are the decimals and the high 16 bits the kind, any kind but 0 being a
// temperature. 255 with 0x00010001 is 25.5°C, or 77.9°F shown as 78. A temperature asked for three
// decimals prints whole, so 12.345 becomes 12. The number has no unit of its own: "kWh" comes from
// the value text. Code 0x30100469 ignores both values.
TEST_F(TemperatureTextsTest, ModifiedValuesAndTexts) {
    const TempCase cases[] = {
        {0x3010045b, 255, 1, u"kWh", &kCelsius, u"Modify 25.5kWh"},
        {0x3010045b, 255, 1, u"kWh", &kComma, u"Modify 25,5kWh"},
        {0x3010045b, 255, 0x00010001, u"", &kCelsius, u"Modify 25.5"},
        {0x3010045b, 255, 0x00010001, u"", &kFahrenheit, u"Modify 78"},
        {0x3010045b, 255, 0x00020000, u"", &kCelsius, u"Modify 255"},
        {0x3010045b, 12345, 0x00010003, u"", &kCelsius, u"Modify 12"},
        {0x3010045b, -7, 0, u"%", &kCelsius, u"Modify -7%"},
        {0x3010045b, 12345, 3, u"", &kCelsius, u"Modify 12.345"},
        {0x3010045b, 255, 5, u"", &kCelsius, u"Modify 0.003"},  // beyond 3 decimals: 3
        // Decimals far beyond what a float holds give 0.
        {0x3010045b, INT32_MAX, 0xFFFF, u"", &kCelsius, u"Modify 0.000"},
        {0x3010045b, INT32_MIN, 0, u"", &kCelsius, u"Modify -2147483648"},
        {0x30100469, 5, 5, u"Auto", &kCelsius, u"Modify Auto"},
        {0x30100469, 5, 5, u"", &kCelsius, u"Modify "},
    };
    RunCases(cases, Shown::kPoint);
}

// A difference converts without the offset of 32, so 3°C is 5°F. The Fahrenheit figures follow the
// step table, not a plain factor: 6°C shows 10 and 7°C shows 12, although 10.8 and 12.6 would
// round up. Halves round away from zero, 2.5 to 3 and -2.5 to -3. The value is limited to 128
// either way before it is converted, so 2000 tenths, or 200°C, show as 128°C or 230°F.
TEST_F(TemperatureTextsTest, RecoveryAndSetbackDifferentials) {
    const TempCase cases[] = {
        {0x2810083f, 30, 0, u"", &kCelsius, u"Cool Recovery Temp modified(3°C)"},
        {0x2810083f, 30, 0, u"", &kFahrenheit, u"Cool Recovery Temp modified(5°F)"},
        {0x28100840, 60, 0, u"", &kCelsius, u"Heat Recovery Temp modified(6°C)"},
        {0x28100840, 60, 0, u"", &kFahrenheit, u"Heat Recovery Temp modified(10°F)"},
        {0x28100840, 25, 0, u"", &kCelsius, u"Heat Recovery Temp modified(3°C)"},
        {0x28100840, -25, 0, u"", &kCelsius, u"Heat Recovery Temp modified(-3°C)"},
        {0x2810083f, 2000, 0, u"", &kCelsius, u"Cool Recovery Temp modified(128°C)"},
        {0x2810083f, 2000, 0, u"", &kFahrenheit, u"Cool Recovery Temp modified(230°F)"},
        {0x2810083f, INT32_MIN, 0, u"", &kCelsius, u"Cool Recovery Temp modified(-128°C)"},
        {0x28100841, 20, 0, u"", &kCelsius, u"Setback High:Relative Setup Setpoint Modify(2°C)"},
        {0x28100842, 20, 0, u"", &kFahrenheit,
         u"Setback High:Relative Setback Setpoint Modify(4°F)"},
        {0x28100843, 0, 0, u"", &kCelsius, u"Setback Low:Relative Setup Setpoint Modify(0°C)"},
        {0x28100844, 70, 0, u"", &kFahrenheit,
         u"Setback Low:Relative Setback Setpoint Modify(12°F)"},
    };
    // This formatter returns without filling the point details, unlike the others of the family.
    RunCases(cases, Shown::kNone);
}

TEST_F(TemperatureTextsTest, AnalogValuesByTheTemperatureFlag) {
    // 44 is the target of the records RunCases builds; under another key the flag would not be
    // found.
    AnalogFlags()[44] = 1;
    const int32_t hysteresis = Bits(2.0f);
    const int32_t maximum = Bits(21.5f);
    const TempCase temperatures[] = {
        {0x48101023, hysteresis, 0, u"", &kCelsius, u"Analog value modified(Hysteresis:2.0)"},
        {0x48101023, hysteresis, 0, u"", &kFahrenheit, u"Analog value modified(Hysteresis:4)"},
        {0x48101024, maximum, 0, u"", &kCelsius, u"Analog value modified(Max. value:21.5)"},
        {0x48101024, maximum, 0, u"", &kFahrenheit, u"Analog value modified(Max. value:71)"},
        {0x48101025, Bits(-3.25f), 0, u"", &kComma, u"Analog value modified(Min. value:-3,3)"},
    };
    RunCases(temperatures, Shown::kPoint);

    // Flag 0, and a point without analog common settings: two decimals in
    // any unit.
    for (const int32_t flag : {0, -1}) {
        AnalogFlags().clear();
        if (flag == 0) {
            AnalogFlags()[44] = 0;
        }
        const TempCase numbers[] = {
            {0x48101023, hysteresis, 0, u"", &kFahrenheit,
             u"Analog value modified(Hysteresis:2.00)"},
            {0x48101024, maximum, 0, u"", &kFahrenheit, u"Analog value modified(Max. value:21.50)"},
            {0x48101025, Bits(-0.125f), 0, u"", &kCelsius,
             u"Analog value modified(Min. value:-0.13)"},
        };
        RunCases(numbers, Shown::kPoint);
    }
}

// NaN and infinity are replaced by 0 before the unit conversion, not after it. In Fahrenheit a
// maximum therefore shows 32, the conversion of 0°C, while a hysteresis shows 0. 3e38 is finite
// and passes through, so it reaches the upper end of the number formatting.
TEST_F(TemperatureTextsTest, AnalogFloatBitsThatAreNoFiniteNumberReadAsZero) {
    AnalogFlags()[44] = 0;
    const float kInf = std::numeric_limits<float>::infinity();
    const TempCase cases[] = {
        {0x48101024, Bits(std::numeric_limits<float>::quiet_NaN()), 0, u"", &kCelsius,
         u"Analog value modified(Max. value:0.00)"},
        {0x48101024, Bits(kInf), 0, u"", &kCelsius, u"Analog value modified(Max. value:0.00)"},
        {0x48101025, Bits(-kInf), 0, u"", &kCelsius, u"Analog value modified(Min. value:0.00)"},
        {0x48101025, -1, 0, u"", &kCelsius, u"Analog value modified(Min. value:0.00)"},  // a NaN
        // A finite value too large for the scaled form prints the 64-bit end.
        {0x48101024, Bits(3e38f), 0, u"", &kCelsius,
         u"Analog value modified(Max. value:92233720368547760.00)"},
    };
    RunCases(cases, Shown::kPoint);
    AnalogFlags()[44] = 1;
    const TempCase temperatures[] = {
        {0x48101023, Bits(kInf), 0, u"", &kFahrenheit, u"Analog value modified(Hysteresis:0)"},
        {0x48101024, Bits(-kInf), 0, u"", &kFahrenheit, u"Analog value modified(Max. value:32)"},
        {0x48101024, Bits(3e38f), 0, u"", &kFahrenheit,
         u"Analog value modified(Max. value:2147483647)"},
    };
    RunCases(temperatures, Shown::kPoint);
}

// value1 is in whole degrees here, not tenths. It is limited to 127 either way before the
// conversion, so 200 in Fahrenheit is 127 * 1.8 + 32 = 260.6, shown as 261.
TEST_F(TemperatureTextsTest, MaximumHotWaterTemperature) {
    const TempCase cases[] = {
        {0x48101325, 45, 0, u"", &kCelsius, u"Change max heated temp.(45°C)"},
        {0x48101325, 200, 0, u"", &kCelsius, u"Change max heated temp.(127°C)"},
        {0x48101325, 200, 0, u"", &kFahrenheit, u"Change max heated temp.(261°F)"},
        {0x48101325, INT32_MIN, 0, u"", &kCelsius, u"Change max heated temp.(-127°C)"},
    };
    RunCases(cases, Shown::kPoint);
}

}  // namespace
