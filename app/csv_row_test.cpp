/*
 * Checks the CSV row writers from two sides: rows of cells sent through an export stream and read
 * back from disk as raw bytes, and rows made directly as bytes in a string. The expected bytes
 * come from literal tables, from the language's own converter, or from the cell-row path, which is
 * the reference for the byte-row path. The stream tests share a fixture that gives each test its
 * own working directory, because they open out.csv by a relative name. The tests without the
 * fixture touch no files.
 */
#include "app/csv_row.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/codepage.h"
#include "foundation/files/codepage_index.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The working directory belongs to the whole process, so tests of this fixture cannot run side by
// side on threads of one process.
class CsvRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        // The process number and the test's name keep test programs that run at the same time out
        // of each other's directory.
        dir_ = ScratchBase() / ("csv_row_" + std::to_string(::getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers come round again, so a directory left by an earlier run could otherwise
        // bring in an old out.csv.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The scratch directory is left before it is removed; otherwise the next test would start
        // in a directory that no longer exists.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

    // Writes the rows through an export stream and returns the file's bytes.
    std::string Write(const std::vector<std::vector<std::u16string>>& rows, UserPrefs_t prefs) {
        CUtlLFSExport out(0);
        EXPECT_EQ(out.Open("out.csv", "w"), 0);
        CsvRow row;
        for (const auto& cells : rows) {
            // One row object serves all rows, so it is emptied first; the cells of the row before
            // would otherwise be written again.
            row.SetSize(0);
            for (const std::u16string& c : cells) {
                row.Add(CBasicStr<char16_t>(c.c_str()));
            }
            EXPECT_TRUE(WriteCsvRow(out, row, prefs));
        }
        EXPECT_EQ(out.Close(), 0);
        // Read after Close, when the file is complete, and in binary mode, so that CR LF reaches
        // the comparison untranslated.
        std::ifstream in("out.csv", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static UserPrefs_t Prefs(int32_t language, int32_t separator) {
        UserPrefs_t p;
        p.language = language;
        p.csv_separator = separator;
        return p;
    }

    fs::path old_, dir_;
};

TEST_F(CsvRowTest, JoinsCellsWithTheSeparatorAndEndsWithCrLf) {
    // A row without cells is still a line end, and three empty cells give two separators.
    // Preferences 2 and -1 show that values other than 1 fall back to the comma.
    const struct {
        std::vector<std::u16string> cells;
        int32_t separator;
        std::string expected;
    } cases[] = {
        {{}, 0, "\r\n"},
        {{}, 1, "\r\n"},
        {{u"one"}, 0, "one\r\n"},
        {{u"", u"", u""}, 0, ",,\r\n"},
        {{u"a", u"b"}, 1, "a;b\r\n"},
        {{u"a", u"b"}, 2, "a,b\r\n"},
        {{u"a", u"b"}, -1, "a,b\r\n"},
        // Cells are never quoted or escaped.
        {{u"x,y", u"\"q\"", u"l\r\nm"}, 0, "x,y,\"q\",l\r\nm\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write({c.cells}, Prefs(2, c.separator)), c.expected);
    }
}

TEST_F(CsvRowTest, ConvertsByLanguage) {
    // The euro sign is the single byte 0x80 in languages 1 and 2 but two bytes in language 7.
    // Languages 8, 9, 12 and -1 have no code page of their own and fall back to Windows-1252.
    const struct {
        int32_t language;
        std::u16string cell;
        std::string expected;
    } cases[] = {
        {2, u"\u20ac", "\x80"},      // Windows-1252
        {1, u"\u20ac", "\x80"},      // GB
        {7, u"\u20ac", "\xa2\xe6"},  // KSC
        {0, u"\u20ac", "?"},         // Shift-JIS lacks the euro sign
        {2, u"\u3042", "?"},         // a Japanese character in an English file
        {0, u"\u3042", "\x82\xa0"}, {7, u"\uac00", "\xb0\xa1"},  // Hangul in code page 949
        {8, u"\u00e9", "\xe9"},     {9, u"\u00e9", "\xe9"},
        {12, u"\u00e9", "\xe9"},    {-1, u"\u00e9", "\xe9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write({{c.cell}}, Prefs(c.language, 0)), c.expected + "\r\n") << c.language;
    }
}

// The rows' bytes are those of the language's own converter (Shift-JIS,
// GB, KSC or Windows-1252) over characters of the whole 16-bit range, on
// both the cell-row and the byte-row path, for every language.
TEST(CsvRowCodePageTest, EveryLanguageWritesTheBytesOfItsConverter) {
    std::u16string text;
    // Steps of 7 give 9358 sample units, surrogate halves among them. Starting at 0x20 leaves out
    // the zero unit, which would end the text early when the cell is built from c_str().
    for (uint32_t unit = 0x20; unit <= 0xFFFF; unit += 7) {
        text.push_back(static_cast<char16_t>(unit));
    }
    const CBasicStr<char16_t> cell(text.c_str());
    using Converter = CBasicStr<char> (*)(const CBasicStr<char16_t>&);
    // The range takes in 0, 1 and 7 with their own code pages, and values on both sides of them
    // that must use Windows-1252.
    for (int32_t language = -2; language <= 12; ++language) {
        const Converter convert = language == 0   ? &WideToSJIS
                                  : language == 1 ? &WideToGB
                                  : language == 7 ? &WideToKSC
                                                  : &WideToLatin1;
        const CBasicStr<char> named = convert(cell);
        const std::string want(named.GetString(), static_cast<size_t>(named.GetLength()));
        UserPrefs_t prefs;
        prefs.language = language;
        CsvRow row;
        row.Add(cell);
        std::string got;
        ASSERT_TRUE(AppendCsvRow(row, prefs, &got));
        // Compared inside EXPECT_TRUE, so a failure prints the language and not thousands of
        // converted bytes.
        EXPECT_TRUE(got == want + "\r\n") << "language " << language;
        EXPECT_TRUE(CsvByteRow(prefs).BytesOf(cell) == want) << "language " << language;
    }
}

TEST_F(CsvRowTest, LongRowsLeaveTheStackBuffer) {
    // The finished line has 5000 + 1 + 5000 + 2 = 10,003 bytes.
    const std::u16string big(5000, u'z');
    const std::string got = Write({{big, big}}, Prefs(2, 1));
    EXPECT_EQ(got, std::string(5000, 'z') + ";" + std::string(5000, 'z') + "\r\n");
}

TEST_F(CsvRowTest, StreamWithoutFileGivesFalse) {
    // Open is not called on this stream, so the write has nowhere to go and must report it.
    CUtlLFSExport out(0);
    CsvRow row;
    row.Add(CBasicStr<char16_t>(u"a"));
    EXPECT_FALSE(WriteCsvRow(out, row, Prefs(2, 0)));
}

TEST_F(CsvRowTest, ShortWriteGivesFalse) {
    // A file-size limit makes the stream take fewer bytes than offered.
    ASSERT_TRUE(LimitFileSizes(1000));
    CUtlLFSExport out(0);
    ASSERT_EQ(out.Open("out.csv", "w"), 0);
    CsvRow row;
    // The line comes to 200,002 bytes with its CR LF, far more than the limit lets through.
    row.Add(CBasicStr<char16_t>(std::u16string(200000, u'a').c_str()));
    const bool ok = WriteCsvRow(out, row, Prefs(2, 0));
    const int32_t closed = out.Close();
    // Lifted before the checks, so that a failing check cannot leave the limit on for the tests
    // that follow.
    LiftFileSizeLimit();
    // The shortage may show in the write itself or only when the stream is closed, so a failure of
    // either one is enough.
    EXPECT_FALSE(ok && closed == 0);
    EXPECT_FALSE(fs::exists("out.csv"));
}

TEST(CsvByteRowTest, NumberCharactersAndSeparatorsAreTheirOwnBytesInEveryCodePage) {
    // The byte rows write numbers, separators and CR LF as ASCII without
    // converting them.
    for (const CodePage page :
         {CodePage::kShiftJis, CodePage::kGb, CodePage::kKsc, CodePage::kWindows1252}) {
        for (const char ch : std::string("0123456789-.,;\r\n")) {
            // The whole 16-bit value is compared, so a character that became a two-byte code would
            // fail too.
            EXPECT_EQ(CodePageIndexOf(page).BytesOf(static_cast<char16_t>(ch)),
                      static_cast<uint16_t>(ch))
                << static_cast<int>(page) << " " << ch;
        }
    }
}

TEST(CsvByteRowTest, CellsGiveTheBytesOfTheCellRow) {
    // Converted texts, ASCII cells written in place and a row beyond the
    // text's first room, each appended after what the text holds: alone in
    // a text opened for it, and row after row in a text open for all of
    // them, grown many times as they are written.
    const std::u16string cases[][3] = {
        {u"17/12/2026", u"\u5348\u5f8c01:00", u"12.50"},
        {u"", u"", u""},
        {u"\u2015\u2015", u"\u20ac", u"-0,5"},
        {std::u16string(3000, u'x'), u"\uac00", std::u16string(2000, u'9')},
    };
    // The first two cells are converted, while the third is copied unit by unit into the row,
    // which is right only for ASCII text. The place CellRoom returns must be filled and committed
    // before more room is asked for, as the text may then grow and move.
    const auto make_row = [](CsvByteRow& bytes, const CsvRow& row, const std::u16string& ascii) {
        bytes.Begin();
        bytes.Add(bytes.BytesOf(row[0]));
        bytes.Add(bytes.BytesOf(row[1]));
        char* cell = bytes.CellRoom(ascii.size());
        std::copy(ascii.begin(), ascii.end(), cell);
        bytes.Commit(ascii.size());
        return bytes.End();
    };
    // Language 2 stands for those that use Windows-1252.
    for (const int32_t language : {0, 1, 7, 2}) {
        for (const int32_t separator : {0, 1}) {
            UserPrefs_t prefs;
            prefs.language = language;
            prefs.csv_separator = separator;
            CsvByteRow bytes(prefs);
            // This maker stays open for all 40 x 4 = 160 rows, while the other is opened afresh
            // for each row.
            CsvByteRow many(prefs);
            std::string all = "before";
            std::string all_want = "before";
            many.Open(&all);
            for (int round = 0; round < 40; ++round) {
                for (const auto& cells : cases) {
                    CsvRow row;
                    for (const std::u16string& cell : cells) {
                        row.Add(CBasicStr<char16_t>(cell.c_str()));
                    }
                    std::string want;
                    ASSERT_TRUE(AppendCsvRow(row, prefs, &want));
                    all_want += want;
                    ASSERT_TRUE(make_row(many, row, cells[2]));

                    std::string got = "before";
                    {
                        // The inner scope closes the text before it is compared: until Close cuts
                        // it to the last row ended, the string also holds spare room.
                        const CsvRowsInto<CsvByteRow> open(bytes, &got);
                        ASSERT_TRUE(make_row(bytes, row, cells[2]));
                    }
                    EXPECT_EQ(got, "before" + want) << language << " " << separator;
                }
            }
            // Only now does the string end with its last row, so the comparison has to come after
            // this call.
            many.Close();
            EXPECT_EQ(all, all_want) << language << " " << separator;
        }
    }
}

}  // namespace
