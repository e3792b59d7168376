#include "foundation/base/run_notes.h"

#include <gtest/gtest.h>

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

}  // namespace
