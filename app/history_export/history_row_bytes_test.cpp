#include "app/history_export/history_row_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/messages/catalogue_test_support.h"
#include "history/event_table.h"
#include "history/formatters/formatter_test_support.h"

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

// Two dates whose days share their place in the builder's dates, in turn:
// each row makes its date anew, so the made texts outgrow their bound and
// start anew, more than once, while the rows stay the rows of the cells.
TEST_F(HistoryRowBytesTest, DatesThatTakeEachOthersPlaceInTurn) {
    const UserPrefs_t prefs = Prefs(2, 0, 0, 0, 0);
    HistoryRowBytes bytes(prefs);
    CHistoryRowFormatter cells_of(prefs);
    CsvRow row;
    row.SetSize(kHistoryCellCount + 1);
    CKroHistoryInfo record = PointRecord(kEventTable[0].code);
    // 2023-01-01 and 2024-05-17: sixteen months and sixteen days apart.
    constexpr int64_t kFirst = 1672531200;
    constexpr int64_t kSecond = 1715904000;
    std::string line;
    std::string expected;
    for (int32_t i = 0; i < 250000; ++i) {
        record.time = static_cast<int32_t>((i % 2 == 0 ? kFirst : kSecond) + (i % 1440) * 60);
        HistoryRow_t cells;
        ASSERT_TRUE(cells_of.Format(record, cells.cells));
        SetDecimalText(row[0], i);
        for (int32_t c = 0; c < kHistoryCellCount; ++c) {
            row[c + 1] = cells.cells[c];
        }
        expected.clear();
        ASSERT_TRUE(AppendCsvRow(row, prefs, &expected));
        line.clear();
        bytes.Open(&line);
        ASSERT_TRUE(bytes.Append(i, record));
        bytes.Close();
        ASSERT_EQ(line, expected) << "row " << i;
    }
}

}  // namespace
