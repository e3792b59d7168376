/*
 * Checks how the settings file becomes a ConvConf_t and then a time-zone record. The fixture tests
 * write text into a scratch folder, read it back with ReadConvConfFrom and compare the answer, the
 * fields and what run_notes holds. Those notes outlive a single read, so a test that compares them
 * clears them before the step it checks. The last two tests call ParseDstRule and MakeTimeZoneInfo
 * directly, with no file.
 */
#include "app/conv_conf.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/name_bytes.h"
#include "foundation/base/run_notes.h"
#include "platform/host_file.h"
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace std::string_literals;

// A long-form file with the given mode, rules, version and further lines.
std::string LongForm(const std::string& mode = "1", const std::string& start = "3 5 0 2",
                     const std::string& end = "10 5 0 3", const std::string& version = "Ver3.12.00",
                     const std::string& tail = "") {
    return mode + "\n-540\n" + start + "\n" + end + "\n1700000000\n1690000000\n1695000000\n" +
           "Site A\n" + version + "\n7\n3 2 1 1 1 1 1\n1\n" + tail;
}

class ConvConfTest : public ::testing::Test {
protected:
    // Returns the reader's 1 or 0 unchanged. The file has one fixed name, and the loops below rely
    // on each write replacing the last. The record is passed on as it is, so the loops declare a
    // new one per case: a refused file can leave values behind.
    int Read(const std::string& content, ConvConf_t* conf) {
        dir_.Write("conv.conf", content);
        return ReadConvConfFrom(platform::Utf8ToUtf16((dir_ / "conv.conf").string()), conf);
    }
    ScratchDir dir_;
};

TEST_F(ConvConfTest, MissingFileIsInvalid) {
    ConvConf_t conf;
    EXPECT_EQ(ReadConvConfFrom(platform::Utf8ToUtf16((dir_ / "none").string()), &conf), 0);
    // A folder does exist at its path, so this fails a reader that takes existence for
    // readability.
    dir_.MakeDir("folder");
    EXPECT_EQ(ReadConvConfFrom(platform::Utf8ToUtf16((dir_ / "folder").string()), &conf), 0);
}

TEST_F(ConvConfTest, ShortFormReadsPreferencesAndOneName) {
    ConvConf_t conf;
    // The byte order mark stands in a literal of its own: a hex escape takes every hex digit after
    // it, so the "0" of the mode line would otherwise become part of \xBF.
    ASSERT_EQ(Read("\xEF\xBB\xBF"
                   "0\r\n3 1 1 1 1 1 0\r\nsub\\data.bin\r\nignored\nVer9\n",
                   &conf),
              1);
    EXPECT_EQ(conf.mode, 0);
    const int32_t prefs[7] = {3, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(conf.prefs[i], prefs[i]) << i;
    }
    // Lines after the third add no names, and "Ver9" is not held to the version check of the long
    // form.
    ASSERT_EQ(conf.files.size(), 1u);
    EXPECT_EQ(conf.files[0], u"sub\\data.bin");
    // The short form has no lines for these fields, so they keep the defaults of a new record.
    EXPECT_EQ(conf.bias, 0);
    EXPECT_FALSE(conf.daylight);
    EXPECT_EQ(conf.period_start, 0);
}

TEST_F(ConvConfTest, ValidityOfEachForm) {
    // The cause of an unusable file follows its path.
    constexpr char kVersion[] = ":9: the version text must begin with Ver3.12.00";
    struct Case {
        const char* what;
        std::string content;
        // The answer and the cause are checked apart. The big-endian UTF-16 and gzip cases expect
        // 1 and still a cause: their three line ends make a complete short form of mode 0, while
        // their first bytes give them away.
        int expected;
        // An empty text here means that no cause may be noted at all.
        const char* cause;
    } cases[] = {
        {"empty file", "", 0, ": 0 lines, 3 expected in mode 0"},
        {"mode only", "0\n", 0, ": 1 line, 3 expected in mode 0"},
        {"short form without the name", "0\n2 0 0 0 0 0 1\n", 0, ": 2 lines, 3 expected in mode 0"},
        {"short form, empty name line", "0\n2 0 0 0 0 0 1\n\n", 1, ""},
        {"short form, no final line end", "0\n2 0 0 0 0 0 1\nx", 1, ""},
        {"line 1 without a number reads mode 0", "abc\n\nx\n", 1, ""},
        {"long form of exactly twelve lines", LongForm(), 1, ""},
        {"long form of eleven lines", LongForm().substr(0, LongForm().rfind("1\n")), 0,
         ": 11 lines, 12 expected in mode 1"},
        {"version with more after it", LongForm("1", "-1", "-1", "Ver3.12.00 build 7"), 1, ""},
        {"version in lower case", LongForm("1", "-1", "-1", "ver3.12.00"), 0, kVersion},
        {"version cut to seven characters", LongForm("1", "-1", "-1", "Ver3.12"), 0, kVersion},
        {"other version", LongForm("2", "-1", "-1", "Ver3.11.00"), 0, kVersion},
        {"empty version line", LongForm("2", "-1", "-1", ""), 0, kVersion},
        {"mode 3 reads the long form", LongForm("3", "-1", "-1", "Ver3.12.00", "f.bin\n"), 1, ""},
        {"mode 3 short of lines", "3\n0\n2 0 0 0 0 0 1\nf.bin\n", 0,
         ": 4 lines, 12 expected in mode 3"},
        {"lone CR is not a line end", "0\r2 0 0 0 0 0 1\rname\r", 0,
         ": 1 line, 3 expected in mode 0"},
        // A file that is no UTF-8 text is said for what it is, whatever its
        // lines then read as.
        {"UTF-16 text",
         std::string("\xFF\xFE"
                     "0\0\n\0",
                     6),
         0, ": it is UTF-16 text, not UTF-8"},
        {"UTF-16 text, big-endian",
         std::string("\xFE\xFF\0"
                     "1\0\n\0\n\0\n",
                     10),
         1, ": it is UTF-16 text, not UTF-8"},
        {"a gzip file", "\x1F\x8B\x08\n\n\n", 1, ": it is a gzip file, not text"},
    };
    const std::string path = (dir_ / "conv.conf").string();
    for (const Case& c : cases) {
        ConvConf_t conf;
        // Without this, a cause noted by one case could still stand when a later case expects
        // none.
        run_notes::Clear();
        EXPECT_EQ(Read(c.content, &conf), c.expected) << c.what;
        EXPECT_EQ(run_notes::Cause(), c.cause[0] == '\0' ? "" : path + c.cause) << c.what;
    }
    run_notes::Clear();
}

// The names of the settings file are checked at their own lines: the short
// form's one on line 3, the long form's from line 13 on.
TEST_F(ConvConfTest, RefusedNamesAtTheirLines) {
    struct Case {
        std::string content;
        size_t index;
        const char* cause;
    } cases[] = {
        {"0\n2 0 0 0 0 0 1\n../x\n", 0,
         "DBdata/conv.conf:3: a name must not have a \"..\" component (\"../x\")"},
        {LongForm("2", "-1", "-1", "Ver3.12.00", "a.txt\nb.txt\nC:c.txt\n"), 2,
         "DBdata/conv.conf:15: a name must not hold a \":\" (\"C:c.txt\")"},
        {LongForm("1", "-1", "-1", "Ver3.12.00", "/x\n"), 0,
         "DBdata/conv.conf:13: a name must not be absolute (\"/x\")"},
    };
    for (const Case& c : cases) {
        ConvConf_t conf;
        ASSERT_EQ(Read(c.content, &conf), 1) << c.cause;
        // Drops what the reading itself noted, so that the cause compared below comes from the
        // name check.
        run_notes::Clear();
        // With index 2 the first name, a.txt, must be accepted. With index 0 the refused name is
        // itself the first, so this answer is let through and the next line checks it.
        EXPECT_TRUE(AcceptConvName(conf, 0) || c.index == 0) << c.cause;
        EXPECT_FALSE(AcceptConvName(conf, c.index)) << c.cause;
        EXPECT_EQ(run_notes::Cause(), c.cause);
    }
    run_notes::Clear();
}

TEST_F(ConvConfTest, LongFormFields) {
    ConvConf_t conf;
    // The two blanks after the 10 count as one separator, and the last name has no line end; both
    // must read like the regular forms.
    ASSERT_EQ(Read(LongForm("1", "3 5 0 2", "10  5 0 3", "Ver3.12.00", "a.tsv\n\nb\\c.tsv"), &conf),
              1);
    EXPECT_EQ(conf.mode, 1);
    EXPECT_EQ(conf.bias, -540);
    EXPECT_TRUE(conf.daylight);
    EXPECT_EQ(conf.dst_start.month, 3);
    EXPECT_EQ(conf.dst_start.week, 5);
    EXPECT_EQ(conf.dst_start.weekday, 0);
    EXPECT_EQ(conf.dst_start.hour, 2);
    EXPECT_EQ(conf.dst_end.month, 10);
    EXPECT_EQ(conf.dst_end.hour, 3);
    EXPECT_EQ(conf.export_time, 1700000000);
    EXPECT_EQ(conf.period_start, 1690000000);
    EXPECT_EQ(conf.period_end, 1695000000);
    EXPECT_EQ(conf.controller_name, u"Site A");
    EXPECT_EQ(conf.version, u"Ver3.12.00");
    EXPECT_EQ(conf.user_no, 7);
    EXPECT_EQ(conf.prefs.language, 3);
    EXPECT_EQ(conf.prefs.seventh, 1);
    EXPECT_TRUE(conf.include_flag);
    ASSERT_EQ(conf.files.size(), 3u);
    EXPECT_EQ(conf.files[0], u"a.tsv");
    EXPECT_EQ(conf.files[1], u"");
    EXPECT_EQ(conf.files[2], u"b\\c.tsv");
}

TEST_F(ConvConfTest, LastRuleLineDecidesDaylightSaving) {
    ConvConf_t conf;
    // Both rule lines set or clear the same flag and the end rule is read second, so its "-1"
    // overrules the start rule without erasing it.
    ASSERT_EQ(Read(LongForm("1", "3 5 0 2", "-1"), &conf), 1);
    EXPECT_FALSE(conf.daylight);
    EXPECT_EQ(conf.dst_start.month, 3);  // kept, but not in force

    ConvConf_t other;
    ASSERT_EQ(Read(LongForm("1", "-1", "10 5 0 3"), &other), 1);
    EXPECT_TRUE(other.daylight);
    // The "-1" left the start rule at its zeros. Month 0 is out of range, so a time-zone record
    // made from these settings would use the bias alone even though the flag is set.
    EXPECT_EQ(other.dst_start.month, 0);
    EXPECT_EQ(other.dst_end.month, 10);
}

TEST_F(ConvConfTest, IncludeFlagOnlyForOne) {
    for (const char* flag : {"2", "0", "01", " 1x", "-1", "abc"}) {
        std::string content = LongForm();
        content.replace(content.rfind("\n1\n"), 3, std::string("\n") + flag + "\n");
        ConvConf_t conf;
        ASSERT_EQ(Read(content, &conf), 1) << flag;
        // The flag is true for the number 1, not for any nonzero number: "01" and " 1x" read as 1,
        // while "2" and "-1" give false. The std::string makes == compare characters and not
        // pointers.
        EXPECT_EQ(conf.include_flag, std::string(flag) == "01" || std::string(flag) == " 1x")
            << flag;
    }
}

TEST_F(ConvConfTest, NumbersAndTexts) {
    // Mode line with blanks and text after the number; bias beyond 32 bits;
    // a UTF-8 controller name; a NUL ends a text, never a name (which is
    // then refused whole); a byte that is not UTF-8 is kept in a name (and
    // opened as U+FFFD, as everywhere else).
    std::string content = LongForm(" 2xyz");
    content.replace(content.find("-540"), 4, "-99999999999");
    // The explicit length carries the NUL into the file; built from a plain literal, the string
    // would end before it.
    content.replace(content.find("Site A"), 6, std::string("Z\xC3\xBCrich\0rest", 11));
    content += "bad\xFFname\n";
    content += std::string("sample.dat\0.x\n", 14);
    ConvConf_t conf;
    ASSERT_EQ(Read(content, &conf), 1);
    EXPECT_EQ(conf.mode, 2);
    // A number beyond 32 bits is held at the nearest limit and does not wrap round.
    EXPECT_EQ(conf.bias, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(conf.controller_name, u"Z\u00FCrich");
    ASSERT_EQ(conf.files.size(), 2u);
    // The byte 0xFF is kept as the lone surrogate 0xDC00 + 0xFF = 0xDCFF. NameBytes can turn that
    // back into the byte, whereas the ordinary conversion to UTF-8 yields U+FFFD.
    EXPECT_EQ(conf.files[0], u"bad\xDCFFname");
    EXPECT_EQ(NameBytes(conf.files[0]), "bad\xFFname");
    EXPECT_EQ(platform::Utf16ToUtf8(conf.files[0]), "bad\xEF\xBF\xBDname");
    // The whole name survives, NUL included, so that the check below can refuse it. Cut at the NUL
    // like the controller name, it would pass as sample.dat.
    EXPECT_EQ(conf.files[1], std::u16string(u"sample.dat\0.x", 13));
    run_notes::Clear();
    EXPECT_FALSE(AcceptConvName(conf, 1));
    EXPECT_EQ(run_notes::Cause(), "DBdata/conv.conf:14: a name must not hold a NUL byte (\"" +
                                      std::string("sample.dat\0.x", 13) + "\")");
}

TEST_F(ConvConfTest, PreferencesStopAtFirstMismatch) {
    struct Case {
        const char* line;
        // Values from the first mismatch on stay 0: in "-3 +4 - 5" the lone minus ends the
        // reading, so the 5 is not taken. A TAB separates values here, unlike in a daylight-saving
        // rule.
        int32_t expected[7];
    } cases[] = {
        {"1 2 3 4 5 6 7 8", {1, 2, 3, 4, 5, 6, 7}},
        {"  9\t8", {9, 8, 0, 0, 0, 0, 0}},
        {"1,2", {1, 0, 0, 0, 0, 0, 0}},
        {"x 1", {0, 0, 0, 0, 0, 0, 0}},
        {"-3 +4 - 5", {-3, 4, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ConvConf_t conf;
        ASSERT_EQ(Read(std::string("0\n") + c.line + "\nf\n", &conf), 1);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(conf.prefs[i], c.expected[i]) << c.line << " value " << i;
        }
    }
}

TEST_F(ConvConfTest, WhatTheReadingLeftOutIsNoted) {
    const struct {
        const char* what;
        std::string content;
        // The order counts: notes on single lines come first, then those on the period, the dump
        // or the bytes. In the case of mode "2x", the start reads 2026 and "0x10" reads 0, so the
        // period note follows from two misread lines. A long line is shown by its first 40
        // characters, here 8 of text and 32 blanks.
        std::vector<std::string> said;  // after the file's name
    } cases[] = {
        {"a sound file", LongForm(), {}},
        {"rules with commas",
         LongForm("1", "3,5,0,2", "10,5,0,3"),
         {":3: \"3,5,0,2\" read as 3 0 0 0", ":4: \"10,5,0,3\" read as 10 0 0 0"}},
        {"an end rule with more than four numbers",
         LongForm("1", "3 5 0 2", "10 5 0 3 1"),
         {":4: \"10 5 0 3 1\" read as 10 5 0 3"}},
        {"a rule of -1 reads no more", LongForm("1", "-1,5", "-1 5 0 2"), {}},
        {"short-form preferences with semicolons",
         "0\n2;0;0;0;0;0;1\nf\n",
         {":2: \"2;0;0;0;0;0;1\" read as 2 0 0 0 0 0 0"}},
        {"long-form preferences with an eighth value",
         "1\n0\n-1\n-1\n1\n2\n3\nSite\nVer3.12.00\n10\n2 0 0 0 0 0 1 9\n0\n",
         {":11: \"2 0 0 0 0 0 1 9\" read as 2 0 0 0 0 0 1"}},
        {"preferences separated by TABs are read in full",
         "1\n0\n-1\n-1\n1\n2\n3\nSite\nVer3.12.00\n10\n2\t0\t0\t0\t0\t0\t1\n0\n",
         {}},
        {"every single number with text after it, each at its line",
         "2x\n+1h\n-1\n-1\n1700000000 \n2026-11-01\n0x10\nSite\nVer3.12.00\ngroup1\n"
         "2 0 0 0 0 0 1\nyes\n",
         {":1: \"2x\" read as 2", ":2: \"+1h\" read as 1", ":6: \"2026-11-01\" read as 2026",
          ":7: \"0x10\" read as 0", ":10: \"group1\" read as 0", ":12: \"yes\" read as 0",
          ":6: the period's start, 2026, is after its end, 0 (line 7)",
          ": no dump named (no line after line 12): the energy-data file holds no values"}},
        {"an include flag of 1 with text after it reads 1",
         "1\n0\n-1\n-1\n1\n2\n3\nSite\nVer3.12.00\n1\n2 0 0 0 0 0 1\n1 (on)\n",
         {":12: \"1 (on)\" read as 1"}},
        {"blank and empty lines of numbers read 0 in full, times said as 1970",
         "1\n\n  \n\n\n\n\nSite\nVer3.12.00\n\n\n\t\n",
         {":5: blank, read as 0, 1970-01-01 00:00:00 UTC",
          ":6: blank, read as 0, 1970-01-01 00:00:00 UTC",
          ":7: blank, read as 0, 1970-01-01 00:00:00 UTC"}},
        {"times beyond 32 bits, either way",
         "1\n0\n-1\n-1\n-99999999999\n1793491200000\n+0002147483648\nS\nVer3.12.00\n1\n"
         "2 0 0 0 0 0 1\n0\n",
         {":5: \"-99999999999\" is beyond 32 bits, read as -2147483648, 1901-12-13 20:45:52 UTC",
          ":6: \"1793491200000\" is beyond 32 bits, read as 2147483647, 2038-01-19 03:14:07 UTC",
          ":7: \"+0002147483648\" is beyond 32 bits, read as 2147483647, 2038-01-19 03:14:07 UTC"}},
        {"the ends of the 32 bits themselves are times as meant",
         "1\n0\n-1\n-1\n-2147483648\n-0\n02147483647\nS\nVer3.12.00\n1\n2 0 0 0 0 0 1\n0\n",
         {}},
        {"a period given the wrong way round",
         "1\n0\n-1\n-1\n1\n1796083199\n1793491200\nS\nVer3.12.00\n1\n2 0 0 0 0 0 1\n0\nh\n",
         {":6: the period's start, 1796083199, is after its end, 1793491200 (line 7)"}},
        {"a copy reads no time, so none is said",
         "3\n0\n-1\n-1\n\n99999999999\n1\nS\nVer3.12.00\n1\n2 0 0 0 0 0 1\n0\nf\n",
         {}},
        {"an energy-data export with an empty name names a dump",
         "2\n0\n-1\n-1\n1\n2\n3\nS\nVer3.12.00\n1\n2 0 0 0 0 0 1\n0\n\n",
         {}},
        {"a NUL in lines of numbers and of text",
         std::string("1\0x\n0\n3 5 0 2\0\n-1\n1\n2\n3\nS\0ite\nVer3.12.00\0\n1\n"
                     "2 0 0 0 0 0 1\n0\nh\n",
                     62),
         {":1: \"1\0x\" read as 1"s, ":3: \"3 5 0 2\0\" read as 3 5 0 2"s,
          ":8: \"S\0ite\" read as \"S\""s, ":9: \"Ver3.12.00\0\" read as \"Ver3.12.00\""s}},
        {"a mode of words", "one\n2 0 0 0 0 0 1\nf\n", {":1: \"one\" read as 0"}},
        {"a name and a controller name in another code page",
         "1\n0\n-1\n-1\n1\n2\n3\nS\xe9te \xff\nVer3.12.00\n1\n2 0 0 0 0 0 1\n0\n\xe9.txt\n",
         {": 3 bytes that are not UTF-8 read as U+FFFD, the first on line 8"}},
        {"a long rule line, shown by its start",
         LongForm("1", "3 5 0 2", "10;5;0;3" + std::string(60, ' ') + "x"),
         {":4: \"10;5;0;3" + std::string(32, ' ') + "...\" read as 10 0 0 0"}},
        {"a replacement character of the text itself",
         "1\n0\n-1\n-1\n1\n2\n3\nS\xef\xbf\xbd\nVer3.12.00\n1\n2 0 0 0 0 0 1\n0\n",
         {}},
        {"both, in a file of another version",
         "1\n0\n3,5,0,2\n-1\n1\n2\n3\n\xe9\nVer3.11.00\n1\n2 0 0 0 0 0 1\n0\n",
         {":3: \"3,5,0,2\" read as 3 0 0 0",
          ": 1 byte that is not UTF-8 read as U+FFFD, the first on line 8"}},
    };
    const std::string name = (dir_ / "conv.conf").string();
    for (const auto& c : cases) {
        run_notes::Clear();
        // The answer of the read is left unchecked on purpose: the case of another version is
        // refused, yet its notes must still be there.
        ConvConf_t conf;
        (void)Read(c.content, &conf);
        std::vector<std::string> said;
        for (const std::string& line : c.said) {
            said.push_back(name + line);
        }
        // Compares the full lists, so a case with nothing in said fails on any note.
        EXPECT_EQ(run_notes::LeftOut(), said) << c.what;
    }
    run_notes::Clear();
}

TEST(ParseDstRuleTest, Forms) {
    struct Case {
        const char16_t* line;
        bool flag;
        ConvDstRule_t rule;
        bool read_whole;  // every character part of a number taken
    } cases[] = {
        {u"-1", false, {9, 9, 9, 9}, true},
        {u"-1 3 5 0", false, {9, 9, 9, 9}, true},
        {u"-1,5,0,2", false, {9, 9, 9, 9}, true},
        {u"  3   2 0  1 ", true, {3, 2, 0, 1}, true},
        {u"3 2", true, {3, 2, 0, 0}, true},  // missing numbers read 0, unsaid
        {u"", true, {0, 0, 0, 0}, true},
        {u"3 5 0 2\r", true, {3, 5, 0, 2}, true},
        {u"x", true, {0, 0, 0, 0}, false},
        {u"4 1 6 23 99", true, {4, 1, 6, 23}, false},
        {u"3,5,0,2", true, {3, 0, 0, 0}, false},
        {u"3 5 0 2h", true, {3, 5, 0, 2}, false},
        {u"3\t5\t0\t2", true, {3, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a parser that leaves the flag untouched
        // fails.
        bool flag = !c.flag;
        // The nines tell an untouched rule from a written one: "-1" must leave them, while "3 2"
        // must replace the last two with 0.
        ConvDstRule_t r{9, 9, 9, 9};
        EXPECT_EQ(ParseDstRule(c.line, &flag, &r.month, &r.week, &r.weekday, &r.hour),
                  c.read_whole);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(r.month, c.rule.month);
        EXPECT_EQ(r.week, c.rule.week);
        EXPECT_EQ(r.weekday, c.rule.weekday);
        EXPECT_EQ(r.hour, c.rule.hour);
    }
}

TEST(MakeTimeZoneInfoTest, FromTheSettingsRecord) {
    ConvConf_t record;
    ConvConf_t* conf = &record;
    EXPECT_EQ(conf->mode, 0);
    EXPECT_EQ(conf->prefs.language, 0);  // a new record holds 0 in every number

    platform::TimeZoneInfo utc = MakeTimeZoneInfo(record);
    EXPECT_EQ(utc.bias, 0);
    EXPECT_EQ(utc.daylight_bias, 0);

    conf->bias = 300;
    conf->daylight = true;
    conf->dst_start = {3, 2, 0, 2};
    conf->dst_end = {11, 1, 0, 2};
    platform::TimeZoneInfo info = MakeTimeZoneInfo(record);
    EXPECT_EQ(info.bias, 300);
    EXPECT_EQ(info.standard_bias, 0);
    // UTC is local time plus bias, so 300 puts local time five hours behind UTC; during daylight
    // saving 300 - 60 = 240 makes it four.
    EXPECT_EQ(info.daylight_bias, -60);
    // Year 0 marks a rule that returns every year. The day field then holds the week of the month
    // and not a date: 2 with weekday 0 in month 3 is the second Sunday of March.
    EXPECT_EQ(info.daylight_date.year, 0);
    EXPECT_EQ(info.daylight_date.month, 3);
    EXPECT_EQ(info.daylight_date.day, 2);
    EXPECT_EQ(info.daylight_date.day_of_week, 0);
    EXPECT_EQ(info.daylight_date.hour, 2);
    EXPECT_EQ(info.standard_date.month, 11);
    EXPECT_EQ(info.standard_date.day, 1);
    EXPECT_EQ(info.standard_date.minute, 0);

    EXPECT_TRUE(platform::ZoneHasDaylightRules(info));

    // Out of range (values that would wrap into range in 16 bits among them):
    // the record keeps its bias all year.
    for (ConvDstRule_t bad :
         {ConvDstRule_t{65537, 2, 0, 2}, ConvDstRule_t{0, 2, 0, 2}, ConvDstRule_t{3, 6, 0, 2},
          ConvDstRule_t{3, 2, 7, 2}, ConvDstRule_t{3, 2, 0, 24}, ConvDstRule_t{3, 2, -65536, 2},
          ConvDstRule_t{3, 65537, 0, 2}, ConvDstRule_t{3, 2, 0, -1}}) {
        // Cut to 16 bits, month 65537 would become 1 and weekday -65536 would become 0, both in
        // range. The check therefore has to come before the values are narrowed.
        conf->dst_start = bad;
        platform::TimeZoneInfo none = MakeTimeZoneInfo(record);
        EXPECT_EQ(none.bias, 300);
        EXPECT_FALSE(platform::ZoneHasDaylightRules(none))
            << bad.month << " " << bad.week << " " << bad.weekday << " " << bad.hour;
    }
    conf->daylight = false;
    // Puts a valid rule back, as the loop left its last bad one here; the month of 0 below then
    // comes from the cleared flag alone.
    conf->dst_start = {3, 2, 0, 2};
    EXPECT_EQ(MakeTimeZoneInfo(record).daylight_date.month, 0);
}

}  // namespace
