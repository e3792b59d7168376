// The chiller's own section: its lines.
#include "points/network/chiller/chiller_sections.h"

#include <gtest/gtest.h>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using ChillerSections = TextBlockTest;

TEST_F(ChillerSections, Enables) {
    // Four different values prove the place of each enable; with equal ones, two swapped lines
    // would still give the expected text.
    CheckLayoutSection(
        XrChillerT_t{1, 2, 3, 4},
        TextBlockWriter().Head("ChillerT", 0).Int(1).Int(2).Int(3).Int(4).End("ChillerT").Text(),
        kChillerT);
}

}  // namespace
