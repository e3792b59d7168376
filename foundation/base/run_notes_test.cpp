/*
 * Checks which notes are kept and in what order they come back. The notes are one set of state for
 * the whole process, so each test starts with Clear, or lines and causes from an earlier test
 * would show up in its results.
 */
#include "foundation/base/run_notes.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(RunNotesTest, TheFirstCauseStandsAndLeftOutLinesKeepTheirOrder) {
    run_notes::Clear();
    EXPECT_EQ(run_notes::Cause(), "");
    run_notes::NoteCause("DBdata/history.txt:5: 1 field, 20 expected");
    run_notes::NoteCause("a later failure that followed from it");
    EXPECT_EQ(run_notes::Cause(), "DBdata/history.txt:5: 1 field, 20 expected");
    run_notes::NoteLeftOut("first");
    run_notes::NoteLeftOut("second");
    EXPECT_EQ(run_notes::LeftOut(), (std::vector<std::string>{"first", "second"}));
    run_notes::Clear();
    EXPECT_EQ(run_notes::Cause(), "");
    EXPECT_TRUE(run_notes::LeftOut().empty());
}

TEST(RunNotesTest, LinesNotedInAnEveryEndScopeAreSaidAtEveryEndAndAmongTheLeftOut) {
    run_notes::Clear();
    run_notes::NoteLeftOut("settings");
    {
        const run_notes::CEveryEndLines every_end;
        run_notes::NoteLeftOut("backup 1");
        {
            // Scopes are counted per thread: the count goes to 2 here and back to 1 when this one
            // ends, so the outer scope still holds.
            const run_notes::CEveryEndLines inner;
            run_notes::NoteLeftOut("backup 2");
        }
        // Another thread's lines are its own.
        std::thread([] { run_notes::NoteLeftOut("dump"); }).join();
    }
    // Both scopes have ended and the count is 0, so this line joins the left-out lines but not
    // those said at every end.
    run_notes::NoteLeftOut("later");
    EXPECT_EQ(run_notes::LeftOut(),
              (std::vector<std::string>{"settings", "backup 1", "backup 2", "dump", "later"}));
    EXPECT_EQ(run_notes::EveryEndLines(), (std::vector<std::string>{"backup 1", "backup 2"}));
    run_notes::Clear();
    EXPECT_TRUE(run_notes::EveryEndLines().empty());
}

TEST(RunNotesTest, TheFirstEndCauseStandsApartFromTheRefusalsCause) {
    run_notes::Clear();
    run_notes::NoteCause("DBdata/conv.conf: no such file");
    run_notes::NoteEndCause("DBdata/sflfs/FLASH/ManagerData.mpd.gz",
                            "the file head is framed wrongly");
    // This second end cause is dropped whole; its empty file name does not replace the one noted
    // first.
    run_notes::NoteEndCause("", "what followed");
    EXPECT_EQ(run_notes::Cause(), "DBdata/conv.conf: no such file");
    EXPECT_EQ(run_notes::EndCause().file, "DBdata/sflfs/FLASH/ManagerData.mpd.gz");
    EXPECT_EQ(run_notes::EndCause().why, "the file head is framed wrongly");
    run_notes::Clear();
    EXPECT_EQ(run_notes::EndCause().why, "");
    // Clear also reset the flag that an end cause was noted, so this one is accepted. That flag,
    // not the file name, decides, which lets an empty name count as noted.
    run_notes::NoteEndCause("", "the memory ran out while the model was built");
    EXPECT_EQ(run_notes::EndCause().file, "");
    EXPECT_EQ(run_notes::EndCause().why, "the memory ran out while the model was built");
    run_notes::Clear();
}

}  // namespace
