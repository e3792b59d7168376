// The management events of the history as they are shown: the dates, times
// and numbers of the display formatting in the texts.
#include <climits>
#include <cstdint>
#include <string>

#include "history/formatters/formatter_test_support.h"
#include "history/formatters/management.h"

namespace {

class ManagementTextsTest : public FormatterTest {};

constexpr int32_t PackDate(int32_t year, int32_t month, int32_t day) {
    return static_cast<int32_t>((static_cast<uint32_t>(year) << 16) |
                                (static_cast<uint32_t>(month & 0xFF) << 8) |
                                static_cast<uint32_t>(day & 0xFF));
}

// value2 of the leakage check: month, day, hour and minute from the highest
// byte down.
constexpr int32_t PackCheckTime(int32_t month, int32_t day, int32_t hour, int32_t minute) {
    return static_cast<int32_t>(
        (static_cast<uint32_t>(month & 0xFF) << 24) | (static_cast<uint32_t>(day & 0xFF) << 16) |
        (static_cast<uint32_t>(hour & 0xFF) << 8) | static_cast<uint32_t>(minute & 0xFF));
}

TEST_F(ManagementTextsTest, HistoryDeletedRange) {
    const UserPrefs_t day_first = Prefs(2, 0, 0, 0, 0);
    const UserPrefs_t month_first = Prefs(2, 1, 0, 0, 0);
    const UserPrefs_t year_first = Prefs(2, 2, 0, 0, 0);
    const struct {
        int32_t all;
        int32_t from;
        int32_t to;
        UserPrefs_t prefs;
        const char16_t* range;
    } cases[] = {
        {0, PackDate(2026, 3, 1), PackDate(2026, 3, 31), day_first, u"01/03/2026-31/03/2026"},
        {0, PackDate(2026, 3, 1), PackDate(2026, 3, 31), month_first, u"03/01/2026-03/31/2026"},
        {0, PackDate(2026, 3, 1), PackDate(2026, 3, 31), year_first, u"2026/03/01-2026/03/31"},
        // Any value1 but 0: the whole history.
        {1, PackDate(2026, 3, 1), PackDate(2026, 3, 31), day_first, u"All"},
        {-1, 0, 0, day_first, u"All"},
        // A day past the month's end moves into the next month, as a date does.
        {0, PackDate(2026, 2, 30), PackDate(2024, 2, 29), day_first, u"02/03/2026-29/02/2024"},
        // A value that is no date leaves its place empty; the row stays.
        {0, PackDate(2026, 13, 1), PackDate(2026, 3, 31), day_first, u"-31/03/2026"},
        {0, PackDate(2026, 0, 1), PackDate(2026, 3, 0), day_first, u"-"},
        {0, PackDate(2026, 3, 32), PackDate(2026, 255, 255), day_first, u"-"},
        {0, INT32_MIN, -1, day_first, u"-"},  // negative years
        {0, 0, PackDate(-5, 1, 1), day_first, u"-"},
    };
    for (const auto& c : cases) {
        const std::u16string want = u"History deleted(" + std::u16string(c.range) + u")";
        CKroHistoryInfo r = PointRecord(0x48100fdd, c.all, c.from);
        r.pointType = c.to;
        Check(r, {true, want.c_str(), u"", u"", u"", u""}, c.prefs);
    }
}

TEST_F(ManagementTextsTest, LeakageCheckTime) {
    const struct {
        int32_t year;
        int32_t when;  // value2
        int32_t program;
        UserPrefs_t prefs;
        const char16_t* contents;
    } cases[] = {
        {2026, PackCheckTime(12, 31, 23, 5), 0, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time 31/12/2026 23:05 (Program 1)"},
        {2026, PackCheckTime(12, 31, 23, 5), 1, Prefs(2, 0, 1, 0, 0),
         u"Leakage Check Time 31/12/2026 11:05PM (Program 2)"},
        {2025, PackCheckTime(1, 2, 0, 0), 2, Prefs(2, 2, 0, 0, 0),
         u"Leakage Check Time 2025/01/02 00:00 (Program 3)"},
        {2025, PackCheckTime(1, 2, 0, 0), 3, Prefs(2, 1, 0, 0, 0),
         u"Leakage Check Time 01/02/2025 00:00 (Program 4)"},
        // A program outside 0..3: nothing between the brackets.
        {2025, PackCheckTime(1, 2, 9, 30), 4, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time 02/01/2025 09:30 ()"},
        {2025, PackCheckTime(1, 2, 9, 30), -1, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time 02/01/2025 09:30 ()"},
        // No date: its place stays empty, the time is still shown.
        {2025, PackCheckTime(0, 2, 9, 30), 0, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time  09:30 (Program 1)"},
        {-1, PackCheckTime(5, 2, 9, 30), 0, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time  09:30 (Program 1)"},
        {2025, PackCheckTime(200, 40, 9, 30), 0, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time  09:30 (Program 1)"},
        // A year past what a date holds: the date keeps its highest year.
        {INT32_MAX, PackCheckTime(1, 2, 9, 30), 0, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time 02/01/65535 09:30 (Program 1)"},
        // Hour and minute bytes are signed.
        {2025, PackCheckTime(1, 2, -1, -128), 0, Prefs(2, 0, 0, 0, 0),
         u"Leakage Check Time 02/01/2025 -1:-128 (Program 1)"},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r = PointRecord(0x48101056, c.year, c.when);
        r.pointType = c.program;
        Check(r, {true, c.contents, u"", u"", u"", u""}, c.prefs);
    }
}

TEST_F(ManagementTextsTest, SettingsAndNetworkEvents) {
    const struct {
        uint32_t code;
        int32_t value1;
        int32_t value2;
        const char16_t* value_text;
        ExpectedTexts want;
    } cases[] = {
        {0x48100fab, 5, 0, u"", {true, u"A/C Auto Register(5)", u"", u"", u"", u""}},
        {0x48100fab,
         INT32_MIN,
         0,
         u"",
         {true, u"A/C Auto Register(-2147483648)", u"", u"", u"", u""}},
        {0x41101008,
         12,
         0,
         u"",
         {true, u"Failed to restore factory set of outdoor unit. (Vistra Address:12)", u"", u"",
          u"", u""}},
        {0x4110106d, 0, 0, u"", {true, u"Receive Invalid Value", u"3", u"A1:17", u"44", u""}},
        // BACnet: the Address cell holds value1.
        {0x48101073, 1234, 0, u"", {true, u"BACnet client set up", u"", u"1234", u"", u""}},
        {0x48101074, 7, 1, u"", {true, u"BACnet server registered", u"", u"7", u"", u""}},
        {0x48101074, 7, 0, u"", {true, u"BACnet server deleted", u"", u"7", u"", u""}},
        {0x48101074, -7, 2, u"", {true, u"BACnet server deleted", u"", u"-7", u"", u""}},
        // On-site installation: the mode in hexadecimal.
        {0x4810109b,
         255,
         3,
         u"A-2",
         {true, u"On Site Install changed  (Mode:ff SW:3 Position:A-2)", u"3", u"A1:17", u"44",
          u""}},
        {0x4810109b,
         -1,
         -4,
         u"",
         {true, u"On Site Install changed  (Mode:ffffffff SW:-4 Position:)", u"3", u"A1:17", u"44",
          u""}},
        {0x4810109b,
         0,
         0,
         u"0123456789abcdef0123456789ABCDEF",
         {true, u"On Site Install changed  (Mode:0 SW:0 Position:0123456789abcdef0123456789ABCDEF)",
          u"3", u"A1:17", u"44", u""}},
    };
    for (const auto& c : cases) {
        Check(PointRecord(c.code, c.value1, c.value2, c.value_text), c.want);
    }
}

}  // namespace
