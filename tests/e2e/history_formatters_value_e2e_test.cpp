// The history export of one record of every event code whose texts come
// from the settings with a value, the settings chosen from lists, the port,
// unit and communication errors and the point changes: the run saves its
// file, and each row carries the texts of its event.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/history_records_value.h"
#include "tests/e2e/manager_data_lines.h"

namespace {
using namespace history_records_value;

TEST_F(HistoryE2e, EveryCodeOfTheValueChoiceErrorAndChangeTexts) {
    std::string dump;
    int key = 0;
    for (const EventRecord& r : kRecords) {
        dump += DumpOf(r, ++key).Line();
    }
    HistoryConf conf;
    conf.include = "1";  // the records of class bit 30 (E201 .. E204) too
    const ProgramRun run = Export(conf, dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);

    const std::string file = site_.Read(kHistoryFile);
    ASSERT_EQ(file.compare(0, std::string(kHistoryHeader).size(), kHistoryHeader), 0) << file;
    const std::vector<std::string> lines = FileRows(file);
    ASSERT_EQ(lines.size(), 4 + std::size(kRecords)) << file;
    for (size_t i = 0; i < std::size(kRecords); ++i) {
        const std::string want = std::to_string(i + 1) + ",14/11/2023,22:13," + kRecords[i].cells;
        const std::string& got = lines[4 + i];
        if (kRecords[i].code_of_the_point) {
            EXPECT_EQ(got.substr(0, want.size()), want);
        } else {
            EXPECT_EQ(got, want);
        }
    }
}

TEST_F(HistoryE2e, ValueOutsideItsListStopsTheExport) {
    // A language setting of language 10: the row cannot be made, the export
    // stops and leaves no file.
    DumpRecord language;
    language.key = "2";
    language.code = std::to_string(0x28100083u);
    language.value1 = "10";
    const ProgramRun run = Export(HistoryConf(), DumpRecord().Line() + language.Line());
    EXPECT_EQ(run.exit_status, 74);
    EXPECT_EQ(run.err, Refused("DBdata/dump.txt:2: event A131: a value outside its list (field 10 "
                               "10, field 11 0)",
                               kOutputError));
    EXPECT_EQ(site_.List(), "DBdata");
}

}  // namespace
