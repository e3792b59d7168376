// The frame rules that every record section and series shares: version 0
// only, and a head, name or end line that differs takes the fatal path.
#include <gtest/gtest.h>

#include <string>

#include "points/core/textblock/all_sections_test_support.h"
#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using textblock_testing::AllSections;
using textblock_testing::FrameCase;

using SectionFrames = TextBlockTest;

// A section added to AllSections is covered by these frame tests without further code. The loader
// must stop right after its own end line, since another section may follow in the same stream.
TEST_F(SectionFrames, EverySectionRoundTripsItsFreshRecord) {
    for (const FrameCase& c : AllSections()) {
        SCOPED_TRACE(c.name);
        int32_t saved_result = 0;
        const std::string saved = Saved(c.save, &saved_result);
        EXPECT_EQ(saved_result, 1);
        EXPECT_TRUE(saved.starts_with(":S\n" + c.name + "\n0\n"));
        EXPECT_TRUE(saved.ends_with("\n:" + c.name + "\n"));
        auto stream = Reader(saved);
        EXPECT_EQ(c.load(*stream), 1);
        EXPECT_EQ(Rest(*stream), "");
    }
    EXPECT_EQ(fatal_calls_, 0);
}

TEST_F(SectionFrames, AnotherVersionIsRefusedWithoutReadingOn) {
    for (const FrameCase& c : AllSections()) {
        SCOPED_TRACE(c.name);
        // 0.5 must not be cut down to version 0, nor 0x accepted for its leading zero.
        for (const char* version : {"1", "-1", "0.5", "0x"}) {
            auto stream = Reader(TextBlockWriter().Head(c.name).Line(version).Line("rest").Text());
            EXPECT_EQ(c.load(*stream), 0) << version;
            // Only the head, the name and the version are consumed, so the stream stands at the
            // line after the version.
            EXPECT_EQ(Rest(*stream), "rest\n");
        }
    }
    EXPECT_EQ(fatal_calls_, 0);
}

TEST_F(SectionFrames, BadHeadNameOrEndTakesTheFatalPath) {
    for (const FrameCase& c : AllSections()) {
        SCOPED_TRACE(c.name);
        const std::string saved = Saved(c.save);
        // Puts an x after the name in the end line, so :Rep becomes :Repx. A comparison of the
        // leading characters alone would let it through.
        const std::string bad_end = saved.substr(0, saved.size() - 1) + "x\n";
        const std::string inputs[] = {
            TextBlockWriter().Line("S").Line(c.name).Int(0).Text(),
            TextBlockWriter().Line(":S").Line(c.name + "x").Int(0).Text(),
            TextBlockWriter().Line(":S\r").Line(c.name).Int(0).Text(),
            "",
            bad_end,
        };
        for (const std::string& input : inputs) {
            // Reset for each input, so the 1 below means exactly one fatal call per load.
            fatal_calls_ = 0;
            auto stream = Reader(input);
            EXPECT_EQ(c.load(*stream), 0) << input.substr(0, 40);
            EXPECT_EQ(fatal_calls_, 1) << input.substr(0, 40);
        }
    }
}

// Runs without the TextBlockTest fixture, so that the default fatal handling is in force. The four
// numbers are good and only the end line :Rp is wrong, so the exit comes after the fields were
// read.
TEST(SectionFatalPath, DefaultEndsTheProcessThroughTheFatalExit) {
    // This style runs the test binary afresh for the child process instead of continuing from a
    // plain fork, which matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ScratchControllerFiles files;
            files.Put("/FLASH/in.mpd", ":S\nRep\n0\n1\n2\n3\n4\n:Rp\n");
            CUtlFFSStream stream;
            stream.Open("r", "/FLASH/in.mpd");
            Rep_t r;
            LoadRepBlock(stream, r);
        },
        ::testing::ExitedWithCode(70), "");
}

}  // namespace
