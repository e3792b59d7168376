// The lighting point's own section: its lines.
#include "points/io/nlight/nlight_sections.h"

#include <gtest/gtest.h>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using NLightSections = TextBlockTest;

// The four values check both order and sign: -1 must come back negative in third place, and 80
// must stay last.
TEST_F(NLightSections, SavedStateIsFourIntegers) {
    CheckLayoutSection(
        NLightState_t{1, 1, -1, 80},
        TextBlockWriter().Head("NLightS", 0).Int(1).Int(1).Int(-1).Int(80).End("NLightS").Text(),
        kNLightS);
}

}  // namespace
