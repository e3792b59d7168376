// The air-handling unit's own section: its lines.
#include "points/network/airhan/airhan_sections.h"

#include <gtest/gtest.h>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using AirhanSections = TextBlockTest;

TEST_F(AirhanSections, EnablesAndKeptValues) {
    // The 200 is held in a uint8_t, but the section steps it as kInt8, so its line carries the
    // signed reading, 200 - 256 = -56. The kept values 11, 71 and 12 differ from their defaults
    // 10, 70 and 10, so a value left at its default would show.
    const XrAirhanT_t airhan{{1, 0, 1, 200, 1}, 1, 0, {11, 71, 12}};
    CheckLayoutSection(airhan,
                       TextBlockWriter()
                           .Head("AirhanT", 0)
                           .Int(1)
                           .Int(0)
                           .Int(1)
                           .Int(-56)
                           .Int(1)
                           .Int(1)
                           .Int(0)
                           .Int(11)
                           .Int(71)
                           .Int(12)
                           .End("AirhanT")
                           .Text(),
                       kAirhanT);
}

}  // namespace
