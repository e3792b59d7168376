// The frame rules that every record section and series of the program
// shares, the kinds' own sections too: version 0 only, and a head, name or
// end line that differs takes the fatal path.  What a section's lines are
// is checked beside the section.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

#include "points/core/requests/unit_operation.h"
#include "points/core/textblock/section_frames_test_support.h"
#include "points/every_section_test_support.h"

namespace {

using textblock_testing::EverySection;
using textblock_testing::FrameCase;

using SectionFrames = SectionFramesTest;

TEST_F(SectionFrames, EverySectionRoundTripsItsFreshRecord) {
    for (const FrameCase& c : EverySection()) {
        ExpectFreshRecordRoundTrips(c);
    }
    EXPECT_EQ(fatal_calls_, 0);
}

// Every field of a section's record has a line: one without would be
// neither read nor written.  The stored operation fills the first part of
// the operation record; the rest the requests alone carry.
TEST(SectionLines, EveryFieldOfTheRecordHasALine) {
    const std::map<std::string, size_t> partial = {
        {"InS", offsetof(XrInnerOperation_t, set_point_step)},
    };
    for (const FrameCase& c : EverySection()) {
        const auto found = partial.find(c.name);
        EXPECT_EQ(c.unstepped, found != partial.end() ? found->second : kEveryByteStepped)
            << c.name << ": the field at byte " << c.unstepped << " of its record has no line";
    }
}

TEST_F(SectionFrames, AnotherVersionIsRefusedWithoutReadingOn) {
    for (const FrameCase& c : EverySection()) {
        ExpectAnotherVersionRefused(c);
    }
    EXPECT_EQ(fatal_calls_, 0);
}

TEST_F(SectionFrames, BadHeadNameOrEndTakesTheFatalPath) {
    for (const FrameCase& c : EverySection()) {
        ExpectBadFramesFatal(c);
    }
}

TEST(SectionFatalPath, DefaultEndsTheProcessThroughTheFatalExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ScratchControllerFiles files;
            files.Put("/FLASH/in.mpd", ":S\nRep\n0\n1\n2\n3\n4\n:Rp\n");
            CUtlFFSStream stream;
            ASSERT_EQ(stream.Open("r", "/FLASH/in.mpd"), 0);
            Rep_t r;
            LoadRepBlock(stream, r);
        },
        ::testing::ExitedWithCode(70), "");
}

}  // namespace
