// The committed page of the history event codes is the one the program's
// own event table makes: a code added, removed or renamed in the table
// fails here until the page is made again with gen_event_codes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/history_events/event_codes_page.h"

namespace {

TEST(EventCodesPage, TheCommittedPageIsTheEventTables) {
    const std::string path =
        std::string(TABULON_SOURCE_DIR) + "/docs/formats/history_event_codes.md";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string committed{std::istreambuf_iterator<char>(in), {}};
    const std::string page = event_codes_page::Page();
    EXPECT_EQ(committed, page) << "run tools/history_events/gen_event_codes to make " << path;
    // Every code of the table has its row, with its English text or the kind
    // of text its values make; a code of bit 30 is marked as left out.
    for (const char* row : {
             "| 605028353 | 0x24100001 | A001 | Control |  | Start Up |  |",
             "| 556925936 | 0x213203f0 | B008 | Error |  | (from the values: port, unit or "
             "communication) |  |",
             "| 1141903265 | 0x44100fa1 | E001 | Control | left out | Logged in |  |",
             "| 1209013031 | 0x48101327 | E903 | Settings | left out | Mgmt. Point added | point |",
         }) {
        EXPECT_NE(page.find(row), std::string::npos) << row;
    }
}

}  // namespace
