/*
 * Checks that the temperature formatters divide their family's codes among themselves without gaps
 * or overlaps, by offering each code to all five and counting the acceptances.
 */
#include "history/formatters/temperature.h"

#include <set>

#include "history/formatters/formatter_test_run.h"

namespace {

// The texts of the family as they are shown are tested in
// temperature_texts_test.cpp.
class TemperatureTest : public FormatterTest {};

const UserPrefs_t kCelsius = Prefs(2, 0, 0, 0, 0);

TEST_F(TemperatureTest, EachFormatterServesOnlyItsCodes) {
    std::set<uint32_t> served;
    const EventFormatter formatters[] = {FormatSetTempLimitEvent, FormatModifiedSettingEvent,
                                         FormatTempDifferentialEvent, FormatAnalogValueEvent,
                                         FormatMaxHotWaterTempEvent};
    for (const uint32_t code : CodesOfFamily(FormatterFamily::kTemperature)) {
        int32_t serving = 0;
        for (const EventFormatter format : formatters) {
            // Fresh texts for each try keep one formatter's output away from the next.
            HistoryTexts_t texts;
            if (format(texts, PointRecord(code), kCelsius)) {
                ++serving;
            }
        }
        // 0 means that no formatter knows the code, 2 that two tables both list it.
        EXPECT_EQ(serving, 1) << std::hex << code;
        served.insert(code);
    }
    // The five formatters serve 2 + 2 + 6 + 3 + 1 codes. The set drops repeats, so a code listed
    // twice cannot hide a missing one.
    EXPECT_EQ(served.size(), 14u);
}

}  // namespace
