// The point changes of the history as they are shown: the numbers and
// temperatures of the display formatting in the texts.
#include <climits>
#include <string>

#include "history/formatters/formatter_test_support.h"
#include "history/formatters/point_change.h"

namespace {

class PointChangeTextsTest : public FormatterTest {};

TEST_F(PointChangeTextsTest, HotWaterSupplySettings) {
    // Only the lower limit level has a blank before its bracket. The blank in front of the water
    // temperature does not depend on the choice, so value1 3, which has no text, gives "( 0.0)".
    const ChangeCase cases[] = {
        {0x28100385, 40, 0, u"Modify lower limit level (40%)"},
        {0x28100385, -1, 0, u"Modify lower limit level (-1%)"},
        {0x28100386, 0, 60, u"Modify hot water temp.(High Temp. 60.0)"},
        {0x28100386, 1, 45, u"Modify hot water temp.(Standard Temp. 45.0)"},
        {0x28100386, 2, -3, u"Modify hot water temp.(Tank Temp. -3.0)"},
        {0x28100386, 3, 0, u"Modify hot water temp.( 0.0)"},
        // Held within -127..127 as a stored temperature.
        {0x28100386, 0, 200, u"Modify hot water temp.(High Temp. 127.0)"},
        {0x28100386, 0, INT32_MIN, u"Modify hot water temp.(High Temp. -127.0)"},
        {0x28100387, 0, 0, u"Modify HW supply power(Standard Power)"},
        {0x28100387, 1, 0, u"Modify HW supply power(High Power)"},
        {0x28100387, 2, 0, u"Modify HW supply power(Low Power)"},
        {0x28100387, 3, 0, u"Modify HW supply power()"},
        {0x2810038f, 0, 0, u"Change main tank(Tank1)"},
        {0x2810038f, 1, 0, u"Change main tank(Tank2)"},
        {0x2810038f, -1, 0, u"Change main tank()"},
    };
    // value2 matters only for the water temperature; the other three codes do not read it, and
    // none of the four reads valueText, hence the empty text here.
    for (const ChangeCase& c : cases) {
        CheckContents(c.code, c.value1, c.value2, u"", c.contents);
    }
    // The water temperature has no unit; Fahrenheit shows whole degrees, the
    // decimal comma a comma.
    CheckContents(0x28100386, 0, 60, u"", u"Modify hot water temp.(High Temp. 140)",
                  Prefs(2, 0, 0, 1, 0));
    // Zero is a real temperature here: 0 * 1.8 + 32 gives 32, so the conversion must apply the
    // offset as well as the factor.
    CheckContents(0x28100386, 0, 0, u"", u"Modify hot water temp.(High Temp. 32)",
                  Prefs(2, 0, 0, 1, 0));
    CheckContents(0x28100386, 0, 60, u"", u"Modify hot water temp.(High Temp. 60,0)",
                  Prefs(2, 0, 0, 0, 1));
}

TEST_F(PointChangeTextsTest, SetPointInTenthsWithTheUnit) {
    const struct {
        // 265 tenths are 26.5 °C, and 26.5 * 1.8 + 32 = 79.7 is shown as 80 °F. INT32_MAX loses
        // digits as a float: a tenth of it is about 214748364.8, and floats of that size lie 16
        // apart, so the nearest one, 214748368, is shown.
        int32_t tenths;
        UserPrefs_t prefs;
        const char16_t* contents;
    } cases[] = {
        {265, Prefs(2, 0, 0, 0, 0), u"Setpoint changed(26.5°C)"},
        {265, Prefs(2, 0, 0, 1, 0), u"Setpoint changed(80°F)"},
        {265, Prefs(2, 0, 0, 0, 1), u"Setpoint changed(26,5°C)"},
        {-5, Prefs(2, 0, 0, 0, 0), u"Setpoint changed(-0.5°C)"},
        {0, Prefs(2, 0, 0, 0, 0), u"Setpoint changed(0.0°C)"},
        // Far outside any set point, still a number.
        {INT32_MAX, Prefs(2, 0, 0, 0, 0), u"Setpoint changed(214748368.0°C)"},
        {INT32_MIN, Prefs(2, 0, 0, 1, 0), u"Setpoint changed(-386547008°F)"},
    };
    for (const auto& c : cases) {
        CheckContents(0x3010044f, c.tenths, 0, u"", c.contents, c.prefs);
    }
}

}  // namespace
