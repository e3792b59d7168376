// The computed analog point's own section: its lines.
#include "points/io/pseudo_ai/pseudo_ai_sections.h"

#include <gtest/gtest.h>

#include <cstring>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using PseudoAiSections = TextBlockTest;

TEST_F(PseudoAiSections, ComputedPointLinkNames) {
    ANLinkP_t link{280, {}, {}};
    // The remaining eleven bytes stay zero, so this name ends at its terminator and its line holds
    // five characters.
    std::memcpy(link.first_name, "first", 5);
    // The literal's own terminator is left out, so the field has none, and the expected line must
    // stop at the field's size.
    std::memcpy(link.source_name, "0123456789abcdef", 16);  // all 16 used
    CheckLayoutSection(link,
                       TextBlockWriter()
                           .Head("ANLinkP", 0)
                           .Int(280)
                           .Line("first")
                           .Line("0123456789abcdef")
                           .End("ANLinkP")
                           .Text(),
                       kANLinkP);
}

}  // namespace
