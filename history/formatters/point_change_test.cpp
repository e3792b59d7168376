/*
 * Formats records of the operation codes 0x3010044d to 0x30100452, except the set point, and
 * compares the Contents text. One test walks the choice lists by value1, another sets the three
 * remote-controller permissions, each taken from a different field of the record. The last one
 * hands the formatter a code that has no row and expects a refusal.
 */
#include "history/formatters/point_change.h"

#include <string>

#include "history/formatters/formatter_test_support.h"

namespace {

class PointChangeTest : public FormatterTest {};

TEST_F(PointChangeTest, UnitOperationChanges) {
    // Each list also gets a value it lacks: 8 lies between the modes 4 and 16, and 5 between the
    // airflow directions 4 and 7. The message and its brackets then remain with nothing between
    // them, while a start or stop row has no message and so leaves Contents empty.
    const ChangeCase cases[] = {
        {0x3010044d, 0, 0, u"Stop"},
        {0x3010044d, 1, 0, u"Start"},
        {0x3010044d, 2, 0, u"Setback Low"},
        {0x3010044d, 3, 0, u"Setback High"},
        {0x3010044d, 5, 0, u""},  // no text, still the point texts
        {0x3010044e, 1, 0, u"Operation mode changed(Fan)"},
        {0x3010044e, 32, 0, u"Operation mode changed(Fan)"},
        {0x3010044e, 2, 0, u"Operation mode changed(Heat)"},
        {0x3010044e, 4, 0, u"Operation mode changed(Cool)"},
        {0x3010044e, 16, 0, u"Operation mode changed(Dependent)"},
        {0x3010044e, 64, 0, u"Operation mode changed(Dry)"},
        {0x3010044e, 256, 0, u"Operation mode changed(Auto(Heat))"},
        {0x3010044e, 512, 0, u"Operation mode changed(Auto(Cool))"},
        {0x3010044e, 8, 0, u"Operation mode changed()"},
        {0x30100450, 0, 0, u"Fan speed changed(Low)"},
        {0x30100450, 1, 0, u"Fan speed changed(Middle)"},
        {0x30100450, 2, 0, u"Fan speed changed(High)"},
        {0x30100450, 3, 0, u"Fan speed changed(Low Middle)"},
        {0x30100450, 4, 0, u"Fan speed changed(Middle Hｉｇｈ)"},
        {0x30100450, 100, 0, u"Fan speed changed(Automatic)"},
        {0x30100450, 5, 0, u"Fan speed changed()"},
        {0x30100451, 0, 0, u"Airflow Direction(0)"},
        {0x30100451, 1, 0, u"Airflow Direction(1)"},
        {0x30100451, 2, 0, u"Airflow Direction(2)"},
        {0x30100451, 3, 0, u"Airflow Direction(3)"},
        {0x30100451, 4, 0, u"Airflow Direction(4)"},
        {0x30100451, 7, 0, u"Airflow Direction(7)"},
        {0x30100451, 5, 0, u"Airflow Direction()"},
    };
    for (const ChangeCase& c : cases) {
        CheckContents(c.code, c.value1, c.value2, u"", c.contents);
    }
}

TEST_F(PointChangeTest, RemoteControllerPermissions) {
    const struct {
        // The leading number counts: an empty text reads as 0, " +2x" as 2. Neither 3 nor
        // 99999999999 matches a choice, but the blank after the missing text is still written.
        const char16_t* value_text;  // the controller's permission as a number
        int32_t mode;
        int32_t set_point;
        const char16_t* shown;  // between the brackets
    } cases[] = {
        {u"", 1, 0, u"Rmt Ctlr disabled Mode enabled Temp. disabled"},
        {u"1", 0, 1, u"Rmt Ctlr enable stop Mode disabled Temp. enabled"},
        {u" +2x", 1, 1, u"Rmt Ctlr enabled Mode enabled Temp. enabled"},
        {u"3", 2, -1, u"  "},
        {u"99999999999", 0, 0, u" Mode disabled Temp. disabled"},
    };
    for (const auto& c : cases) {
        const std::u16string want = u"Rmt Ctlr setup(" + std::u16string(c.shown) + u")";
        CheckContents(0x30100452, c.mode, c.set_point, c.value_text, want.c_str());
    }
    // The blanks between the permissions are message 381.
    CheckContents(0x30100452, 1, 1, u"2",
                  u"Rmt Ctlr setup(Rmt Ctlr enabled\u3000Mode enabled\u3000Temp. enabled)",
                  Prefs(1, 0, 0, 0, 0));
}

TEST_F(PointChangeTest, CodeOutsideTheFamilyIsRefused) {
    HistoryTexts_t texts;
    // This is one past the highest code of the family, 0x30100452.
    EXPECT_FALSE(FormatPointChange(texts, PointRecord(0x30100453), UserPrefs_t()));
}

}  // namespace
