/*
 * Feeds FormatSettingChoice records whose value1 and value2 select texts, and compares the outcome
 * with literal strings. Each kind of row has its own way of handling a value it does not know:
 * reject the record, show the message alone, leave the brackets empty, or fall back to another
 * message. The tables therefore pair listed values with values just outside the lists. Two checks
 * repeat a case with other preferences, because the blanks between the parts are themselves
 * translated messages.
 */
#include "history/formatters/setting_choice.h"

#include <cstdint>
#include <string>

#include "history/formatters/formatter_test_support.h"

namespace {

class SettingChoiceTest : public FormatterTest {};

struct ChoiceCase {
    uint32_t code;
    int32_t value1;
    int32_t value2;
    ExpectedTexts want;
};

// Values match by equality, not by range: 120 lies between the buzzer's 60 and 180 but still gives
// empty brackets. The language list ends at 9, so 10 and -1 are both rejected. Rejection shows as
// false, whereas the screen saver's unknown 7 still succeeds with the bare message.
TEST_F(SettingChoiceTest, ValueLists) {
    const ChoiceCase cases[] = {
        {0x28100065, 0, 0, {true, u"Screen Saver modified(Disabled)"}},
        {0x28100065, 1, 0, {true, u"Screen Saver modified(Backlight Off)"}},
        {0x28100065, 2, 0, {true, u"Screen Saver modified(Screen 1)"}},
        {0x28100065, 3, 0, {true, u"Screen Saver modified(Screen 2)"}},
        {0x28100065, 4, 0, {true, u"Screen Saver modified(Screen 3)"}},
        {0x28100065, 7, 0, {true, u"Screen Saver modified"}},  // outside: the message alone
        {0x28100083, 0, 0, {true, u"Language modified(Japanese)"}},
        {0x28100083, 1, 0, {true, u"Language modified(Chinese)"}},
        {0x28100083, 2, 0, {true, u"Language modified(English)"}},
        {0x28100083, 3, 0, {true, u"Language modified(French)"}},
        {0x28100083, 4, 0, {true, u"Language modified(German)"}},
        {0x28100083, 5, 0, {true, u"Language modified(Italian)"}},
        {0x28100083, 6, 0, {true, u"Language modified(Spanish)"}},
        {0x28100083, 7, 0, {true, u"Language modified(Korean)"}},
        {0x28100083, 8, 0, {true, u"Language modified(Dutch)"}},
        {0x28100083, 9, 0, {true, u"Language modified(Portuguese)"}},
        {0x28100083, 10, 0, {false, u""}},
        {0x28100083, -1, 0, {false, u""}},
        {0x28100084, 0, 0, {true, u"Display Date modified(DD/MM/YYYY)"}},
        {0x28100084, 1, 0, {true, u"Display Date modified(MM/DD/YYYY)"}},
        {0x28100084, 2, 0, {true, u"Display Date modified(YYYY/MM/DD)"}},
        {0x28100084, 3, 0, {false, u""}},
        {0x28100085, 0, 0, {true, u"Time modified(24h)"}},
        {0x28100085, 1, 0, {true, u"Time modified(12h)"}},
        {0x28100085, 2, 0, {false, u""}},
        {0x28100086, 0, 0, {true, u"Temp modified(°C)"}},
        {0x28100086, 1, 0, {true, u"Temp modified(°F)"}},
        {0x28100086, INT32_MIN, 0, {false, u""}},
        {0x28100088, 0, 0, {true, u"Icon Color modified(Red)"}},
        {0x28100088, 1, 0, {true, u"Icon Color modified(Green)"}},
        {0x28100088, 2, 0, {false, u""}},
        // Buzzer duration: empty brackets outside the list.
        {0x28100071, -1, 0, {true, u"Buzzer Duration modified(Continuous)"}},
        {0x28100071, 60, 0, {true, u"Buzzer Duration modified(1 min)"}},
        {0x28100071, 180, 0, {true, u"Buzzer Duration modified(3 min)"}},
        {0x28100071, 300, 0, {true, u"Buzzer Duration modified(5 min)"}},
        {0x28100071, 120, 0, {true, u"Buzzer Duration modified()"}},
        // Contact line: Line3 for any other value.
        {0x281000ab, 1, 0, {true, u"Modify Contact(Line1)"}},
        {0x281000ab, 2, 0, {true, u"Modify Contact(Line2)"}},
        {0x281000ab, 0, 0, {true, u"Modify Contact(Line3)"}},
        {0x281000ab, 3, 0, {true, u"Modify Contact(Line3)"}},
    };
    for (const ChoiceCase& c : cases) {
        Check(PointRecord(c.code, c.value1, c.value2), c.want);
    }
}

// The two values are not looked up separately. Both must equal the number of one pair, so 0 with 1
// is rejected although each is valid in some pair, and 2 with 2 is rejected because no such pair
// is listed.
TEST_F(SettingChoiceTest, SeparatorPairs) {
    const ChoiceCase cases[] = {
        {0x28100087, 0, 0, {true, u"DecPnt/CSV Sep modified(DecPt:. CSV Sep:,)"}},
        {0x28100087, 1, 1, {true, u"DecPnt/CSV Sep modified(DecPt:, CSV Sep:;)"}},
        {0x28100087, 0, 1, {false, u""}},
        {0x28100087, 1, 0, {false, u""}},
        {0x28100087, 2, 2, {false, u""}},
    };
    for (const ChoiceCase& c : cases) {
        Check(PointRecord(c.code, c.value1, c.value2), c.want);
    }
    // Only the blank between the two parts changes to the full-width U+3000; the colons, brackets
    // and separators stay as they are.
    Check(PointRecord(0x28100087, 0, 0), {true, u"DecPnt/CSV Sep modified(DecPt:.\u3000CSV Sep:,)"},
          Prefs(0, 0, 0, 0, 0));
}

// This is the one kind in the family that also fills the point texts, hence the port, address and
// ID in the expected values.
TEST_F(SettingChoiceTest, MaintenanceModeWithPointTexts) {
    Check(PointRecord(0x28100029, 1), {true, u"Maintenance mode", u"3", u"A1:17", u"44", u""});
    Check(PointRecord(0x28100029, 0),
          {true, u"Clear Maintenance mode", u"3", u"A1:17", u"44", u""});
    // Only exactly 1 means the mode was set; 2 reads as cleared, so the value is not treated as a
    // plain true or false flag.
    Check(PointRecord(0x28100029, 2),
          {true, u"Clear Maintenance mode", u"3", u"A1:17", u"44", u""});
}

// No blank stands between the reason and the error code. The first closing bracket ends the code
// and the second ends the whole text. An unlisted reason such as 5 adds nothing, but the error
// code still follows.
TEST_F(SettingChoiceTest, FailedInternetConnection) {
    const struct {
        int32_t reason;
        int32_t error_code;
        const char16_t* shown;  // the text after "Reason:"
    } cases[] = {
        {0, 12, u"Failed to connect to access pointError Code(12))"},
        {2, 12, u"Failed to connect to access pointError Code(12))"},
        {1, 0, u"Unable to find modemError Code(0))"},
        {3, -5, u"Failed to authenticate userError Code(-5))"},
        {4, INT32_MIN, u"Connecting to the InternetError Code(-2147483648))"},
        {5, 7, u"Error Code(7))"},
    };
    for (const auto& c : cases) {
        const std::u16string want = u"Internet connection failed(Reason:" + std::u16string(c.shown);
        Check(PointRecord(0x211000a2, c.reason, c.error_code), {true, want.c_str()});
    }
}

// A rule's four bytes, lowest first.
constexpr int32_t Rule(int32_t month, int32_t week, int32_t weekday, int32_t hour) {
    // Each part is masked to one byte first, so that -1 becomes 0xFF and its sign bits cannot
    // spill into the neighbouring bytes. The shifts are done unsigned because an hour byte of 0x80
    // or more reaches the sign bit. Rule(3, 2, 0, 2) gives 0x02000203, which AppendRule takes
    // apart again from the lowest byte.
    return static_cast<int32_t>(
        (static_cast<uint32_t>(hour & 0xFF) << 24) | (static_cast<uint32_t>(weekday & 0xFF) << 16) |
        (static_cast<uint32_t>(week & 0xFF) << 8) | static_cast<uint32_t>(month & 0xFF));
}

// Months and hours count from 1, weeks and weekdays from 0, so month 3 is Mar while weekday 0 is
// Sun. Rule(0, 6, 7, 0) puts each byte one step outside its list. A start of -1 leaves four empty
// texts: their three joining blanks and the one before "To" make the four blanks expected after
// "From:".
TEST_F(SettingChoiceTest, DaylightSavingRules) {
    const struct {
        int32_t start;
        int32_t end;
        const char16_t* rules;  // the text between the brackets
    } cases[] = {
        {Rule(3, 2, 0, 2), Rule(11, 1, 0, 2), u"From:Mar 2nd Sun 02:00 To:Nov 1st Sun 02:00 "},
        {Rule(1, 0, 6, 1), Rule(12, 5, 3, 4), u"From:Jan Every Sat 01:00 To:Dec Last Wed 04:00 "},
        {Rule(4, 3, 1, 3), Rule(10, 4, 2, 1), u"From:Apr 3rd Mon 03:00 To:Oct 4th Tue 01:00 "},
        // Bytes outside their lists, negative ones included, give empty texts
        // between the blanks.
        {Rule(0, 6, 7, 0), Rule(13, -1, -1, 5), u"From:    To:    "},
        {Rule(-128, 2, 127, 2), Rule(5, -128, 4, -1), u"From: 2nd  02:00 To:May  Thu  "},
        // 0x80000000: month 0, "Every", "Sun", hour -128.
        {-1, INT32_MIN, u"From:    To: Every Sun  "},
    };
    for (const auto& c : cases) {
        // The rules in the table end with a blank because the formatter writes one before the
        // closing bracket, which is added here.
        const std::u16string want =
            u"Daylight Saving Time Settings modified(" + std::u16string(c.rules) + u")";
        Check(PointRecord(0x2810007b, c.start, c.end), {true, want.c_str()});
    }
    // The blanks are message 381: full width in Japanese.
    Check(PointRecord(0x2810007b, Rule(3, 2, 0, 2), Rule(11, 1, 0, 2)),
          {true,
           u"Daylight Saving Time Settings modified(From:Mar\u30002nd\u3000Sun\u300002:00"
           u"\u3000To:Nov\u30001st\u3000Sun\u300002:00\u3000)"},
          Prefs(0, 0, 0, 0, 0));
}

TEST_F(SettingChoiceTest, OnlyContentsIsWritten) {
    // The codes cover each kind of row except maintenance, which does fill the point texts. The
    // value 1 in both fields is accepted by all of them; the separator row in particular needs two
    // equal values.
    for (uint32_t code : {0x211000a2u, 0x28100065u, 0x28100071u, 0x28100079u, 0x2810007bu,
                          0x28100083u, 0x28100087u, 0x281000abu}) {
        // The contents differ by code and are passed as null; the four empty strings are the texts
        // that must stay unwritten.
        Check(PointRecord(code, 1, 1), {true, nullptr, u"", u"", u"", u""});
    }
}

}  // namespace
