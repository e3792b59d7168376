// The history export of one record of every two-state, choice-list and
// set-point or temperature event code, run by the program: each record
// gets its texts, and the file is saved.
#include <iterator>

#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/history_records_state.h"
#include "tests/e2e/manager_data_lines.h"

namespace {
using namespace history_records_state;

TEST_F(HistoryE2e, EveryTwoStateChoiceAndTemperatureCodeHasItsTexts) {
    std::string dump;
    std::string rows;
    int32_t key = 0;
    for (const StateRecord& r : kRecords) {
        ++key;
        dump += DumpOf(r, key).Line();
        const char* details = r.cells == Cells::kPoint  ? "3,,44,"
                              : r.cells == Cells::kPort ? "3,,,"
                                                        : ",,,";
        rows += std::to_string(key) + ",14/11/2023,22:13," + r.type + "," + r.number + "," +
                r.contents + ",,," + details + "\r\n";
    }
    ASSERT_EQ(std::size(kRecords), 59u);
    HistoryConf conf;
    conf.include = "1";  // the records of record-class bit 30 too
    const ProgramRun run = Export(conf, dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.Read(kHistoryFile), std::string(kHistoryHeader) + rows);
}

}  // namespace
