// The tables of docs/formats/history_dump.md that say how a row's cells
// follow from the dump's fields: the "Instructed by" text of every source
// kind, and the Port, Address and Code cells of every display type.  Each
// row of a table is run through the program; a page row the program does
// not follow fails here.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/history_e2e_site.h"

namespace {

// The rows of the page's table under `heading`: its cells, trimmed, the
// heading and rule rows left out.
std::vector<std::vector<std::string>> TableUnder(const std::string& heading) {
    std::ifstream in(std::string(TABULON_SOURCE_DIR) + "/docs/formats/history_dump.md",
                     std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::vector<std::string>> rows;
    size_t at = page.find(heading);
    if (at == std::string::npos) {
        return rows;
    }
    at = page.find("\n|", at);
    bool head = true;
    for (size_t end; at != std::string::npos && at + 1 < page.size() && page[at + 1] == '|';
         at = end) {
        end = page.find('\n', at + 1);
        const std::string line = page.substr(at + 2, end - at - 2);
        std::vector<std::string> cells;
        for (size_t from = 0, bar; (bar = line.find(" |", from)) != std::string::npos;
             from = bar + 2) {
            std::string cell = line.substr(from, bar - from);
            cell.erase(0, cell.find_first_not_of(' '));
            cells.push_back(cell);
        }
        if (!head && cells.size() > 1 && cells[0].rfind("---", 0) != 0) {
            rows.push_back(cells);
        }
        head = false;
    }
    return rows;
}

// The first text in backticks of a cell, or "" for none.
std::string Quoted(const std::string& cell) {
    const size_t open = cell.find('`');
    const size_t close = open == std::string::npos ? open : cell.find('`', open + 1);
    return close == std::string::npos ? "" : cell.substr(open + 1, close - open - 1);
}

// The numbers a cell lists: "6, 7", "26 to 30".
std::vector<int> Numbers(const std::string& cell) {
    std::vector<int> numbers;
    for (size_t at = 0; at < cell.size();) {
        size_t used = 0;
        const int first = std::stoi(cell.substr(at), &used);
        at += used;
        int last = first;
        if (cell.compare(at, 4, " to ") == 0) {
            at += 4;
            last = std::stoi(cell.substr(at), &used);
            at += used;
        }
        for (int n = first; n <= last; ++n) {
            numbers.push_back(n);
        }
        at = cell.find_first_of("0123456789", at);
    }
    return numbers;
}

TEST_F(HistoryE2e, EverySourceKindShowsTheInstructedByTextOfThePage) {
    const std::vector<std::vector<std::string>> rows = TableUnder("### Instructed by");
    ASSERT_EQ(rows.size(), 23u);
    std::string dump;
    std::vector<std::string> expected;
    for (const std::vector<std::string>& row : rows) {
        if (row[0] == "any other") {
            continue;
        }
        DumpRecord record;
        record.key = std::to_string(expected.size() + 1);
        record.source_kind = row[0];
        record.source_user = "5";
        record.source_name = "Op";
        dump += record.Line();
        const bool named = row[1].find("and the name") != std::string::npos;
        expected.push_back(Quoted(row[1]) + (named ? "Op" : ""));
    }
    ASSERT_EQ(expected.size(), 22u);
    const ProgramRun run = Export(HistoryConf(), dump);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> file = FileRows(site_.Read(kHistoryFile));
    ASSERT_EQ(file.size(), 4 + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // No., Date, Time, Type, History No., Contents, Name, Instructed by.
        std::string cell = file[4 + i];
        for (int skip = 0; skip < 7; ++skip) {
            cell.erase(0, cell.find(',') + 1);
        }
        EXPECT_EQ(cell.substr(0, cell.find(',')), expected[i]) << "source kind " << i;
    }

    // A kind beyond the table refuses the export.
    DumpRecord beyond;
    beyond.source_kind = "22";
    const ProgramRun refused = Export(HistoryConf(), beyond.Line());
    EXPECT_EQ(refused.exit_status, 74);
    EXPECT_EQ(refused.err, Refused("DBdata/dump.txt:1: source kind 22 (field 14) is outside 0..21",
                                   kOutputError));
}

TEST_F(HistoryE2e, EveryDisplayTypeOfThePageShowsItsPortAddressAndCode) {
    // Port, Address and Code of each kind of display type, with port 1,
    // address 5 and error code 13312.
    const std::vector<std::vector<std::string>> shown =
        TableUnder("| field 12 | Port | Address | Code |");
    const std::vector<std::vector<std::string>> types = TableUnder("### Display type");
    ASSERT_EQ(shown.size(), 8u);
    ASSERT_EQ(types.size(), 16u);
    std::string dump;
    std::vector<std::vector<std::string>> expected;
    for (const std::vector<std::string>& type : types) {
        const std::vector<std::string>* cells = nullptr;
        for (const std::vector<std::string>& row : shown) {
            if (row[0].find(type[2]) != std::string::npos) {
                cells = &row;
            }
        }
        ASSERT_NE(cells, nullptr) << type[2];
        for (const int display_type : Numbers(type[0])) {
            // B008, a unit error with the point's Port, Address, ID and Code.
            DumpRecord record =
                EventDumpRecord(static_cast<int32_t>(expected.size() + 1), 0x213203f0, 0, 0, "");
            record.object_kind = "2";
            record.object_id = "105";
            record.point_type = std::to_string(display_type);
            record.port = "1";
            record.address = "5";
            record.target = "105";
            record.error_code = "13312";
            dump += record.Line();
            std::vector<std::string> want;
            for (size_t i = 1; i <= 3; ++i) {
                want.push_back((*cells)[i] == "empty" ? "" : (*cells)[i]);
            }
            want.push_back(std::to_string(display_type));
            expected.push_back(want);
        }
    }
    const ProgramRun run = Export(HistoryConf(), dump);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> file = FileRows(site_.Read(kHistoryFile));
    ASSERT_EQ(file.size(), 4 + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& row = file[4 + i];
        // ..., Port, Address, ID, Code: the last four cells.
        std::vector<std::string> cells;
        size_t end = row.size();
        for (int n = 0; n < 4; ++n) {
            const size_t comma = row.rfind(',', end - 1);
            cells.insert(cells.begin(), row.substr(comma + 1, end - comma - 1));
            end = comma;
        }
        SCOPED_TRACE("display type " + expected[i][3]);
        EXPECT_EQ(cells[0], expected[i][0]);
        EXPECT_EQ(cells[1], expected[i][1]);
        EXPECT_EQ(cells[3], expected[i][2]);
    }
}

}  // namespace
