// The showcase's own sections: their lines.
#include "points/io/showcase/showcase_sections.h"

#include <gtest/gtest.h>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using ShowcaseSections = TextBlockTest;

// Checks the two showcase sections against the text expected for them, line by line. Every field
// gets a distinct value, so two swapped steps in a layout would show up as swapped lines.
TEST_F(ShowcaseSections, SettingsAreIntegers) {
    CheckLayoutSection(ShowcaseP_t{{1, 2, 3}, 4, 5, 6},
                       TextBlockWriter()
                           .Head("ShowcaseP", 0)
                           .Int(1)
                           .Int(2)
                           .Int(3)
                           .Int(4)
                           .Int(5)
                           .Int(6)
                           .End("ShowcaseP")
                           .Text(),
                       kShowcaseP);
}

TEST_F(ShowcaseSections, WatchInItsFileOrder) {
    // Memory order is both switches, both delays, then the limits, so 1, 2, 3, 4, 12.5, -3.0 must
    // come out as 1, 12.5, 3, 2, -3.0, 4.
    const ShowcaseAiWatchP_t watch{
        1, 2, 3, 4, TempValue_t::FromFloat(12.5f), TempValue_t::FromFloat(-3.0f)};
    CheckLayoutSection(watch,
                       TextBlockWriter()
                           .Head("ShowcaseAiWatchP", 0)
                           .Int(1)
                           .Line("12.5")
                           .Int(3)
                           .Int(2)
                           .Line("-3.0")
                           .Int(4)
                           .End("ShowcaseAiWatchP")
                           .Text(),
                       kShowcaseAiWatchP);
}

}  // namespace
