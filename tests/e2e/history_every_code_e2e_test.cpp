// The history export of one record of every event code the event table
// knows: the records with formatter texts of the three formatter families,
// and one record of plain values of each code whose texts are a message.
// The run saves its file with a row of each record under the code's event
// number, and a code added to the table without a record here fails.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "history/event_table.h"
#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/history_records_mgmt.h"
#include "tests/e2e/history_records_state.h"
#include "tests/e2e/history_records_value.h"

namespace {

// The event number of a code as the row shows it (the numbers are ASCII).
std::string NumberOf(uint32_t code) {
    const EventTableEntry_t* entry = FindEventEntry(code);
    std::string number;
    for (const char16_t* c = entry != nullptr ? entry->number : u""; *c != 0; ++c) {
        number += static_cast<char>(*c);
    }
    return number;
}

// The cell at `index` of a row whose cells up to it hold no separator.
std::string CellOf(const std::string& row, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t comma = row.find(',', start);
        if (comma == std::string::npos) {
            return {};
        }
        start = comma + 1;
    }
    return row.substr(start, row.find(',', start) - start);
}

// One record of every event code: the dump's lines, and the codes in the
// order of their keys (the first key given, then one up each).
std::string EveryCodeDump(std::vector<uint32_t>* codes, int32_t first_key = 1) {
    std::string dump;
    const auto add = [&](const DumpRecord& record, uint32_t code) {
        dump += record.Line();
        codes->push_back(code);
    };
    int32_t key = first_key;
    const auto next_key = [&] { return key++; };
    for (const history_records_value::EventRecord& r : history_records_value::kRecords) {
        add(history_records_value::DumpOf(r, next_key()), r.code);
    }
    for (const history_records_state::StateRecord& r : history_records_state::kRecords) {
        add(history_records_state::DumpOf(r, next_key()), r.code);
    }
    for (const history_records_mgmt::EventRecord& r : history_records_mgmt::kRecords) {
        add(history_records_mgmt::DumpOf(r, next_key()), r.code);
    }
    // Every code whose texts are a message, with plain values.
    for (const EventTableEntry_t& entry : kEventTable) {
        if (entry.handler.kind != EventHandlerKind::kFormatter) {
            add(EventDumpRecord(next_key(), entry.code, 0, 0, ""), entry.code);
        }
    }
    return dump;
}

TEST_F(HistoryE2e, OneRecordOfEveryEventCodeMakesItsRow) {
    std::vector<uint32_t> codes;  // in the order of the dump's keys
    const std::string dump = EveryCodeDump(&codes);

    // The dump holds each table code once, and no other code.
    std::set<uint32_t> table_codes;
    for (const EventTableEntry_t& entry : kEventTable) {
        table_codes.insert(entry.code);
    }
    ASSERT_EQ(table_codes.size(), static_cast<size_t>(kEventTableSize));
    ASSERT_EQ(codes.size(), table_codes.size());
    EXPECT_EQ(std::set<uint32_t>(codes.begin(), codes.end()), table_codes);

    HistoryConf conf;
    conf.include = "1";  // the records of record-class bit 30 too
    const ProgramRun run = Export(conf, dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));

    const std::string file = site_.Read(kHistoryFile);
    ASSERT_EQ(file.compare(0, std::string(kHistoryHeader).size(), kHistoryHeader), 0) << file;
    const std::vector<std::string> rows = FileRows(file);
    ASSERT_EQ(rows.size(), 4 + codes.size()) << file;
    ASSERT_EQ(rows.size(), 253u);
    std::string joined;
    for (const std::string& row : rows) {
        joined += row + "\r\n";
    }
    EXPECT_EQ(joined, file);  // nothing after the last row end
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::string& row = rows[4 + i];
        ASSERT_FALSE(row.empty()) << "row " << i + 1;
        EXPECT_EQ(CellOf(row, 0), std::to_string(i + 1)) << row;
        EXPECT_EQ(CellOf(row, 4), NumberOf(codes[i])) << "code " << codes[i] << ": " << row;
        // Contents: every event has its text.
        EXPECT_NE(CellOf(row, 5), "") << row;
    }
}

// The rows are made on several threads in chunks of the sorted order: the
// file is the same byte for byte as the one a single thread makes, for a
// dump of many copies of every code in reverse key order.
TEST_F(HistoryE2e, TheFileIsTheSameOnOneThreadAndOnMany) {
    std::string dump;
    std::vector<uint32_t> codes;
    constexpr int32_t kCopies = 40;
    for (int32_t copy = kCopies - 1; copy >= 0; --copy) {
        dump += EveryCodeDump(&codes, copy * 1000 + 1);
    }
    HistoryConf conf;
    conf.include = "1";
    Conf(conf.Text());
    site_.Write("DBdata/dump.txt", dump);
    std::string one_thread;
    for (const char* workers : {"1", "3", "8", ""}) {
        SCOPED_TRACE(workers);
        if (*workers != 0) {
            setenv("TABULON_EXPORT_WORKERS", workers, 1);
        } else {
            unsetenv("TABULON_EXPORT_WORKERS");  // one a core
        }
        const ProgramRun run = Run();
        unsetenv("TABULON_EXPORT_WORKERS");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
        const std::string file = site_.Read(kHistoryFile);
        if (one_thread.empty()) {
            one_thread = file;
            EXPECT_EQ(FileRows(file).size(), 4 + codes.size());
        } else {
            EXPECT_TRUE(file == one_thread) << "the file differs from the one-thread file";
        }
    }
}

}  // namespace
