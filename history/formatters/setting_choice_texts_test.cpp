// The setting events of the history as they are shown: the date and time of
// the display formatting in the texts.
#include <climits>

#include "history/formatters/formatter_test_support.h"
#include "history/formatters/setting_choice.h"

namespace {

class SettingChoiceTextsTest : public FormatterTest {};

TEST_F(SettingChoiceTextsTest, TimeSetInThePreferences) {
    Check(PointRecord(0x28100079, 1700000000), {true, u"Time modified(14/11/2023 22:13:20)"});
    Check(PointRecord(0x28100079, 1700000000), {true, u"Time modified(2023/11/14 10:13:20PM)"},
          Prefs(2, 2, 1, 0, 0));
    // Every second count has a date.
    Check(PointRecord(0x28100079, INT32_MAX), {true, u"Time modified(19/01/2038 03:14:07)"});
    Check(PointRecord(0x28100079, INT32_MIN), {true, u"Time modified(13/12/1901 20:45:52)"});
}

}  // namespace
