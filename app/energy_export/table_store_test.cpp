/*
 * Feeds tab-separated dump lines to a CEnergyTableStore and checks the rows it gives back by key,
 * along with the counts it keeps for each dump. Bytes go in through AddDumpBytes or LoadFile, and
 * QueryRowTexts flattens a result to "time:v1|v2" texts that can be compared as a vector. Values
 * are given out by the first query of a key only, so a test that needs them takes them from that
 * one query. Tallies come back in the order the dumps were added, and counts that depend on values
 * or stamps grow only for keys that were queried.
 */
#include "app/energy_export/table_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/energy_export/table_store_test_rows.h"
#include "foundation/time/stamp_reader.h"
#include "platform/host_file.h"
#include "tests/support/scratch_dir.h"

namespace {

// The decimal text of the time the reader makes of a stamp, which is how QueryRowTexts prints
// row.time. Expected rows thus follow the reader and hold no time numbers of their own.
std::string T(const char* stamp) {
    return std::to_string(CTimeStampReader().Read(stamp));
}

using Rows_t = std::vector<std::string>;

TEST(TableStore, LinesAreFiledByTheirLeadingNumber) {
    CEnergyTableStore store;
    AddDumpBytes(store,
                 "1024\t20261217093000\t12.5\ttrue\n"
                 "no tab on this line\n"
                 "\n\n"
                 "abc\t20261217100000\t1\n"     // letters: key 0
                 "  -5\t20261217110000\t2\r\n"  // leading blanks and a sign; the CR stays
                 "7\t20261217120000\t3\t\t4\n"  // a run of TABs is one separator
                 "7\t\t\t\n"                    // a row text without any piece
                 "8");                          // last line without LF, without TAB
    EXPECT_EQ(QueryRowTexts(store, 1024), Rows_t({T("20261217093000") + ":12.5|true"}));
    EXPECT_EQ(QueryRowTexts(store, 0), Rows_t({T("20261217100000") + ":1"}));
    // Only the LF ends a line, so the CR before it stays as the last byte of the value.
    EXPECT_EQ(QueryRowTexts(store, -5), Rows_t({T("20261217110000") + ":2\r"}));
    EXPECT_EQ(QueryRowTexts(store, 7), Rows_t({T("20261217120000") + ":3|4"}));
    // The line "8" has no TAB, so it gives key 8 no row although the number itself can be read.
    EXPECT_EQ(store.GetRowCount(8), 0u);
    EXPECT_TRUE(QueryRowTexts(store, 8).empty());
    EXPECT_TRUE(QueryRowTexts(store, 99).empty());
}

TEST(TableStore, RowsComeOrderedByTimeAndTheFirstOfATimeWins) {
    CEnergyTableStore store;
    // Already out of time order within one dump, so the order must come from the store and not
    // from the order of the lines.
    AddDumpBytes(store, "7\t20261217120000\tfirst\n7\t20261217100000\tearly\n");
    AddDumpBytes(store, "7\t20261217120000\tsecond\n7\t20261217110000\tmiddle\n");
    // 12:00 is in both dumps. The row filed first keeps its place and "second" is dropped, which
    // leaves three rows out of four lines.
    EXPECT_EQ(QueryRowTexts(store, 7),
              Rows_t({T("20261217100000") + ":early", T("20261217110000") + ":middle",
                      T("20261217120000") + ":first"}));
}

TEST(TableStore, AKeyIsFoundInEachDumpWhateverItsPlaceAmongTheDumpsKeys) {
    // Dumps of keys side by side, with gaps, from a negative key, and one
    // without the key: its place from the first key names another key, or
    // none, in all but the first.
    CEnergyTableStore store;
    AddDumpBytes(store, "1\t20261217010000\ta\n2\t20261217010000\ta\n5\t20261217010000\ta\n");
    AddDumpBytes(store, "2\t20261217020000\tb\n5\t20261217020000\tb\n9\t20261217020000\tb\n");
    AddDumpBytes(store, "-3\t20261217030000\tc\n5\t20261217030000\tc\n");
    AddDumpBytes(store, "1\t20261217040000\td\n3\t20261217040000\td\n4\t20261217040000\td\n");
    // Keys without a gap: 5 - 3 = 2 is the very place of key 5 here, so counting from the first
    // key happens to be right.
    AddDumpBytes(store, "3\t20261217050000\te\n4\t20261217050000\te\n5\t20261217050000\te\n");
    EXPECT_EQ(QueryRowTexts(store, 5),
              Rows_t({T("20261217010000") + ":a", T("20261217020000") + ":b",
                      T("20261217030000") + ":c", T("20261217050000") + ":e"}));
    EXPECT_EQ(QueryRowTexts(store, 9), Rows_t({T("20261217020000") + ":b"}));
    EXPECT_EQ(QueryRowTexts(store, -3), Rows_t({T("20261217030000") + ":c"}));
    // In the dump with keys 1, 3 and 4, key 3 is at place 1, while 3 - 1 = 2 would name key 4. Its
    // row must still be the one with "d".
    EXPECT_EQ(QueryRowTexts(store, 3),
              Rows_t({T("20261217040000") + ":d", T("20261217050000") + ":e"}));
    // Key 6 falls into the gap between 5 and 9 of the second dump, and a neighbour's rows must not
    // be given for it.
    EXPECT_TRUE(QueryRowTexts(store, 6).empty());
}

TEST(TableStore, ASecondQueryOfAKeyFindsTimesWithoutValues) {
    CEnergyTableStore store;
    AddDumpBytes(store, "3\t20261217120000\t5\t6\n3\t20261217130000\t7\n");
    // This first query uses up the values; only the number of rows is looked at here.
    EXPECT_EQ(QueryRowTexts(store, 3).size(), 2u);
    // The rows are still there with their times, but with a value count of 0, so each text ends at
    // its colon.
    EXPECT_EQ(QueryRowTexts(store, 3),
              Rows_t({T("20261217120000") + ":", T("20261217130000") + ":"}));
}

TEST(TableStore, RowTextsOfEveryLengthAreKeptWhole) {
    // Texts around the length that takes a longer mark in the store, out of
    // key order, so that the store gathers them anew.
    CEnergyTableStore store;
    std::string bytes;
    std::vector<std::string> values;
    // The stamp and its TAB put 15 bytes before the value, so the values of 239 to 242 bytes make
    // row texts of 254 to 257 bytes, on both sides of what one byte can count.
    for (const size_t length : {1, 230, 239, 240, 241, 242, 300, 5000}) {
        // The size is read before the value is added, so each value is a run of its own letter,
        // from 'a' to 'h', and a mix-up of two rows would show.
        values.push_back(std::string(length, static_cast<char>('a' + values.size())));
        // Here the value is already added, so the hours run from 11 to 18, one for each length.
        // The line of key 4 after each one breaks up the run of key 9.
        bytes += "9\t20261217" + std::to_string(10 + values.size()) + "0000\t" + values.back() +
                 "\n4\t20261217120000\t4\n";
    }
    AddDumpBytes(store, bytes);
    Rows_t expected;
    for (size_t i = 0; i < values.size(); ++i) {
        // Hour 11 + i matches the hour written above, where the size was already one more than the
        // index.
        expected.push_back(T(("20261217" + std::to_string(11 + i) + "0000").c_str()) + ":" +
                           values[i]);
    }
    EXPECT_EQ(QueryRowTexts(store, 9), expected);
    // All eight lines of key 4 have the same time, so they come down to one row.
    EXPECT_EQ(QueryRowTexts(store, 4).size(), 1u);
    EXPECT_EQ(QueryRowTexts(store, 9).size(), values.size());  // stepped over whole again
}

TEST(TableStore, ANulByteEndsTheTextOfItsLineOnly) {
    CEnergyTableStore store;
    // The literal holds zero bytes of its own, so its length has to come from sizeof, less the
    // zero the compiler adds at the end. A string made from the bare pointer would stop after "4",
    // TAB and "2026".
    static const char kBytes[] = "4\t2026\0\t9\n4\t20261217130000\t7\n5\0\t20261217130000\t1\n";
    AddDumpBytes(store, std::string(kBytes, sizeof kBytes - 1));
    // The first line is cut after "2026": its stamp is kept, its 9 is lost, and the row has no
    // values. The next line is read as usual.
    EXPECT_EQ(QueryRowTexts(store, 4), Rows_t({T("2026") + ":", T("20261217130000") + ":7"}));
    // Here the zero byte comes before the TAB, so the line ends without one and gives no row.
    EXPECT_TRUE(QueryRowTexts(store, 5).empty());
}

// Runs each dump through two queries of key 7 and compares its tally. Blank lines are not counted:
// "sound lines" has three LFs but two lines. A zero byte after the TAB only cuts the values short,
// so that line counts under wrong values and not as "not text". In the UTF-16 case the zero byte
// left after the LF is a second line that is not text.
TEST(TableStore, EachDumpCountsItsLinesThatGaveNoRowByReason) {
    // Key 7 is asked for with two values, key 9 not at all.
    const struct {
        const char* what;
        std::string bytes;
        EnergyDumpTally expected;  // lines, without TAB, not text, stamp, values
        const char* binary_kind;
    } cases[] = {
        {"sound lines", "7\t20261217120000\t1\t2\n\n7\t20261217130000\t3\t4\n", {2}, nullptr},
        {"blanks for TABs, and a last line without LF",
         "7 20261217120000 1 2\n7\t20261217130000\t3\t4\n7",
         {3, 2},
         nullptr},
        {"a NUL byte before the first TAB, one after it",
         std::string("7\0\t20261217120000\t1\t2\n7\t20261217130000\t3\0\t4\n", 44),
         {2, 0, 1, 0, 1},
         nullptr},
        {"nothing but TABs after the first", "7\t\t\n7\t\n", {2, 0, 0, 2}, nullptr},
        {"one value, three values, and a key nobody asked for",
         "7\t20261217120000\t1\n7\t20261217130000\t1\t2\t3\n9\t20261217120000\t1\n",
         {3, 0, 0, 0, 2},
         nullptr},
        {"a gzip file",
         std::string("\x1f\x8b\x08\x00\x00\n\x93\t\x01\n", 10),
         {2, 0, 1},
         "a gzip file"},
        {"UTF-16 text",
         std::string("\xff\xfe"
                     "7\0\t\0"
                     "1\0\n\0",
                     10),
         {2, 0, 2},
         "UTF-16 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEnergyTableStore store;
        AddDumpBytes(store, c.bytes);
        // One value where two are asked for, so this dump's tally must show one line and one wrong
        // count whatever the case's own dump holds.
        AddDumpBytes(store, "7\t20261217140000\t5\n");  // a second dump keeps its own count
        CTableQueryResult result;
        store.Query(7, &result, 2);
        store.Query(7, &result, 2);  // a second query counts nothing again
        const std::vector<EnergyDumpTally> tallies = store.Tallies();
        // Asserted, as the lines below index both tallies.
        ASSERT_EQ(tallies.size(), 2u);
        const EnergyDumpTally& got = tallies[0];
        EXPECT_EQ(got.lines, c.expected.lines);
        EXPECT_EQ(got.without_tab, c.expected.without_tab);
        EXPECT_EQ(got.not_text, c.expected.not_text);
        EXPECT_EQ(got.without_stamp, c.expected.without_stamp);
        EXPECT_EQ(got.wrong_values, c.expected.wrong_values);
        EXPECT_EQ(got.NoRow(), c.expected.without_tab + c.expected.not_text +
                                   c.expected.without_stamp + c.expected.wrong_values);
        // A missing kind is compared as an empty text, so that no null pointer reaches the
        // comparison.
        EXPECT_STREQ(got.binary_kind == nullptr ? "" : got.binary_kind,
                     c.binary_kind == nullptr ? "" : c.binary_kind);
        EXPECT_EQ(tallies[1].lines, 1u);
        EXPECT_EQ(tallies[1].wrong_values, 1u);
    }
}

TEST(TableStore, DecimalCommasCountInTheDumpOfTheirRow) {
    CEnergyTableStore store;
    AddDumpBytes(store, "7\t20261217120000\t1,5\n");
    AddDumpBytes(store, "7\t20261217130000\t2,5\n");
    CTableQueryResult result;
    store.Query(7, &result, 1);
    ASSERT_EQ(result.GetSize(), 2);
    // Row 1 is the one of 13:00, which came from the second dump, so its three commas must show up
    // in tallies[1].
    store.CountValuesNotInFull(7, result.GetValue(result.GetRow(1), 0), {3, 0});
    // This text was not given out by the store, so neither of its fives may appear in the totals
    // below.
    store.CountValuesNotInFull(7, "a text of no dump", {5, 5});
    store.CountValuesNotInFull(7, result.GetValue(result.GetRow(0), 0), {0, 2});
    // Adds to the count before it: 2 + 1 = 3 values in part for the first dump, while key 7 is
    // listed once.
    store.CountValuesNotInFull(7, result.GetValue(result.GetRow(0), 0), {0, 1});
    const std::vector<EnergyDumpTally> tallies = store.Tallies();
    EXPECT_EQ(tallies[0].decimal_commas, 0u);
    EXPECT_EQ(tallies[1].decimal_commas, 3u);
    EXPECT_EQ(tallies[0].values_in_part, 3u);
    EXPECT_EQ(tallies[0].value_in_part_keys, std::vector<int32_t>({7}));
    EXPECT_EQ(tallies[1].values_in_part, 0u);
    EXPECT_TRUE(tallies[1].value_in_part_keys.empty());
}

TEST(TableStore, StampsNotWrittenAsFourteenDigitsCountInTheirDump) {
    // Key 7 is asked for with one value, key 8 with one, key 9 not at all;
    // the rows are split as before.
    CEnergyTableStore store;
    AddDumpBytes(store,
                 "7\t2026-11-12 00:00:00\t1\n7\t20261112010000\t2\n8\t\"20261112000000\"\t3\n"
                 "8\t2026/11/12 01:00:00\t4\n9\t2026-11-12\t5\n7\t20261112020000x\t6\n"
                 "7\t20261112030000\n");
    AddDumpBytes(store, "7\t20261113000000\t1\n");
    CTableQueryResult result;
    store.Query(7, &result, 1);
    // Four rows come from the first dump and one from the second; an odd stamp does not cost a
    // line its row.
    EXPECT_EQ(result.GetSize(), 5);  // the row without a value among them
    store.Query(8, &result, 1);
    store.Query(8, &result, 1);  // a second query counts nothing again
    const std::vector<EnergyDumpTally> tallies = store.Tallies();
    // Two of key 7, with dashes and with a trailing x, and two of key 8, in quotes and with
    // slashes.
    EXPECT_EQ(tallies[0].odd_stamps, 4u);  // not the key nobody asked for
    std::vector<int32_t> keys = tallies[0].odd_stamp_keys;
    // The test asks which keys are listed, not in what order, so they are sorted before the
    // comparison.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, std::vector<int32_t>({7, 8}));
    EXPECT_EQ(tallies[1].odd_stamps, 0u);
}

// ReleaseTexts drops keys and rows but must keep what Tallies and AnyQueried report, so the
// tallies are taken once before and once after it and compared.
TEST(TableStore, FreedTextsLeaveTheTalliesAsTheyWere) {
    CEnergyTableStore store;
    AddDumpBytes(store, "7\t20261217120000\t1\t2\n7\t20261217130000\t3\nno tab\n");
    AddDumpBytes(store, "9\t20261217120000\t1\n");  // of no key asked for
    CTableQueryResult result;
    store.Query(7, &result, 2);
    const std::vector<EnergyDumpTally> before = store.Tallies();
    store.ReleaseTexts();
    const std::vector<EnergyDumpTally> after = store.Tallies();
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].lines, before[i].lines);
        EXPECT_EQ(after[i].without_tab, before[i].without_tab);
        EXPECT_EQ(after[i].wrong_values, before[i].wrong_values);
        EXPECT_EQ(after[i].of_queried_point, before[i].of_queried_point);
    }
    EXPECT_EQ(after[0].wrong_values, 1u);
    EXPECT_TRUE(after[0].of_queried_point);
    EXPECT_FALSE(after[1].of_queried_point);
    EXPECT_TRUE(store.AnyQueried());
    // After the release the key is unknown to the store, so not even the times come back.
    EXPECT_TRUE(QueryRowTexts(store, 7).empty());
    EXPECT_EQ(store.GetKeyCount(), 0u);
}

// Blank lines count towards the line number. A comma counts only after the line's first TAB and
// with a digit behind it: "7,5 no tab" and "2,x" are passed over, while ",5" is found although no
// digit stands before it and no LF ends its line.
TEST(TableStore, TheFirstLineWithADecimalCommaIsCountedAsAnEditorCounts) {
    ScratchDir dir;
    const struct {
        std::string bytes;
        int64_t line;
    } cases[] = {
        {"7\t20261217120000\t1.5\n\n7\t20261217130000\t2,5\t3,5\n7\t1,5\n", 3},
        {"7,5 no tab\n7\t20261217120000\t2,x\n7\t20261217130000\t,5", 3},
        {"7\t20261217120000\t1.5\n", 0},
    };
    for (const auto& c : cases) {
        dir.Write("dump.txt", c.bytes);
        EXPECT_EQ(FirstDecimalCommaLine(platform::Utf8ToUtf16((dir / "dump.txt").string())), c.line)
            << c.bytes;
    }
    // A file that cannot be opened gives 0, the same as a file without a decimal comma.
    EXPECT_EQ(FirstDecimalCommaLine(platform::Utf8ToUtf16((dir / "none.txt").string())), 0);
}

TEST(TableStore, KeysQueriedOnSeveralThreadsAtOnceGiveTheirValuesToOneQueryEach) {
    // Two dumps of 40 keys, each key's rows out of time order, the second
    // dump repeating the times of the first at even hours; eight threads
    // query every key, each in its own order, for one value a row: each
    // row of two is counted once in its dump's tally, by the one query that
    // split it.
    constexpr int32_t kKeys = 40;
    constexpr int kThreads = 8;
    auto bytes = [](int part) {
        std::string text;
        for (int hour = 23; hour >= 0; --hour) {
            for (int32_t key = 0; key < kKeys; ++key) {
                char line[64];
                // Even hours fall on day 10 in both dumps and odd hours on day 10 + part. Each key
                // thus has 24 shared or first-dump times and 12 more from the second dump.
                const int day = 10 + (hour % 2 == 0 ? 0 : part);
                std::snprintf(line, sizeof line, "%d\t202612%02d%02d%02d00\t%d\t%d\n", key, day,
                              hour, key % 60, key, hour + part);
                text += line;
            }
        }
        return text;
    };
    CEnergyTableStore expected;
    CEnergyTableStore shared;
    for (int part = 0; part < 2; ++part) {
        AddDumpBytes(expected, bytes(part));
        AddDumpBytes(shared, bytes(part));
    }
    // Sized before the threads start. Each thread writes only its own 40 slots, from t * kKeys on,
    // so the vector needs no lock.
    std::vector<std::vector<std::string>> got(kThreads * kKeys);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            for (int32_t i = 0; i < kKeys; ++i) {
                // 7 and 40 have no common factor, so 40 steps of 7 visit every key once. t * 13
                // shifts the start: thread 1 begins with keys 13, 20, 27.
                const int32_t key = (i * 7 + t * 13) % kKeys;
                got[static_cast<size_t>(t * kKeys + key)] = QueryRowTexts(shared, key, 1);
            }
        });
    }
    for (std::thread& thread : threads) {
        // All threads must have ended before the tallies and the slots are read.
        thread.join();
    }
    for (const EnergyDumpTally& tally : shared.Tallies()) {
        // 24 rows for each of 40 keys is 960 in each dump. The second dump's twelve rows per key
        // that lose to an equal time are counted too.
        EXPECT_EQ(tally.wrong_values, 24u * kKeys);
    }
    for (int32_t key = 0; key < kKeys; ++key) {
        const Rows_t rows = QueryRowTexts(expected, key);
        // 24 times of the first dump and the 12 odd hours of the second.
        ASSERT_EQ(rows.size(), 36u);
        Rows_t times_only;
        for (const std::string& row : rows) {
            // Keeps the text up to and including the colon, which is how a row without values is
            // printed.
            times_only.push_back(row.substr(0, row.find(':') + 1));
        }
        int with_values = 0;
        for (int t = 0; t < kThreads; ++t) {
            const Rows_t& query = got[static_cast<size_t>(t * kKeys + key)];
            // One query has to get the values of all 36 rows; values shared out between two
            // threads would match neither form.
            if (query == rows) {
                ++with_values;
            } else {
                EXPECT_EQ(query, times_only) << "key " << key;
            }
        }
        EXPECT_EQ(with_values, 1) << "key " << key;
    }
}

// Gives each test a folder of its own under a random name, so that runs side by side do not meet,
// and removes it with its files afterwards.
class TableStoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ScratchBase() / ("table_store_test_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::u16string Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps each LF a single byte on Windows. The stream is a temporary, so the
        // file is closed when the statement ends and can be loaded right away.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    std::u16string Path(const std::string& name) {
        return platform::Utf8ToUtf16((dir_ / name).string());
    }

    std::filesystem::path dir_;
};

TEST_F(TableStoreFiles, FilesAreReadWholeAndMissingOrFolderNamesFail) {
    CEnergyTableStore store;
    EXPECT_TRUE(store.LoadFile(Write("a.txt", "1\t20261217093000\t2\n")));
    // An empty file is a successful load that adds no key, which is why the key count below is 1.
    EXPECT_TRUE(store.LoadFile(Write("empty.txt", "")));
    EXPECT_FALSE(store.LoadFile(Path("missing.txt")));
    EXPECT_FALSE(store.LoadFile(Path("")));  // the folder itself
    EXPECT_EQ(store.GetKeyCount(), 1u);
    EXPECT_EQ(QueryRowTexts(store, 1), Rows_t({T("20261217093000") + ":2"}));
}

}  // namespace
