#include "app/history_export/history_row_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/messages/catalogue_test_support.h"
#include "history/event_table.h"
#include "history/formatters/formatter_test_support.h"
#include "resources/messages/message_tables.h"

namespace {

// The rows the export writes as bytes are the rows of the display-text
// cells converted: every event code, every preference that changes a
// text, every code page, object kinds and source kinds of every form, and
// names beyond ASCII (a lone surrogate at a text's end too).
class HistoryRowBytesTest : public FormatterTest {};

std::vector<UserPrefs_t> EveryPreference() {
    std::vector<UserPrefs_t> all;
    for (int32_t language : {0, 1, 2, 7}) {
        for (int32_t date_order : {0, 1, 2}) {
            for (int32_t hour12 : {0, 1}) {
                for (int32_t temp_unit : {0, 1}) {
                    for (int32_t decimal_comma : {0, 1}) {
                        for (int32_t separator : {0, 1}) {
                            UserPrefs_t prefs =
                                Prefs(language, date_order, hour12, temp_unit, decimal_comma);
                            prefs.csv_separator = separator;
                            all.push_back(prefs);
                        }
                    }
                }
            }
        }
    }
    return all;
}

TEST_F(HistoryRowBytesTest, SameLineAsTheDisplayTextCells) {
    Fakes().points[5] = {u"Pump \u00E9\u20AC \u6E29\u5EA6", 1, 0, 3};
    const char16_t lone[] = {u'F', u'a', u'n', 0xD83D, 0};
    Fakes().points[6] = {lone, 2, 1, 4};
    const char16_t source_name[] = {u'O', u'p', 0xE4, 0xD800, 0};
    std::vector<CKroHistoryInfo> records;
    int32_t n = 0;
    for (const EventTableEntry_t& entry : kEventTable) {
        for (int32_t form = 0; form < 3; ++form, ++n) {
            CKroHistoryInfo r =
                PointRecord(entry.code, n % 7 - 2, n % 5, form == 0 ? u"v\u00FC\u3042" : u"12");
            r.time = 1700000000 + n * 3607 + (form == 2 ? 400000000 : 0);
            r.objectKind = n % 6;
            r.objectId = 5 + form % 2;
            r.sourceKind = n % 22;
            r.sourceUserId = n % 3;
            CopyToFixedText(CBasicStr<char16_t>(form == 1 ? source_name : u"Op"), 15, r.sourceName);
            records.push_back(r);
        }
    }
    CKroHistoryInfo refused = PointRecord(0x20100817);  // no category
    records.push_back(refused);

    int32_t made = 0;
    for (const UserPrefs_t& prefs : EveryPreference()) {
        HistoryRowBytes bytes(prefs);
        CHistoryRowFormatter cells_of(prefs);  // what FormatHistoryRow makes
        CsvRow row;
        row.SetSize(kHistoryCellCount + 1);
        for (size_t i = 0; i < records.size(); ++i) {
            const int32_t number = static_cast<int32_t>(i) * 977 - 3;
            HistoryRow_t cells;
            const bool formatted = cells_of.Format(records[i], cells.cells);
            std::string expected;
            if (formatted) {
                SetDecimalText(row[0], number);
                for (int32_t c = 0; c < kHistoryCellCount; ++c) {
                    row[c + 1] = cells.cells[c];
                }
                ASSERT_TRUE(AppendCsvRow(row, prefs, &expected));
                ++made;
            }
            std::string line = "kept";
            bytes.Open(&line);
            const bool appended = bytes.Append(number, records[i]);
            bytes.Close();
            ASSERT_EQ(appended, formatted)
                << std::hex << records[i].eventCode << " language " << prefs.language;
            ASSERT_EQ(line, "kept" + expected)
                << std::hex << records[i].eventCode << std::dec << " language " << prefs.language
                << " order " << prefs.date_order << " hour12 " << prefs.hour12 << " unit "
                << prefs.temp_unit << " comma " << prefs.decimal_comma << " separator "
                << prefs.csv_separator;
        }
    }
    EXPECT_GT(made, static_cast<int32_t>(records.size()));  // most records make a row
}

// A record's row made as bytes, and the line of the formatter's cells with
// the same number, for records the formatter takes.
class RowBothWays {
public:
    explicit RowBothWays(const UserPrefs_t& prefs)
        : prefs_(prefs), bytes_(prefs), cells_of_(prefs) {
        row_.SetSize(kHistoryCellCount + 1);
    }
    std::string Bytes(int32_t number, const CKroHistoryInfo& record) {
        std::string line;
        bytes_.Open(&line);
        EXPECT_TRUE(bytes_.Append(number, record));
        bytes_.Close();
        return line;
    }
    std::string Cells(int32_t number, const CKroHistoryInfo& record) {
        HistoryRow_t cells;
        EXPECT_TRUE(cells_of_.Format(record, cells.cells));
        SetDecimalText(row_[0], number);
        for (int32_t c = 0; c < kHistoryCellCount; ++c) {
            row_[c + 1] = cells.cells[c];
        }
        std::string line;
        EXPECT_TRUE(AppendCsvRow(row_, prefs_, &line));
        return line;
    }

private:
    UserPrefs_t prefs_;
    HistoryRowBytes bytes_;
    CHistoryRowFormatter cells_of_;
    CsvRow row_;
};

// The running number counted up row by row gives the rows its text gives:
// across every carry, from negative numbers to positive ones, after a
// number that was not the next one, and at the largest number, which the
// rows keep once there.
TEST_F(HistoryRowBytesTest, RunningNumbersCountedUp) {
    RowBothWays rows(Prefs(2, 0, 0, 0, 0));
    const CKroHistoryInfo record = PointRecord(kEventTable[0].code);
    const std::vector<int32_t> numbers = {
        -3,        -2,        -1,   0,         1,         2,          8,          9,
        10,        11,        98,   99,        100,       101,        5,          6,
        1999,      2000,      2001, 999999998, 999999999, 1000000000, 1000000001, INT32_MAX - 1,
        INT32_MAX, INT32_MAX, 7,    8};
    for (const int32_t number : numbers) {
        EXPECT_EQ(rows.Bytes(number, record), rows.Cells(number, record)) << number;
    }
}

// A Name that is a message, for every message and a few numbers beyond,
// twice over: the rows of messages whose text is empty, once known so,
// stay the rows of the cells, and so do the others.
TEST_F(HistoryRowBytesTest, NamesThatAreMessagesEmptyOrNot) {
    for (const int32_t language : {0, 2}) {
        RowBothWays rows(Prefs(language, 0, 0, 0, 0));
        CKroHistoryInfo record = PointRecord(kEventTable[0].code);
        record.objectKind = kHistoryObjectMessage;
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (int32_t message = -2; message < kMessageCount + 2; ++message) {
                record.objectId = message;
                ASSERT_EQ(rows.Bytes(message, record), rows.Cells(message, record))
                    << language << " " << message;
            }
        }
    }
}

// Two dates whose days share their place in the builder's dates, in turn:
// each row makes its date anew, so the made texts outgrow their bound and
// start anew, more than once, while the rows stay the rows of the cells.
TEST_F(HistoryRowBytesTest, DatesThatTakeEachOthersPlaceInTurn) {
    RowBothWays rows(Prefs(2, 0, 0, 0, 0));
    CKroHistoryInfo record = PointRecord(kEventTable[0].code);
    // 2023-01-01 and 2024-05-17: sixteen months and sixteen days apart.
    constexpr int64_t kFirst = 1672531200;
    constexpr int64_t kSecond = 1715904000;
    for (int32_t i = 0; i < 250000; ++i) {
        record.time = static_cast<int32_t>((i % 2 == 0 ? kFirst : kSecond) + (i % 1440) * 60);
        ASSERT_EQ(rows.Bytes(i, record), rows.Cells(i, record)) << "row " << i;
    }
}

}  // namespace
