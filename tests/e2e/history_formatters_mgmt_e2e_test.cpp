// The history export of one record of every event code whose texts come
// from the power limit, peak-cut and metering texts, the hot-water equipment
// texts and the management, network and maintenance texts: the run saves
// its file, and each row carries the texts of its event.
#include <cstdint>
#include <iterator>
#include <string>

#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/history_records_mgmt.h"
#include "tests/e2e/manager_data_lines.h"

namespace {
using namespace history_records_mgmt;

TEST_F(HistoryE2e, EveryCodeOfThePowerHotWaterAndManagementTexts) {
    ASSERT_EQ(std::size(kRecords), 37u);  // 18 + 9 + 10 event codes
    std::string dump;
    for (size_t i = 0; i < std::size(kRecords); ++i) {
        dump += DumpOf(kRecords[i], static_cast<int32_t>(i + 1)).Line();
    }
    HistoryConf conf;
    conf.include = "1";  // the records of record-class bit 30 too
    const ProgramRun run = Export(conf, dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);

    const std::string file = site_.Read(kHistoryFile);
    const std::string header = kHistoryHeader;
    ASSERT_EQ(file.compare(0, header.size(), header), 0) << file;
    // Row by row; a row whose Code cell is the point model's is checked up to it.
    size_t at = header.size();
    for (size_t i = 0; i < std::size(kRecords); ++i) {
        const std::string want = std::to_string(i + 1) + ",14/11/2023,22:13," + kRecords[i].cells;
        const size_t end = file.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "row " << i + 1;
        const std::string row = file.substr(at, end - at);
        if (kRecords[i].code_of_the_point) {
            EXPECT_EQ(row.substr(0, want.size()), want);
        } else {
            EXPECT_EQ(row, want);
        }
        at = end + 2;
    }
    EXPECT_EQ(at, file.size());
}

}  // namespace
