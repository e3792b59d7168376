// The frame rules that every record section and series shares, as checks
// of one section: its fresh record round-trips, another version is refused
// without reading on, and a head, name or end line that differs takes the
// fatal path.  Every section of the program is checked over EverySection
// (points/section_frames_test.cpp).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "points/core/textblock/all_sections_test_support.h"
#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

class SectionFramesTest : public TextBlockTest {
protected:
    using FrameCase = textblock_testing::FrameCase;

    void ExpectFreshRecordRoundTrips(const FrameCase& c) {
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

    void ExpectAnotherVersionRefused(const FrameCase& c) {
        SCOPED_TRACE(c.name);
        for (const char* version : {"1", "-1", "0.5", "0x"}) {
            auto stream = Reader(TextBlockWriter().Head(c.name).Line(version).Line("rest").Text());
            EXPECT_EQ(c.load(*stream), 0) << version;
            EXPECT_EQ(Rest(*stream), "rest\n");
        }
    }

    void ExpectBadFramesFatal(const FrameCase& c) {
        SCOPED_TRACE(c.name);
        const std::string saved = Saved(c.save);
        const std::string bad_end = saved.substr(0, saved.size() - 1) + "x\n";
        const std::string inputs[] = {
            TextBlockWriter().Line("S").Line(c.name).Int(0).Text(),
            TextBlockWriter().Line(":S").Line(c.name + "x").Int(0).Text(),
            TextBlockWriter().Line(":S\r").Line(c.name).Int(0).Text(),
            "",
            bad_end,
        };
        for (const std::string& input : inputs) {
            fatal_calls_ = 0;
            auto stream = Reader(input);
            EXPECT_EQ(c.load(*stream), 0) << input.substr(0, 40);
            EXPECT_EQ(fatal_calls_, 1) << input.substr(0, 40);
        }
    }
};
