/*
 * Runs the choice-list formatter over a table of event codes and values and compares the complete
 * text of each with the expected one. Further tests walk through the time zones, check the blank
 * used in another language, and compare the codes in the table with the codes registered for the
 * family, so that the table cannot fall behind unnoticed.
 */
#include "history/formatters/choice_list.h"

#include <sstream>

#include "history/formatters/formatter_test_run.h"

namespace {

using ChoiceListTest = FormatterTest;

// One record and its outcome. The text is written out in full, head message and brackets included,
// so a wrong message number or a missing bracket shows up.
struct ChoiceCase {
    uint32_t code;
    int32_t value1;
    int32_t value2;
    const char16_t* contents;  // null: the record is refused
};

// The codes are repeated here because the formatter's own table is private to its source file.
constexpr uint32_t kVentMode = 0x30100458;
constexpr uint32_t kVentAmount = 0x30100459;
constexpr uint32_t kHumidMode = 0x30100466;
constexpr uint32_t kDehumid = 0x30100467;
constexpr uint32_t kHumid = 0x30100468;
constexpr uint32_t kCoolEco = 0x3010046a;
constexpr uint32_t kHeatEco = 0x3010046b;
constexpr uint32_t kLoadError = 0x41100fb7;
constexpr uint32_t kTimeZone = 0x48100fd3;
constexpr uint32_t kLeakSchedule = 0x48101055;
constexpr uint32_t kLeakExecuted = 0x44101057;
constexpr uint32_t kLeakFailed = 0x4110105f;
constexpr uint32_t kLeakStopFailed = 0x41101060;
constexpr uint32_t kEnergySave = 0x48101087;

// Values outside a list end in one of three ways. Most lists leave the brackets empty, as
// ventilation mode 3 does, because its list names only 1, 2 and 4. Load errors and the leakage
// schedule fall back to a substitute text, and the time zone and the two leakage failures refuse
// the record. The eco modes combine both values: 5 and 0 give level 1, "Enabled(Low)", while 0 and
// 9 give level 0, "Disabled", since value2 counts only when value1 is not 0. The stop failure with
// 0 and 3 shows that value2 is not looked up there.
const ChoiceCase kCases[] = {
    {kVentMode, 1, 0, u"Ventilation mode changed(Automatic)"},
    {kVentMode, 2, 0, u"Ventilation mode changed(ERVentilation)"},
    {kVentMode, 4, 0, u"Ventilation mode changed(Bypass)"},
    {kVentMode, 3, 0, u"Ventilation mode changed()"},
    {kVentAmount, 1, 0, u"Ventilation amount changed(Auto (normal))"},
    {kVentAmount, 2, 0, u"Ventilation amount changed(Low (normal))"},
    {kVentAmount, 4, 0, u"Ventilation amount changed(High (normal))"},
    {kVentAmount, 8, 0, u"Ventilation amount changed(Auto (fresh up))"},
    {kVentAmount, 16, 0, u"Ventilation amount changed(Low (fresh up))"},
    {kVentAmount, 32, 0, u"Ventilation amount changed(High (fresh up))"},
    {kVentAmount, 3, 0, u"Ventilation amount changed()"},
    {kHumidMode, 1, 0, u"Humidity Control Mode changed(Ventilation)"},
    {kHumidMode, 2, 0, u"Humidity Control Mode changed(Dehumidify)"},
    {kHumidMode, 4, 0, u"Humidity Control Mode changed(Humidify)"},
    {kHumidMode, 8, 0, u"Humidity Control Mode changed(Humidity Ctrl)"},
    {kHumidMode, 0, 0, u"Humidity Control Mode changed()"},
    {kDehumid, 1, 0, u"Set(Dehumi) changed(middle)"},
    {kDehumid, 2, 0, u"Set(Dehumi) changed(high)"},
    {kDehumid, 4, 0, u"Set(Dehumi) changed(low)"},
    {kDehumid, -1, 0, u"Set(Dehumi) changed()"},
    {kHumid, 1, 0, u"Set(Humid) changed(middle)"},
    {kHumid, 2, 0, u"Set(Humid) changed(high)"},
    {kHumid, 4, 0, u"Set(Humid) changed(low)"},
    {kCoolEco, 0, 0, u"Cooling Eco mode Disabled"},
    {kCoolEco, 0, 9, u"Cooling Eco mode Disabled"},
    {kCoolEco, 5, 0, u"Cooling Eco mode Enabled(Low)"},
    {kCoolEco, 1, 1, u"Cooling Eco mode Enabled(Standard)"},
    {kHeatEco, 0, 1, u"Heating Eco mode Disabled"},
    {kHeatEco, -1, 0, u"Heating Eco mode Enabled(Low)"},
    {kHeatEco, 1, -4, u"Heating Eco mode Enabled(Standard)"},
    {kLoadError, 1, 0, u"Mgmt. point load error(ReadInputError)"},
    {kLoadError, 2, 0, u"Mgmt. point load error(File not found)"},
    {kLoadError, 3, 0, u"Mgmt. point load error(ReadFormatError)"},
    {kLoadError, 0, 0, u"Mgmt. point load error(CheckResultError)"},
    {kLoadError, 4, 0, u"Mgmt. point load error(CheckResultError)"},
    {kTimeZone, 0, 0, u"Time Zone Settings modified(GMT-12:00:Eniwetok, Kwajalein)"},
    {kTimeZone, 13, 0, u"Time Zone Settings modified(GMT:Greenwich Mean Time: Dublin, Casablanca)"},
    {kTimeZone, 21, 0, u"Time Zone Settings modified(GMT+05:30:Munbai, New Delhi)"},
    {kTimeZone, 29, 0,
     u"Time Zone Settings modified(GMT+12:00:Auckland, Fiji, Kamchatka, Marshall Is.)"},
    {kTimeZone, 30, 0, nullptr},
    {kTimeZone, -1, 0, nullptr},
    {kTimeZone, INT32_MIN, 0, nullptr},
    {kLeakSchedule, 1, 0, u"Leakage Check Schedule enabled (Program 1)"},
    {kLeakSchedule, 0, 1, u"Leakage Check Schedule disabled (Program 2)"},
    {kLeakSchedule, 2, 2, u"Leakage Check Schedule disabled (Program 3)"},
    {kLeakSchedule, 1, 3, u"Leakage Check Schedule enabled (Program 4)"},
    {kLeakSchedule, 1, 4, u"Leakage Check Schedule enabled ()"},
    {kLeakExecuted, 0, 0, u"Leakage Check Schedule executed (Program 1)"},
    {kLeakExecuted, 3, 0, u"Leakage Check Schedule executed (Program 4)"},
    {kLeakExecuted, 4, 0, u"Leakage Check Schedule executed ()"},
    {kLeakFailed, 2, 0, u"Leakage Check failed(Maintenance)"},
    {kLeakFailed, 3, 0, u"Leakage Check failed(Comm Err)"},
    {kLeakFailed, 4, 0, u"Leakage Check failed(No Auto Charge)"},
    {kLeakFailed, 5, 0, u"Leakage Check failed(ID unit check)"},
    {kLeakFailed, 6, 0, u"Leakage Check failed(ID-Unit error)"},
    {kLeakFailed, 7, 0, u"Leakage Check failed(ID unit urgent off)"},
    {kLeakFailed, 8, 0, u"Leakage Check failed(Error)"},
    {kLeakFailed, 1, 0, nullptr},
    {kLeakFailed, 9, 0, nullptr},
    {kLeakStopFailed, 3, 0, u"Leakage Check stop failed(Comm Err)"},
    {kLeakStopFailed, 8, 0, u"Leakage Check stop failed(Error)"},
    {kLeakStopFailed, 4, 0, nullptr},
    {kLeakStopFailed, 0, 3, nullptr},
    {kEnergySave, 1, 0, u"Energy Save Mode  modified(Electric Power Pulse Mode)"},
    {kEnergySave, 3, 0, u"Energy Save Mode  modified(Energy Saving)"},
    {kEnergySave, 4, 0, u"Energy Save Mode  modified(Power Limit controller interlock Mode)"},
    {kEnergySave, 2, 0, u"Energy Save Mode  modified()"},
};

// The members about a point fill its detail texts.
bool AboutAPoint(uint32_t code) {
    // Compares the upper 16 bits: 0x3010046a gives 0x30100000 and matches, 0x48101055 gives
    // 0x48100000 and does not. This agrees with the formatter's table, where the 0x3010 rows are
    // the ones marked kPoint.
    return (code & 0xFFFF0000u) == 0x30100000u;
}

TEST_F(ChoiceListTest, EachListValueAndTheValuesOutsideTheLists) {
    for (const ChoiceCase& c : kCases) {
        // Names the case in a failure message, for example "3010046a 5 0", because one loop runs
        // them all.
        std::ostringstream what;
        what << std::hex << c.code << std::dec << " " << c.value1 << " " << c.value2;
        // All codes get the same kind of record, so whether point details are expected depends on
        // the code alone.
        const FormattedTexts t = Run(PointRecord(c.code, c.value1, c.value2));
        if (c.contents == nullptr) {
            EXPECT_FALSE(t.ok) << what.str();
            // For time zone 30 the steps for the head message and the opening bracket come before
            // the one that refuses the value. A refused record must still come back from Run
            // without text, and joining the five fields checks them at once.
            EXPECT_EQ(t.contents + t.port + t.address + t.id + t.code, u"") << what.str();
            continue;
        }
        EXPECT_TRUE(t.ok) << what.str();
        EXPECT_EQ(t.contents, c.contents) << what.str();
        ExpectShown(t, AboutAPoint(c.code) ? Shown::kPoint : Shown::kNone, what.str());
    }
}

TEST_F(ChoiceListTest, EveryTimeZoneIsItsOwnMessage) {
    // Covers 0 to 29, the full range of the formatter's list; 30 and -1 are refused in kCases.
    for (int32_t zone = 0; zone < 30; ++zone) {
        const FormattedTexts t = Run(PointRecord(kTimeZone, zone));
        EXPECT_TRUE(t.ok) << zone;
        // The expected name is fetched by message number, so zone 13 has to show message 587 + 13
        // = 600, and a shifted start or a skipped entry would fail.
        EXPECT_EQ(t.contents, u"Time Zone Settings modified(" +
                                  U(CStringManager::GetString(UserPrefs_t(), 587 + zone)) + u")")
            << zone;
    }
}

TEST_F(ChoiceListTest, FullWidthBlankOfTheEcoModesInJapanese) {
    UserPrefs_t japanese;
    japanese.language = 0;
    // The eco rows put kMessageBlank after the head message, which becomes the full-width U+3000
    // for this language; the leakage rows use kMessagePlainBlank.
    EXPECT_EQ(Run(PointRecord(kCoolEco, 1, 0), japanese).contents,
              u"Cooling Eco mode\u3000Enabled(Low)");
    // The leakage texts take the plain blank.
    EXPECT_EQ(Run(PointRecord(kLeakExecuted, 0), japanese).contents,
              u"Leakage Check Schedule executed (Program 1)");
}

TEST_F(ChoiceListTest, CasesCoverEveryCodeOfTheFamily) {
    // A set, because most codes appear in several cases and only the distinct ones are compared.
    std::set<uint32_t> tested;
    for (const ChoiceCase& c : kCases) {
        tested.insert(c.code);
    }
    // Fails in both directions: for a code of the family without a case, and for a case whose code
    // is not registered.
    EXPECT_EQ(tested, CodesOfFamily(FormatterFamily::kChoiceList));
    // The fixed count also catches a code that disappears from the cases and the family together.
    EXPECT_EQ(tested.size(), 14u);
    HistoryTexts_t texts;
    // This code shares its upper half with the point events but has no row in the formatter's
    // table, so the call returns false before any step runs.
    EXPECT_FALSE(FormatChoiceListEvent(texts, PointRecord(0x30100454, 1), UserPrefs_t()));
}

}  // namespace
