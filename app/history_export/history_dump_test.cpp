#include "app/history_export/history_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/time_stamp.h"
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

// A dump line of the given fields joined by TABs.
std::string Line(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        line += (i > 0 ? "\t" : "") + fields[i];
    }
    return line;
}

// The dump read as the export reads it, its records made one after the
// other (emptied first).
int32_t ReadRecords(std::u16string_view path, bool include, bool (*cancel)(void*), void* context,
                    CUtlObjArray<CKroHistoryInfo>* records) {
    records->RemoveAll();
    CHistoryDumpLines lines;
    const int32_t read = ReadHistoryDump(path, include, cancel, context, &lines);
    if (read != kJobDone) {
        return read;
    }
    records->SetSize(lines.Count());
    CHistoryDumpLines::Reader reader(lines);
    for (int32_t i = 0; i < lines.Count(); ++i) {
        reader.Read(i, &(*records)[i]);
    }
    return kJobDone;
}

// Twenty fields of a control event (C071) with key k.
std::vector<std::string> Fields(const std::string& key = "1",
                                const std::string& code = "605030423") {
    return {key,     "20240301120000",
            "0",     "0",
            "0",     code,
            "2",     "5",
            "Point", "11",
            "12",    "1",
            "v",     "2",
            "12",    "Op",
            "3",     "4",
            "5",     "6"};
}

TEST(HistoryDumpNumbers, SaturateAndWrap) {
    const struct {
        const char* text;
        int32_t i32;
        uint32_t u32;
        uint64_t u64;
    } cases[] = {
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"  -12x", -12, 4294967284u, 18446744073709551604ull},
        {"+7", 7, 7, 7},
        {"\t\v 9 9", 9, 9, 9},
        {"-", 0, 0, 0},
        {"-0", 0, 0, 0},
        {"-1", -1, UINT32_MAX, UINT64_MAX},
        {"2147483647", INT32_MAX, 2147483647u, 2147483647ull},
        {"2147483648", INT32_MAX, 2147483648u, 2147483648ull},
        {"-2147483648", INT32_MIN, 2147483648u, 18446744071562067968ull},
        {"-2147483649", INT32_MIN, 2147483647u, 18446744071562067967ull},
        {"4294967296", INT32_MAX, UINT32_MAX, 4294967296ull},
        {"-4294967295", INT32_MIN, 1, 18446744069414584321ull},
        {"-4294967296", INT32_MIN, UINT32_MAX, 18446744069414584320ull},
        {"18446744073709551615", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"-18446744073709551615", INT32_MIN, UINT32_MAX, 1},
        {"18446744073709551616", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"-99999999999999999999999", INT32_MIN, UINT32_MAX, UINT64_MAX},
        {"9223372036854775808", INT32_MAX, UINT32_MAX, 9223372036854775808ull},
        // Around nineteen digits, the most that cannot leave 64 bits.
        {"9999999999999999999", INT32_MAX, UINT32_MAX, 9999999999999999999ull},
        {"10000000000000000000", INT32_MAX, UINT32_MAX, 10000000000000000000ull},
        {"18446744073709551610x", INT32_MAX, UINT32_MAX, 18446744073709551610ull},
        {"99999999999999999999", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"000000000000000000000000018446744073709551615", INT32_MAX, UINT32_MAX, UINT64_MAX},
        {"-00000000000000000000000000007", -7, 4294967289u, 18446744073709551609ull},
    };
    ScratchDir dir;
    const std::string path = (dir / "dump.txt").string();
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDumpUInt32(c.text), c.u32) << c.text;
        EXPECT_EQ(ReadDumpUInt64(c.text), c.u64) << c.text;
        if (std::string_view(c.text).find('\t') != std::string_view::npos) {
            continue;  // a TAB ends a field of a dump
        }
        // A signed field of a record (value1) as the dump is read.
        std::vector<std::string> f = Fields();
        f[9] = c.text;
        dir.Write("dump.txt", Line(f) + "\n");
        CUtlObjArray<CKroHistoryInfo> records;
        ASSERT_EQ(ReadRecords(std::u16string(path.begin(), path.end()), false, nullptr, nullptr,
                              &records),
                  kJobDone)
            << c.text;
        ASSERT_EQ(records.GetSize(), 1) << c.text;
        EXPECT_EQ(records[0].value1, c.i32) << c.text;
    }
}

TEST(HistoryDumpTime, ProcessZoneStandardTime) {
    const struct {
        const char* text;
        int32_t seconds;
    } utc[] = {
        {"20240301120000", 1709294400},
        {"20240230000000", 1709251200},  // 30 February is 1 March
        {"20231301000000", 1704067200},  // month 13: January of the next year
        {"20240300000000", 1709164800},  // day 0: the last day of February
        {"19700101000000", 0},
        {"20380119031407", INT32_MAX},
        {"20380119031408", -1},  // beyond 32 bits
        {"19691231235959", -1},  // before 1970
        {"", -1},
        {"2024", 1701302400},  // the missing parts read 0
    };
    platform::SetProcessTimeZone(0);
    for (const auto& c : utc) {
        EXPECT_EQ(TimeStampSeconds(c.text), c.seconds) << c.text;
    }
    // UTC+9 with daylight saving from April to October: a summer time is
    // still read as standard time.
    const platform::ProcessDstRule start{4, 1, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-540, &start, &end);
    EXPECT_EQ(TimeStampSeconds("19700101090000"), 0);
    EXPECT_EQ(TimeStampSeconds("20240701090000"), 1719792000);  // 2024-07-01 00:00 UTC
    platform::SetProcessTimeZone(0);
}

TEST(HistoryDumpTime, LinesGiveTheTimeOfTheStampReader) {
    // The reader asks the zone once an hour; every stamp must still come out
    // as TimeStampSeconds makes it, odd parts and both ends of the range too.
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    std::mt19937 random(3);
    auto two = [&random](int low, int high) {
        const int v = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
        char text[8];
        std::snprintf(text, sizeof text, v < 0 ? "%d" : "%02d", v);
        return std::string(text);
    };
    std::vector<std::string> stamps = {"19700101010000", "19700101005959", "19700101003-01",
                                       "20380119041407", "20380119041408", "2038011903-9-9",
                                       "203801190399",   "1970010100",     ""};
    for (int i = 0; i < 3000; ++i) {
        const int year = i % 10 == 0 ? 1969 + static_cast<int>(random() % 3)
                                     : 1970 + static_cast<int>(random() % 69);
        stamps.push_back(std::to_string(year) + two(0, 13) + two(0, 32) + two(-9, 25) +
                         two(-9, 99) + two(-9, 99));
    }
    ScratchDir dir;
    std::string dump;
    for (size_t i = 0; i < stamps.size(); ++i) {
        std::vector<std::string> f = Fields(std::to_string(i));
        f[1] = stamps[i];
        dump += Line(f) + "\n";
    }
    dir.Write("dump.txt", dump);
    const std::string path = (dir / "dump.txt").string();
    CUtlObjArray<CKroHistoryInfo> records;
    ASSERT_EQ(
        ReadRecords(std::u16string(path.begin(), path.end()), false, nullptr, nullptr, &records),
        kJobDone);
    ASSERT_EQ(records.GetSize(), static_cast<int32_t>(stamps.size()));
    for (int32_t i = 0; i < records.GetSize(); ++i) {
        const std::string& stamp = stamps[static_cast<size_t>(records[i].key)];
        EXPECT_EQ(records[i].time, TimeStampSeconds(stamp)) << stamp;
    }

    // Readers on several threads share the hours they met: each still gets
    // every stamp as TimeStampSeconds makes it.
    CHistoryDumpLines lines;
    ASSERT_EQ(
        ReadHistoryDump(std::u16string(path.begin(), path.end()), false, nullptr, nullptr, &lines),
        kJobDone);
    std::vector<int32_t> wrong(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            CHistoryDumpLines::Reader reader(lines);
            CKroHistoryInfo record;
            for (int32_t i = 0; i < lines.Count(); ++i) {
                reader.Read((i + static_cast<int32_t>(t) * 997) % lines.Count(), &record);
                const int32_t expected = TimeStampSeconds(stamps[static_cast<size_t>(record.key)]);
                wrong[t] += record.time != expected ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int32_t>(4, 0));
    platform::SetProcessTimeZone(0);
}

class HistoryDumpFile : public ::testing::Test {
protected:
    // What a line alone gives.
    enum class Kept { kRecord, kDropped, kInvalid };

    int32_t Read(const std::string& content, bool include = false, bool (*cancel)(void*) = nullptr,
                 void* context = nullptr) {
        dir_.Write("dump.txt", content);
        return ReadRecords(path(), include, cancel, context, &records_);
    }
    std::u16string path() const {
        const std::string p = (dir_ / "dump.txt").string();
        return std::u16string(p.begin(), p.end());
    }

    ScratchDir dir_;
    CUtlObjArray<CKroHistoryInfo> records_;
};

// Each line alone as a dump: a record, left out by the include rule, or
// invalid (the whole dump refused).
TEST_F(HistoryDumpFile, FieldCountsAndTheIncludeRule) {
    std::vector<std::string> nineteen = Fields();
    nineteen.pop_back();
    std::vector<std::string> twentyone = Fields();
    twentyone.push_back("x");
    std::vector<std::string> optional_short = {"1", "20240301120000", "0", "0",
                                               "0", "1091571713",     "2"};  // bit 30 set
    std::vector<std::string> optional_five = {"1", "2", "3", "4", "1091571713"};
    const struct {
        const char* what;
        std::string line;
        bool include;
        Kept result;
    } cases[] = {
        {"twenty fields", Line(Fields()), false, Kept::kRecord},
        {"nineteen", Line(nineteen), false, Kept::kInvalid},
        {"twenty-one", Line(twentyone), false, Kept::kInvalid},
        {"empty", "", false, Kept::kInvalid},
        {"bit 30, short, left out", Line(optional_short), false, Kept::kDropped},
        {"bit 30, short, kept", Line(optional_short), true, Kept::kInvalid},
        {"bit 30 without its sixth field", Line(optional_five), false, Kept::kInvalid},
        {"bit 30 as -1", Line(Fields("1", "-1")), false, Kept::kDropped},
        {"bit 30, twenty fields, kept", Line(Fields("1", "1091571713")), true, Kept::kRecord},
    };
    for (const auto& c : cases) {
        const int32_t read = Read(c.line + "\n", c.include);
        EXPECT_EQ(read, c.result == Kept::kInvalid ? kJobInvalidData : kJobDone) << c.what;
        EXPECT_EQ(records_.GetSize(), c.result == Kept::kRecord ? 1 : 0) << c.what;
    }
}

TEST_F(HistoryDumpFile, FieldsIntoTheRecord) {
    platform::SetProcessTimeZone(0);
    std::vector<std::string> f = Fields("18446744073709551615");
    f[8] = std::string(40, 'n');
    f[12] = "\xE2\x82\xAC" + std::string(40, 'v');  // the euro sign and more
    f[13] = "-1";
    f[15] =
        "\xFF"
        "bad byte, and a name longer than fifteen";
    f[19] = "-7 with \"quotes\", commas; the rest of the line";
    ASSERT_EQ(Read(Line(f) + "\n"), kJobDone);
    ASSERT_EQ(records_.GetSize(), 1);
    const CKroHistoryInfo& r = records_[0];
    EXPECT_EQ(r.key, UINT64_MAX);
    EXPECT_EQ(r.time, 1709294400);
    EXPECT_EQ(r.eventCode, 0x24100817u);
    EXPECT_EQ(r.objectKind, 2);
    EXPECT_EQ(r.objectId, 5);
    EXPECT_EQ(std::u16string(r.objectName), std::u16string(32, u'n'));
    EXPECT_EQ(r.value1, 11);
    EXPECT_EQ(r.value2, 12);
    EXPECT_EQ(r.pointType, 1);
    EXPECT_EQ(std::u16string(r.valueText), u"\u20AC" + std::u16string(31, u'v'));
    EXPECT_EQ(r.sourceKind, -1);
    EXPECT_EQ(r.sourceUserId, 12);
    EXPECT_EQ(std::u16string(r.sourceName), u"\uFFFDbad byte, and ");
    EXPECT_EQ(r.port, 3);
    EXPECT_EQ(r.address, 4);
    EXPECT_EQ(r.targetId, 5);
    EXPECT_EQ(r.errorCode, -7);
}

TEST_F(HistoryDumpFile, LinesOfTheFile) {
    const std::string a = Line(Fields("3"));
    const std::string b = Line(Fields("1"));
    const std::string dropped = Line(Fields("2", "1091571713"));
    EXPECT_EQ(Read("\xEF\xBB\xBF" + a + "\r\n" + dropped + "\n" + b), kJobDone);
    ASSERT_EQ(records_.GetSize(), 2);  // in key order
    EXPECT_EQ(records_[0].key, 1u);
    EXPECT_EQ(records_[0].errorCode, 6);  // the last line needs no line end
    EXPECT_EQ(records_[1].key, 3u);

    EXPECT_EQ(Read(a + "\n" + dropped + "\n", true), kJobDone);
    EXPECT_EQ(records_.GetSize(), 2);

    EXPECT_EQ(Read(""), kJobDone);
    EXPECT_EQ(records_.GetSize(), 0);

    EXPECT_EQ(Read(a + "\n\n" + b + "\n"), kJobInvalidData);  // an empty line
    EXPECT_EQ(records_.GetSize(), 0);
    EXPECT_EQ(Read(a + "\t\n"), kJobInvalidData);
}

TEST_F(HistoryDumpFile, UnreadableAndCancelled) {
    records_.SetSize(3);
    EXPECT_EQ(ReadRecords(u"no such file", false, nullptr, nullptr, &records_), kJobInvalidData);
    dir_.MakeDir("folder");
    const std::string folder = (dir_ / "folder").string();
    EXPECT_EQ(ReadRecords(std::u16string(folder.begin(), folder.end()), false, nullptr, nullptr,
                          &records_),
              kJobInvalidData);

    std::string many;
    for (int i = 0; i < 10; ++i) {
        many += Line(Fields(std::to_string(i))) + "\n";
    }
    std::atomic<int> asked = 0;  // asked by the workers too
    auto cancel = [](void* context) {
        ++*static_cast<std::atomic<int>*>(context);
        return true;
    };
    EXPECT_EQ(Read(many, false, cancel, &asked), kJobCancelled);
    EXPECT_GE(asked, 1);
    EXPECT_EQ(records_.GetSize(), 0);
    auto never = [](void* context) {
        ++*static_cast<std::atomic<int>*>(context);
        return false;
    };
    asked = 0;
    EXPECT_EQ(Read(many, false, never, &asked), kJobDone);
    EXPECT_GE(asked, 1);  // asked while the lines were read
    EXPECT_EQ(records_.GetSize(), 10);
}

// A dump of several megabytes is read, split and sorted in parts on the
// workers: every number of workers gives the records of a plain line by
// line reading, in key order and equal keys in file order, and a bad line
// anywhere still makes the dump invalid.
TEST_F(HistoryDumpFile, LargeDumpInPartsAsLineByLine) {
    std::mt19937_64 random(11);
    std::vector<std::string> lines;
    std::vector<std::pair<uint64_t, int32_t>> expected;  // key, value1 of the kept lines
    std::string dump = "\xEF\xBB\xBF";
    for (int i = 0; i < 60000; ++i) {
        const uint64_t key = random() % 20000;
        std::vector<std::string> f = Fields(std::to_string(key));
        f[9] = std::to_string(i);  // the line's place in the file
        if (i % 7 == 0) {
            f[5] = "1091571713";  // an optional record: dropped
        } else {
            expected.push_back({key, i});
        }
        f[8] = std::string(random() % 60, 'n');  // lines of many lengths
        lines.push_back(Line(f));
        dump += lines.back() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    dump += lines.front();  // the last line has no line end (line 0 is dropped)
    lines.push_back(lines.front());
    ASSERT_GT(dump.size(), size_t{5} << 20);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    for (int32_t workers : {1, 3, 8}) {
        SetExportWorkers(workers);
        ASSERT_EQ(Read(dump), kJobDone) << workers;
        ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(expected.size()));
        for (int32_t i = 0; i < records_.GetSize(); ++i) {
            const auto at = static_cast<size_t>(i);
            ASSERT_EQ(records_[i].key, expected[at].first) << workers << " " << i;
            ASSERT_EQ(records_[i].value1, expected[at].second) << workers << " " << i;
        }
        std::string bad = dump;
        bad.insert(bad.size() - lines.back().size() - 1, "\t");
        EXPECT_EQ(Read(bad), kJobInvalidData) << workers;
        EXPECT_EQ(records_.GetSize(), 0);
    }
    SetExportWorkers(0);
}

// Lines far longer than a record's texts (beyond the length walked in
// place, and beyond a slice of the searches) read as the same lines short;
// a dump of one line with CR line ends is refused unless that line is
// dropped by its first fields.
TEST_F(HistoryDumpFile, LongLinesReadAsShortOnes) {
    const std::string huge(size_t{3} << 20, 'n');
    const std::string blanks(size_t{3} << 20, ' ');
    auto with = [](size_t field, const std::string& text) {
        std::vector<std::string> f = Fields("9");
        f[field] = text;
        return Line(f);
    };
    const std::string record = Line(Fields("9"));
    const std::string optional = Line(Fields("9", "1091571713"));
    std::string cr_records, cr_optional;
    for (int i = 0; i < 20000; ++i) {
        cr_records += record + "\r";
        cr_optional += optional + "\r";
    }
    const struct {
        const char* what;
        std::string dump;
        int32_t status;
        int32_t records;
        uint64_t key = 9;
    } cases[] = {
        {"long name", with(8, huge) + "\n" + record, kJobDone, 2},
        {"long name, no line end", with(8, huge), kJobDone, 1},
        {"blanks before the key", with(0, blanks + "9"), kJobDone, 1},
        {"blanks before the code", with(5, blanks + "605030423"), kJobDone, 1},
        {"blanks before an optional code", with(5, blanks + "1091571713") + "\t\t", kJobDone, 0},
        {"digits beyond 64 bits", with(0, std::string(size_t{2} << 20, '9')), kJobDone, 1,
         UINT64_MAX},
        {"a TAB too many at the end", with(8, huge) + "\t", kJobInvalidData, 0},
        {"no TAB at all", huge, kJobInvalidData, 0},
        {"CR line ends", cr_records, kJobInvalidData, 0},
        {"CR line ends after a BOM", "\xEF\xBB\xBF" + cr_records, kJobInvalidData, 0},
        {"CR line ends, the first optional", cr_optional, kJobDone, 0},
        {"CR line ends, then a line", cr_records + "\n" + record, kJobInvalidData, 0},
        // One line without a line end: the include rule reads six fields,
        // each ended by a TAB; with fewer TABs the line is no record,
        // wherever the TABs lie.
        {"a BOM alone", "\xEF\xBB\xBF", kJobDone, 0},
        {"part of a BOM alone", "\xEF\xBB", kJobInvalidData, 0},
        {"a lone CR", "\r", kJobInvalidData, 0},
        {"five TABs, optional, no line end", "9\t0\t0\t0\t0\t1091571713", kJobInvalidData, 0},
        {"six TABs, optional, no line end", "9\t0\t0\t0\t0\t1091571713\t", kJobDone, 0},
        {"six TABs after long blanks", blanks + "9\t0\t0\t0\t0\t1091571713\t", kJobDone, 0},
        {"five TABs after long blanks", blanks + "9\t0\t0\t0\t0\t1091571713", kJobInvalidData, 0},
        {"six TABs spread far", "9\t0\t0\t0\t" + blanks + "\t1091571713" + huge + "\t", kJobDone,
         0},
        {"no TAB, then a line", huge + "\n" + record, kJobInvalidData, 0},
    };
    for (const auto& c : cases) {
        for (int32_t workers : {1, 4}) {
            SetExportWorkers(workers);
            EXPECT_EQ(Read(c.dump), c.status) << c.what << ", workers " << workers;
            EXPECT_EQ(records_.GetSize(), c.records) << c.what;
            for (int32_t i = 0; i < records_.GetSize(); ++i) {
                EXPECT_EQ(records_[i].key, c.key) << c.what;
                EXPECT_EQ(records_[i].errorCode, 6) << c.what;
            }
        }
    }
    SetExportWorkers(0);
}

// Everything a record holds, as one text.
std::string RecordText(const CKroHistoryInfo& r) {
    auto units = [](const char16_t* text) {
        std::string out;
        for (; *text != 0; ++text) {
            out += std::to_string(static_cast<int>(*text)) + ".";
        }
        return out;
    };
    return std::to_string(r.key) + " " + std::to_string(r.time) + " " +
           std::to_string(r.eventCode) + " " + std::to_string(r.objectKind) + " " +
           std::to_string(r.objectId) + " " + units(r.objectName) + " " + std::to_string(r.value1) +
           " " + std::to_string(r.value2) + " " + std::to_string(r.pointType) + " " +
           units(r.valueText) + " " + std::to_string(r.sourceKind) + " " +
           std::to_string(r.sourceUserId) + " " + units(r.sourceName) + " " +
           std::to_string(r.port) + " " + std::to_string(r.address) + " " +
           std::to_string(r.targetId) + " " + std::to_string(r.errorCode);
}

// A line is read alike whether it is short (read in one walk over its
// bytes) or long (searched in slices): each line of odd numbers, blanks and
// field counts once as it is and once with field 4, which no record keeps,
// made longer than a short line.
TEST_F(HistoryDumpFile, ShortAndLongLinesReadAlike) {
    auto with = [](std::vector<std::pair<size_t, std::string>> changes, int fields = 20) {
        std::vector<std::string> f = Fields("9");
        for (const auto& [field, text] : changes) {
            f[field] = text;
        }
        f.resize(static_cast<size_t>(fields), "7");
        return f;
    };
    const std::vector<std::vector<std::string>> lines = {
        with({}),
        with({{0, "  -12x"}, {6, "\v+7"}, {7, "\r 5 5"}, {9, ""}, {10, "-"}, {11, "+"}}),
        with({{13, "99999999999999999999999"}, {14, "-0000000000000000000000000042"}}),
        with({{16, "18446744073709551616"}, {17, "-2147483649"}, {18, "4294967296 x"}}),
        with({{19, " \f-7 and words"}, {8, " name with blanks "}, {15, ""}}),
        with({{1, "2024030112000"}, {12, "\xE2\x82\xAC value"}, {5, " \r605030423"}}),
        with({{5, "1091571713"}}),                // left out by the include rule
        with({{5, "1091571713"}, {9, "x"}}, 12),  // left out before its missing fields
        with({}, 19),
        with({}, 21),
        with({{5, "  1091571713x"}}, 6),
    };
    for (const bool include : {false, true}) {
        for (size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string> long_fields = lines[i];
            long_fields[3] += std::string(5000, 'x');
            const int32_t short_read = Read(Line(lines[i]) + "\n", include);
            std::vector<std::string> short_records;
            for (int32_t r = 0; r < records_.GetSize(); ++r) {
                short_records.push_back(RecordText(records_[r]));
            }
            EXPECT_EQ(Read(Line(long_fields) + "\n", include), short_read) << i;
            ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(short_records.size())) << i;
            for (int32_t r = 0; r < records_.GetSize(); ++r) {
                EXPECT_EQ(RecordText(records_[r]), short_records[static_cast<size_t>(r)]) << i;
            }
        }
    }
}

// A dump of a quarter gigabyte without a line end is read in one pass, and
// the cancel is asked every few milliseconds of it all along: the longest
// time between two asks stays far below the time of a search per part.
TEST_F(HistoryDumpFile, CancelAskedAllAlongAHugeLine) {
    // Without a TAB the line is refused as it streams past; with six fields
    // it is read whole and searched.
    for (const std::string head : {"", "1\t2\t3\t4\t5\t6\t"}) {
        dir_.Write("dump.txt", head);
        std::filesystem::resize_file(dir_ / "dump.txt", std::uintmax_t{256} << 20);  // zeros
        struct Asks {
            std::mutex mutex;
            std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
            std::chrono::steady_clock::duration longest{};
            int count = 0;
            int cancel_at = -1;  // the ask that answers yes, -1 none
        };
        auto ask = [](void* context) {
            auto* asks = static_cast<Asks*>(context);
            const std::lock_guard lock(asks->mutex);
            const auto now = std::chrono::steady_clock::now();
            asks->longest = std::max(asks->longest, now - asks->last);
            asks->last = now;
            return ++asks->count == asks->cancel_at;
        };
        Asks never;
        CUtlObjArray<CKroHistoryInfo> records;
        EXPECT_EQ(ReadRecords(path(), false, ask, &never, &records), kJobInvalidData) << head;
        EXPECT_LT(never.longest, std::chrono::milliseconds(800)) << head;
        EXPECT_GE(never.count, 256) << head;  // at least once a megabyte
        Asks cancel;
        cancel.cancel_at = 200;
        EXPECT_EQ(ReadRecords(path(), false, ask, &cancel, &records), kJobCancelled) << head;
        EXPECT_EQ(records.GetSize(), 0) << head;
    }
}

TEST_F(HistoryDumpFile, LongDumpAndSort) {
    // Keys with repeats and above 2^63, in random order.
    std::mt19937_64 random(7);
    std::vector<uint64_t> keys;
    for (int i = 0; i < 5000; ++i) {
        keys.push_back(i % 3 == 0 ? (1ull << 63) + random() % 50 : random() % 3000);
    }
    std::string dump;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::vector<std::string> f = Fields(std::to_string(keys[i]));
        f[9] = std::to_string(keys[i] % 1000);  // value1 travels with its key
        dump += Line(f) + "\n";
    }
    ASSERT_EQ(Read(dump), kJobDone);
    ASSERT_EQ(records_.GetSize(), 5000);
    std::vector<uint64_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    // The reader hands the records out in key order already.
    for (int32_t i = 0; i < 5000; ++i) {
        EXPECT_EQ(records_[i].key, sorted[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(static_cast<uint64_t>(records_[i].value1), records_[i].key % 1000) << i;
    }

    // A dump in key order already reads the same.
    std::string in_order;
    for (uint64_t key : sorted) {
        std::vector<std::string> f = Fields(std::to_string(key));
        f[9] = std::to_string(key % 1000);
        in_order += Line(f) + "\n";
    }
    ASSERT_EQ(Read(in_order), kJobDone);
    ASSERT_EQ(records_.GetSize(), 5000);
    for (int32_t i = 0; i < 5000; ++i) {
        EXPECT_EQ(records_[i].key, sorted[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(static_cast<uint64_t>(records_[i].value1), records_[i].key % 1000) << i;
    }
}

}  // namespace
