// The committed pages of the history event codes and of their texts are the
// ones the program's own event table and the built program make: a code
// added, removed or renamed in the table, or a text the program writes
// differently, fails here until the pages are made again with
// gen_event_codes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tools/history_events/event_codes_page.h"
#include "tools/history_events/event_texts_page.h"

namespace {

std::string ReadPage(const std::string& name) {
    std::ifstream in(std::string(TABULON_SOURCE_DIR) + "/docs/formats/" + name, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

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

// Every code whose texts come from the values has its section with the
// texts the program writes: a number the text shows, a value outside a list
// that refuses the export, a text value as it stands, the examples of a
// note.
TEST(EventCodesPage, TheCommittedTextsPageIsWhatTheProgramWrites) {
    ScratchDir scratch;
    const std::string page = event_texts_page::Page(TABULON_BINARY, scratch.path() / "site");
    const std::string committed = ReadPage("history_event_texts.md");
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(committed, page) << "run tools/history_events/gen_event_codes to make "
                                  "docs/formats/history_event_texts.md";
    for (const EventTableEntry_t& entry : kEventTable) {
        const std::string head =
            "### " + platform::Utf16ToUtf8(entry.number) + " (" + std::to_string(entry.code) + ",";
        const bool formatter = entry.handler.kind == EventHandlerKind::kFormatter;
        EXPECT_EQ(page.find(head) != std::string::npos, formatter) << head;
    }
    for (const char* row : {
             // B008: the unit number of field 10.
             "| any | 0 | 101 | abc | `A/C error Detection(Unit{10})` |",
             // A131: a language outside the list refuses the export.
             "| 9 | 0 | 101 | abc | `Language modified(Portuguese)` |\n"
             "| any other | 0 | 101 | abc | refused: \"File Output Error\" |",
             // A023: field 13 as it stands.
             "| any | 0 | 101 | abc | `Area renamed({13})` |",
             // C003: a choice by field 10.
             "| 1 | 0 | 101 | abc | `Schedule Term[Begin]` |\n"
             "| any other | 0 | 101 | abc | `Schedule Term[End]` |",
             // B103 and C111: tenths of a degree, with a decimal or rounded.
             "| 225 | 0 | 101 |  | `Setpoint changed(22.5°C)` |",
             "| -25 | 0 | 101 |  | `Cool Recovery Temp modified(-3°C)` |",
         }) {
        EXPECT_NE(page.find(row), std::string::npos) << row;
    }
}

}  // namespace
