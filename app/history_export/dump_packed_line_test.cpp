#include "app/history_export/dump_packed_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/history_export/dump_numbers.h"
#include "app/history_export/history_dump_test_lines.h"
#include "app/ordered_chunks.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/time_stamp.h"
#include "platform/time_zone.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace history_dump_test;
using namespace std::string_view_literals;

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
    EXPECT_EQ(replaced_bytes_, 1u);  // the euro sign is UTF-8, the lone 0xFF is not
    EXPECT_EQ(r.port, 3);
    EXPECT_EQ(r.address, 4);
    EXPECT_EQ(r.targetId, 5);
    EXPECT_EQ(r.errorCode, -7);
}

// A byte above 0x7F anywhere among the first 32 of a text makes it decoded
// as UTF-8; beyond them the text is kept as ASCII, cut to 32 characters.
// Texts short and long, the byte at every place.
TEST_F(HistoryDumpFile, TextsDecodedWhereverTheirFirstHighByteLies) {
    platform::SetProcessTimeZone(0);
    const auto name = [](size_t at, size_t after) {
        return std::u16string(at, u'n') + u"\u00E9" + std::u16string(after, u'n');
    };
    std::string dump;
    for (int key = 1; key <= 82; ++key) {
        const size_t at = static_cast<size_t>(key - 1) / 2;
        const size_t after = key % 2 == 0 ? 1 : 44 - at;
        std::vector<std::string> f = Fields(std::to_string(key));
        f[8] = std::string(at, 'n') + "\xC3\xA9" + std::string(after, 'n');
        dump += Line(f) + "\n";
    }
    ASSERT_EQ(Read(dump), kJobDone);
    ASSERT_EQ(records_.GetSize(), 82);
    for (int i = 0; i < records_.GetSize(); ++i) {
        const CKroHistoryInfo& r = records_[i];
        const size_t at = static_cast<size_t>(r.key - 1) / 2;
        const size_t after = r.key % 2 == 0 ? 1 : 44 - at;
        EXPECT_EQ(std::u16string(r.objectName), name(at, after).substr(0, 32)) << r.key;
    }
    EXPECT_EQ(replaced_bytes_, 0u);
}

// A record's key is the key its text reads as, the key the lines are sorted
// by: beyond 64 bits the largest key, whatever the sign (a minus sign
// wraps only a key that fits), so the records come in key order; keys of
// any size read back whole.
TEST_F(HistoryDumpFile, KeysBeyondSixtyFourBitsReadAsTheLargest) {
    std::vector<std::string> keys = {
        "-18446744073709551616",
        "-99999999999999999999999",
        "18446744073709551616",
        "-18446744073709551615",
        "-1",
        "-0",
        "7",
        "  -3",
    };
    // Keys of every length of their packed form: next to each power of 128,
    // and of every count of digits.
    for (int bits = 7; bits < 64; bits += 7) {
        for (const uint64_t key : {(uint64_t{1} << bits) - 1, uint64_t{1} << bits}) {
            keys.push_back(std::to_string(key));
        }
    }
    for (size_t digits = 1; digits <= 20; ++digits) {
        keys.push_back(std::string(digits, '9'));
    }
    std::string dump;
    for (const std::string& key : keys) {
        dump += Line(Fields(key)) + "\n";
    }
    for (int32_t workers : {1, 4}) {
        SetExportWorkers(workers);
        ASSERT_EQ(Read(dump), kJobDone);
        std::vector<uint64_t> expected;
        for (const std::string& key : keys) {
            expected.push_back(ReadDumpUInt64(key));
        }
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(keys.size()));
        for (int32_t i = 0; i < records_.GetSize(); ++i) {
            EXPECT_EQ(records_[i].key, expected[static_cast<size_t>(i)]) << i;
        }
    }
    SetExportWorkers(0);
}

// A time stamp gives the time that the stamp reader reads from its text,
// whatever its text: the usual fourteen digits (packed smaller), and stamps
// shorter and longer, with blanks before or after, a byte that is no digit
// at every place (those next to the digits among them), bytes that are no
// UTF-8, and none at all.
TEST_F(HistoryDumpFile, TimeStampsOfAnyTextReadAsTheStampReaderReadsThem) {
    platform::SetProcessTimeZone(0);
    std::vector<std::string> stamps = {
        "20240301120000",
        "19700101000000",
        "00000000000000",
        "99999999999999",
        "2024030112000",
        "202403011200001",
        "20240301120000  ",
        " 20240301120000",
        "2024030112",
        "",
        "2024-03-01 12:00",
        "\xEF\xBB\xBF"
        "20240301120000",
        "\xFF\xFE\xFD\xFC",
        "2024030112000\xE2",
        std::string(14, '\0'),
        "20240301120000\xFF",
    };
    for (size_t at = 0; at < 14; ++at) {
        for (const char odd : {'/', ':', ' ', 'a', '\0', '\x1A', '\x3F', '\xFA', '\xFF'}) {
            std::string stamp = "20240301120000";
            stamp[at] = odd;
            stamps.push_back(stamp);
        }
    }
    std::string dump;
    for (size_t i = 0; i < stamps.size(); ++i) {
        std::vector<std::string> f = Fields(std::to_string(i + 1));
        f[1] = stamps[i];
        dump += Line(f) + "\n";
    }
    ASSERT_EQ(Read(dump), kJobDone);
    ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(stamps.size()));
    for (int i = 0; i < records_.GetSize(); ++i) {
        const std::string& stamp = stamps[static_cast<size_t>(records_[i].key - 1)];
        EXPECT_EQ(records_[i].time, CTimeStampReader().Read(std::string_view(stamp)))
            << testing::PrintToString(stamp);
    }
    EXPECT_EQ(records_[0].time, 1709294400);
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

// Every number field holding magnitudes at each edge of the packed form's
// lengths (one to ten bytes of seven bits), of the 32- and 64-bit ranges and
// beyond, with either sign: each record field reads as the field's text
// reads alone, whichever place the number has in the packed line.
TEST_F(HistoryDumpFile, NumbersOfEveryPackedLengthInEveryField) {
    const char* const magnitudes[] = {"0",
                                      "1",
                                      "127",
                                      "128",
                                      "16383",
                                      "16384",
                                      "2097151",
                                      "2097152",
                                      "268435455",
                                      "268435456",
                                      "2147483647",
                                      "2147483648",
                                      "4294967295",
                                      "4294967296",
                                      "34359738367",
                                      "34359738368",
                                      "562949953421311",
                                      "562949953421312",
                                      "72057594037927935",
                                      "72057594037927936",
                                      "9223372036854775807",
                                      "9223372036854775808",
                                      "18446744073709551615",
                                      "18446744073709551616"};
    const struct {
        int field;
        int32_t CKroHistoryInfo::*value;  // null: an unsigned field
        uint32_t CKroHistoryInfo::*code;
    } numbers[] = {
        {5, nullptr, &CKroHistoryInfo::eventCode},   {6, &CKroHistoryInfo::objectKind, nullptr},
        {7, &CKroHistoryInfo::objectId, nullptr},    {9, &CKroHistoryInfo::value1, nullptr},
        {10, &CKroHistoryInfo::value2, nullptr},     {11, &CKroHistoryInfo::pointType, nullptr},
        {13, &CKroHistoryInfo::sourceKind, nullptr}, {14, &CKroHistoryInfo::sourceUserId, nullptr},
        {16, &CKroHistoryInfo::port, nullptr},       {17, &CKroHistoryInfo::address, nullptr},
        {18, &CKroHistoryInfo::targetId, nullptr},   {19, &CKroHistoryInfo::errorCode, nullptr},
    };
    std::vector<std::string> texts;
    std::string dump;
    for (const auto& number : numbers) {
        for (const char* magnitude : magnitudes) {
            for (const char* sign : {"", "-"}) {
                texts.push_back(std::string(sign) + magnitude);
                std::vector<std::string> f = Fields(std::to_string(texts.size()));
                f[static_cast<size_t>(number.field)] = texts.back();
                dump += Line(f) + "\n";
            }
        }
    }
    ASSERT_EQ(Read(dump, true), kJobDone);
    ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(texts.size()));
    const size_t per_field = std::size(magnitudes) * 2;
    for (int i = 0; i < records_.GetSize(); ++i) {
        const CKroHistoryInfo& r = records_[i];
        ASSERT_EQ(r.key, static_cast<uint64_t>(i) + 1);
        const auto& number = numbers[static_cast<size_t>(i) / per_field];
        const DumpNumber read = ReadDumpNumber(texts[static_cast<size_t>(i)]);
        if (number.code != nullptr) {
            EXPECT_EQ(r.*number.code, static_cast<uint32_t>(DumpUnsigned(read, UINT32_MAX)))
                << texts[static_cast<size_t>(i)];
        } else if (number.field == 13) {
            EXPECT_EQ(static_cast<uint32_t>(r.*number.value),
                      static_cast<uint32_t>(DumpUnsigned(read, UINT32_MAX)))
                << texts[static_cast<size_t>(i)];
        } else {
            EXPECT_EQ(r.*number.value, DumpInt32(read)) << texts[static_cast<size_t>(i)];
        }
        // The fields after it as their own texts read.
        if (number.field != 19) {
            EXPECT_EQ(r.errorCode, 6);
        }
        EXPECT_EQ(std::u16string(r.sourceName), u"Op");
    }
}

// One record filled by line after line, texts of every length at each
// edge of the eight bytes read at once and of the fields' room, first long
// then short, each of its own letters in turn: each text fills its field,
// the rest of the field zeros, the terminator after it untouched.
TEST_F(HistoryDumpFile, TextsOfEveryLengthRefillOneRecord) {
    const size_t lengths[] = {200, 129, 128, 127, 33, 32, 31, 17, 16, 15,
                              14,  9,   8,   7,   5,  4,  3,  2,  1,  0};
    std::string dump;
    int key = 0;
    for (const size_t length : lengths) {
        for (const int field : {8, 12, 15}) {
            std::vector<std::string> f = Fields(std::to_string(++key));
            f[8] = f[12] = f[15] = std::string(200, 'w');
            std::string& text = f[static_cast<size_t>(field)];
            text.clear();
            for (size_t at = 0; at < length; ++at) {
                text += static_cast<char>('a' + (length + at) % 26);
            }
            dump += Line(f) + "\n";
        }
    }
    dir_.Write("dump.txt", dump);
    CHistoryDumpLines lines;
    ASSERT_EQ(ReadHistoryDump(path(), false, nullptr, nullptr, &lines), kJobDone);
    ASSERT_EQ(lines.Count(), key);
    CHistoryDumpLines::Reader reader(lines);
    CKroHistoryInfo record;
    // Where a field ends, in the record: the terminator after each.
    const auto ended = [](const char16_t* field, size_t limit) {
        return std::u16string(field, field + limit + 1);
    };
    for (int32_t i = 0; i < lines.Count(); ++i) {
        reader.Read(i, &record);
        const size_t length = lengths[static_cast<size_t>(i) / 3];
        const int field = std::array{8, 12, 15}[static_cast<size_t>(i) % 3];
        const auto text = [&](int of, size_t limit) {
            std::u16string t(std::min(of == field ? length : 200, limit), u'w');
            for (size_t at = 0; of == field && at < t.size(); ++at) {
                t[at] = static_cast<char16_t>(u'a' + (length + at) % 26);
            }
            t.resize(limit + 1, u'\0');
            return t;
        };
        EXPECT_EQ(ended(record.objectName, 32), text(8, 32)) << length;
        EXPECT_EQ(ended(record.valueText, 32), text(12, 32)) << length;
        EXPECT_EQ(ended(record.sourceName, 15), text(15, 15)) << length;
    }
    EXPECT_EQ(lines.ReplacedBytes(), 0u);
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
    std::vector<std::vector<std::string>> lines = {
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
    // Numbers of every count of digits, ended by their TAB, by a byte that is
    // no digit, by the line's end, and of leading zeros.
    const std::string digits = "98765432109876543210987";
    for (size_t n = 1; n <= 22; ++n) {
        const std::string number = digits.substr(0, n);
        lines.push_back(with({{0, number},
                              {9, number + ":"},
                              {10, number + "/x"},
                              {13, std::string(n, '0') + "7"},
                              {17, number + " "},
                              {19, number}}));
        lines.push_back(with({{18, number}, {19, "1"}}));
    }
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

// Records whose time stamp is not fourteen digits and those with a number
// field that holds more than its number are counted, on short lines and on
// long ones alike; the records read as they read without the count.
TEST_F(HistoryDumpFile, StampsAndNumbersWrittenAnotherWayAreCounted) {
    const struct {
        std::vector<std::pair<size_t, std::string>> changes;
        size_t odd_stamps;
        size_t numbers_in_part;
    } cases[] = {
        {{}, 0, 0},
        {{{1, "2024-03-01 12:00:00"}}, 1, 0},
        {{{1, "2024/03/01 12:00:00"}}, 1, 0},
        {{{1, "\"20240301120000\""}}, 1, 0},
        {{{1, "20240301120000 "}}, 0, 0},  // its first fourteen bytes are digits
        {{{19, "\"6\""}}, 0, 1},
        {{{16, "3a"}, {17, "4a"}}, 0, 1},  // one record, however many fields
        {{{9, " 11 "}, {10, "-12"}, {11, "+1"}, {17, ""}}, 0, 0},
        {{{0, "99999999999999999999999"}}, 0, 0},  // beyond 64 bits, but digits
        {{{7, "5 5"}}, 0, 1},
        {{{8, "\"Point\""}, {12, "v x"}}, 0, 0},  // texts are no numbers
        {{{1, "2024-03-01"}, {18, "5,0"}}, 1, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> fields = Fields("9");
        for (const auto& [field, text] : c.changes) {
            fields[field] = text;
        }
        std::vector<std::string> long_fields = fields;
        long_fields[3] += std::string(5000, 'x');
        for (const auto& line : {fields, long_fields}) {
            ASSERT_EQ(Read(Line(line) + "\n" + Line(Fields("10")) + "\n"), kJobDone);
            EXPECT_EQ(odd_stamps_, c.odd_stamps) << Line(fields);
            EXPECT_EQ(numbers_in_part_, c.numbers_in_part) << Line(fields);
        }
    }
}

// Random lines read alike short and long: numbers of any count of digits
// after blanks and signs, ended by their TAB or by other bytes, the line's
// last field among them; texts of any length of digits, blanks, letters,
// high bytes and NULs; codes with and without the optional class.
TEST_F(HistoryDumpFile, RandomLinesReadAlikeShortAndLong) {
    std::mt19937 random(41);
    const auto pick = [&random](std::string_view from) { return from[random() % from.size()]; };
    const auto number = [&] {
        std::string text;
        for (unsigned blanks = random() % 8 < 6 ? 0 : random() % 3; blanks > 0; --blanks) {
            text += pick(" \v\f\r");
        }
        if (random() % 6 == 0) {
            text += pick("+-");
        }
        const unsigned digits = random() % 5 == 0 ? random() % 24 : random() % 10;
        for (unsigned d = 0; d < digits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 6 == 0) {
            text += pick(" x:/-+\xC3\0"sv);
            for (unsigned more = random() % 12; more > 0; --more) {
                text += pick("0123456789 x");
            }
        }
        return text;
    };
    const auto text = [&] {
        std::string t;
        const unsigned length = random() % 4 == 0 ? random() % 200 : random() % 24;
        for (unsigned i = 0; i < length; ++i) {
            t += pick("0123456789 abcXYZ-\x80\xC3\xA9\xFF\0\r"sv);
        }
        return t;
    };
    const int kept_texts[] = {1, 8, 12, 15};
    for (int round = 0; round < 4; ++round) {
        std::string short_dump;
        std::string long_dump;
        for (int line = 0; line < 400; ++line) {
            std::vector<std::string> f = Fields(std::to_string(line));
            for (size_t i = 0; i < f.size(); ++i) {
                const bool kept_text = std::find(std::begin(kept_texts), std::end(kept_texts),
                                                 static_cast<int>(i)) != std::end(kept_texts);
                if (random() % 3 == 0) {
                    f[i] = kept_text || random() % 2 == 0 ? text() : number();
                } else if (!kept_text) {
                    f[i] = number();
                }
            }
            if (random() % 2 == 0) {
                f[1] = std::to_string(20000000000000u + random() % 80000000000000u);
            }
            if (random() % 4 == 0) {
                f[5] = std::to_string(random() % 2 == 0 ? 1091571713 : 605030423);
            }
            short_dump += Line(f) + "\n";
            f[3] += std::string(5000, ' ');
            long_dump += Line(f) + "\n";
        }
        for (const bool include : {false, true}) {
            ASSERT_EQ(Read(short_dump, include), kJobDone) << round;
            std::vector<std::string> short_records;
            for (int32_t r = 0; r < records_.GetSize(); ++r) {
                short_records.push_back(RecordText(records_[r]));
            }
            ASSERT_GT(short_records.size(), 200u) << round;
            const size_t short_replaced = replaced_bytes_;
            ASSERT_EQ(Read(long_dump, include), kJobDone) << round;
            ASSERT_EQ(records_.GetSize(), static_cast<int32_t>(short_records.size())) << round;
            for (int32_t r = 0; r < records_.GetSize(); ++r) {
                EXPECT_EQ(RecordText(records_[r]), short_records[static_cast<size_t>(r)])
                    << round << " " << r;
            }
            EXPECT_EQ(replaced_bytes_, short_replaced) << round;
        }
    }
}

}  // namespace
