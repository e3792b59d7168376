/*
 * Checks the texts of setting events that carry one value, going from a record's code, value1 and
 * value text to the contents and ID strings. A table first takes every code of the family through
 * one call each. Separate tests then vary what the table holds fixed: the target, the language and
 * the length of the record text. The last test calls the formatter directly, since a refusal has
 * no expected texts to compare.
 */
#include "history/formatters/setting_value.h"

#include <string>

#include "history/formatters/formatter_test_support.h"

namespace {

class SettingValueTest : public FormatterTest {};

TEST_F(SettingValueTest, EveryCodeOfTheFamily) {
    // value1 and value_text are filled independently, so a row can show which field its code
    // ignores: 0x28100015 carries 7 and "x" but shows only its message and the ID. The closing
    // "44" of a want is the target PointRecord gives when a test sets none.
    const struct {
        uint32_t code;
        int32_t value1;
        const char16_t* value_text;
        ExpectedTexts want;
    } cases[] = {
        // The record text in brackets, some with the ID.
        {0x2410000b, 0, u"op", {true, u"Logged in(op)"}},
        {0x2410000c, 0, u"op", {true, u"Logged out(op)"}},
        {0x28100017, 0, u"North", {true, u"Area renamed(North)", u"", u"", u"44"}},
        {0x2810001f, 0, u"AHU 3", {true, u"Modify Management Point Name(AHU 3)", u"", u"", u"44"}},
        {0x28100033, 0, u"", {true, u"Modify Host name()"}},
        {0x28100034, 0, u"10.0.0.2", {true, u"Modify IP address(10.0.0.2)"}},
        {0x28100035, 0, u"255.0.0.0", {true, u"Modify Subnet mask(255.0.0.0)"}},
        {0x28100036, 0, u"10.0.0.1", {true, u"Modify Default gateway(10.0.0.1)"}},
        {0x28100037, 0, u"8.8.8.8", {true, u"Modify Preferred DNS(8.8.8.8)"}},
        {0x28100038, 0, u"9.9.9.9", {true, u"Modify Alternate DNS(9.9.9.9)"}},
        // The message and the ID.
        {0x28100015, 7, u"x", {true, u"Area added", u"", u"", u"44"}},
        {0x28100016, 0, u"", {true, u"Area deleted", u"", u"", u"44"}},
        {0x28100018, 0, u"", {true, u"Members modified", u"", u"", u"44"}},
        {0x2810001b, 0, u"", {true, u"Area moved", u"", u"", u"44"}},
        // A number and its unit, with no blank between.
        {0x28100019, 30, u"", {true, u"Seq ON Interval modified(30sec)", u"", u"", u"44"}},
        {0x2810001a, 0, u"", {true, u"Seq OFF Interval modified(0sec)", u"", u"", u"44"}},
        {0x28100039, -1, u"", {true, u"Web Svr Port No. modified(-1)"}},
        {0x28100066, 15, u"", {true, u"Modify Delay Time when idle modified(15min)"}},
        {0x2810006f, 7, u"", {true, u"ScLum modified(7)"}},
        {0x28100070, INT32_MIN, u"", {true, u"Buzzer Volume modified(-2147483648)"}},
        {0x28100072, 3, u"", {true, u"Touch Vol modified(3)"}},
        // Enabled only for 1.
        {0x2810005b, 1, u"", {true, u"Password for administrator Enabled"}},
        {0x2810005b, 2, u"", {true, u"Password for administrator Disabled"}},
        {0x2810005d, 0, u"", {true, u"Password to release Screen Lock Disabled"}},
        {0x2810005f, 1, u"", {true, u"Password to release HWS Screen Lock Enabled"}},
        {0x28100067, 1, u"", {true, u"Screen Saver OFF on error Enabled"}},
        {0x2810007a, 1, u"", {true, u"Daylight Saving Time Settings Enabled"}},
        {0x2810008d, -1, u"", {true, u"Confirm Dialogue Disabled"}},
        // E-mail enabled for any value but 0, then the address.
        {0x2810003d, 5, u"a@b", {true, u"E-mail enabled (E-mail address (To):a@b)"}},
        {0x2810003d, 0, u"", {true, u"E-mail disabled (E-mail address (To):)"}},
    };
    // The 0 is value2, which this formatter does not read.
    for (const auto& c : cases) {
        Check(PointRecord(c.code, c.value1, 0, c.value_text), c.want);
    }
}

// The bracket holds value1 and the ID holds targetId, so changing the target must leave the 30
// alone. The ID is a signed decimal with no range check, hence "-7".
TEST_F(SettingValueTest, IdIsTheTargetWhateverItsValue) {
    CKroHistoryInfo r = PointRecord(0x28100019, 30);
    r.targetId = 105;
    Check(r, {true, u"Seq ON Interval modified(30sec)", u"", u"", u"105"});
    r.targetId = -7;
    Check(r, {true, u"Seq ON Interval modified(30sec)", u"", u"", u"-7"});
}

TEST_F(SettingValueTest, BlanksByLanguage) {
    // The on/off blank is full width in Japanese and Chinese; the blank
    // before the address part is plain in every language.
    const UserPrefs_t japanese = Prefs(0, 0, 0, 0, 0);
    const UserPrefs_t chinese = Prefs(1, 0, 0, 0, 0);
    // The words stay English under both languages here, so a mismatch can only come from the
    // blanks or brackets.
    for (const UserPrefs_t& prefs : {japanese, chinese}) {
        Check(PointRecord(0x2810005b, 1), {true, u"Password for administrator\u3000Enabled"},
              prefs);
        Check(PointRecord(0x2810003d, 1, 0, u"x"),
              {true, u"E-mail enabled (E-mail address (To):x)"}, prefs);
    }
}

// The text fills all kNameUnits of the record, so the contents must hold more than that: the
// message and both brackets come on top. The joined string is a temporary, but it lives until
// Check returns, which keeps its c_str() valid.
TEST_F(SettingValueTest, RecordTextOfFullLengthIsCopiedWhole) {
    const std::u16string full(CKroHistoryInfo::kNameUnits, u'\uFF41');
    Check(PointRecord(0x28100033, 0, 0, full.c_str()),
          {true, (u"Modify Host name(" + full + u")").c_str()});
}

// 0x28100029 lies in a gap between the served codes 0x2810001f and 0x28100033, so the lookup must
// match exactly and not take a neighbour. The contents stay empty because the row is looked up
// before any text is written.
TEST_F(SettingValueTest, CodeOutsideTheFamilyIsRefused) {
    HistoryTexts_t texts;
    EXPECT_FALSE(FormatSettingValue(texts, PointRecord(0x28100029), UserPrefs_t()));
    EXPECT_EQ(U(texts.contentsText), u"");
}

}  // namespace
