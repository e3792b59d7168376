/*
 * Builds date and time texts from numeric fields and a user's preferences. FormatDate and
 * FormatTime do the composing; the functions that take a time in seconds first break it down with
 * CUtlTime and then hand over the fields with a fixed mode. FormatUtlDate and FormatHourMinute
 * receive fields that are already broken down, so no zone is applied to them here. Separators and
 * the AM and PM texts are looked up in the message catalogue on each call.
 */
#include "foundation/format/date_time_format.h"

#include "foundation/messages/message_numbers.h"
#include "foundation/messages/string_manager.h"
#include "foundation/strings/text_helpers.h"
#include "foundation/time/utl_time.h"

namespace {

constexpr int32_t kMsgDateSeparator = 50;
constexpr int32_t kMsgAm = 3950;
constexpr int32_t kMsgPm = 3951;

// The first three values are also indexes into the pieces array in FormatDate, so the two orders
// must change together. kEnd ends a layout with fewer than three pieces.
enum Piece { kDay, kMonth, kYear, kEnd };

// The pieces of a date by mode (0..4) and date order (0..2).
constexpr Piece kDateLayouts[5][3][3] = {
    {{kDay, kMonth, kYear}, {kMonth, kDay, kYear}, {kYear, kMonth, kDay}},
    {{kDay, kMonth, kYear}, {kMonth, kDay, kYear}, {kYear, kMonth, kDay}},
    {{kMonth, kYear, kEnd}, {kMonth, kYear, kEnd}, {kYear, kMonth, kEnd}},
    {{kMonth, kYear, kEnd}, {kMonth, kYear, kEnd}, {kYear, kMonth, kEnd}},
    {{kDay, kMonth, kEnd}, {kMonth, kDay, kEnd}, {kMonth, kDay, kEnd}},
};

CBasicStr<char16_t> DateOf(const CUtlTime& t, const UserPrefs_t& prefs, int32_t mode) {
    return FormatDate(t.GetYear(), t.GetMonth(), t.GetDay(), prefs, mode);
}

}  // namespace

CBasicStr<char16_t> FormatDate(int32_t year, int32_t month, int32_t day, const UserPrefs_t& prefs,
                               int32_t mode) {
    CBasicStr<char16_t> text;
    // Both values are used as table subscripts below, so this check has to come first.
    if (mode < 0 || mode > 4 || prefs.date_order < 0 || prefs.date_order > 2) {
        return text;
    }
    const CBasicStr<char16_t> pieces[3] = {ZeroPaddedText(day, 2), ZeroPaddedText(month, 2),
                                           ZeroPaddedText(year, 4)};
    const CBasicStr<char16_t> separator =
        mode == 1 ? CBasicStr<char16_t>() : CStringManager::GetString(prefs, kMsgDateSeparator);
    const Piece* layout = kDateLayouts[mode][prefs.date_order];
    // Full rows have no kEnd and stop at i == 3. Mode 2 with order 2 reads kYear, kMonth, kEnd and
    // gives "2026/12" for December 2026.
    for (int i = 0; i < 3 && layout[i] != kEnd; ++i) {
        if (i > 0) {
            text += separator;
        }
        text += pieces[layout[i]];
    }
    return text;
}

CBasicStr<char16_t> FormatTime(int32_t mode, int32_t hour, int32_t minute, int32_t second,
                               const UserPrefs_t& prefs) {
    CBasicStr<char16_t> text;
    if (mode < 0) {
        return text;
    }
    // Only the value 1 selects the 12-hour clock; any other value keeps 24 hours.
    const bool twelve_hour = prefs.hour12 == 1;
    int32_t meridiem = 0;
    if (twelve_hour) {
        if (hour < 12) {
            meridiem = kMsgAm;
        } else {
            // The meridiem is chosen before 12 is subtracted, as it depends on the full hour. 13
            // becomes 1 PM, while 24 becomes 12 AM.
            meridiem = hour < 24 ? kMsgPm : kMsgAm;
            hour -= 12;
        }
        // Reached by hour 0 itself and by noon, where 12 - 12 left 0; both are shown as 12.
        if (hour == 0) {
            hour = 12;
        }
    }
    const CBasicStr<char16_t> separator = CStringManager::GetString(prefs, kMessageColon);
    text = ZeroPaddedText(hour, 2);
    text += separator;
    text += ZeroPaddedText(minute, 2);
    if (mode == 0) {
        text += separator;
        text += ZeroPaddedText(second, 2);
    }
    if (twelve_hour) {
        // Mode 3 and above take no blank, although they leave out the seconds just as mode 2 does.
        if (mode == 2) {
            text += CStringManager::GetUserString(kMessagePlainBlank);
        }
        text += CStringManager::GetString(prefs, meridiem);
    }
    return text;
}

CBasicStr<char16_t> FormatDateOf(int32_t time, const UserPrefs_t& prefs) {
    return DateOf(CUtlTime(time), prefs, 0);
}

CBasicStr<char16_t> FormatDateCompactOf(int32_t time, const UserPrefs_t& prefs) {
    return DateOf(CUtlTime(time), prefs, 1);
}

CBasicStr<char16_t> FormatUtlDate(const CUtlDate& date, const UserPrefs_t& prefs) {
    return FormatDate(date.GetYear(), date.GetMonth(), date.GetDay(), prefs, 0);
}

CBasicStr<char16_t> FormatDateTimeOf(int32_t time, const UserPrefs_t& prefs) {
    // Date and time come from one breakdown, so both parts belong to the same local moment.
    const CUtlTime t(time);
    CBasicStr<char16_t> text = DateOf(t, prefs, 0);
    text += CStringManager::GetString(prefs, kMessagePlainBlank);
    text += FormatTime(0, t.GetHour(), t.GetMinute(), t.GetSecond(), prefs);
    return text;
}

CBasicStr<char16_t> FormatTimeOf(int32_t time, const UserPrefs_t& prefs) {
    const CUtlTime t(time);
    // Mode 1 prints no seconds, so 0 is passed in their place.
    return FormatTime(1, t.GetHour(), t.GetMinute(), 0, prefs);
}

CBasicStr<char16_t> FormatHourMinute(int32_t hour, int32_t minute, const UserPrefs_t& prefs) {
    return FormatTime(1, hour, minute, 0, prefs);
}

CBasicStr<char16_t> FormatTimeSpacedOf(int32_t time, const UserPrefs_t& prefs) {
    const CUtlTime t(time);
    // The seconds are handed over but not printed, since only mode 0 shows them.
    return FormatTime(2, t.GetHour(), t.GetMinute(), t.GetSecond(), prefs);
}

int32_t LocalYearOf(int32_t time) {
    return CUtlTime(time).GetYear();
}

int32_t LocalMonthOf(int32_t time) {
    return CUtlTime(time).GetMonth();
}

int32_t LocalDayOf(int32_t time) {
    return CUtlTime(time).GetDay();
}

int32_t LocalHourOf(int32_t time) {
    return CUtlTime(time).GetHour();
}

int32_t LocalMinuteOf(int32_t time) {
    return CUtlTime(time).GetMinute();
}
