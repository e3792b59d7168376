// The digital I/O-module points' own section: its lines.
#include "points/io/wago/wago_sections.h"

#include <gtest/gtest.h>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using WagoSections = TextBlockTest;

TEST_F(WagoSections, PropertiesAreThirteenIntegers) {
    WagoDioProp_t wago;
    TextBlockWriter wago_text;
    wago_text.Head("WagoDioProp", 0);
    for (int i = 0; i < 13; ++i) {
        // Every element gets a different value, 0 down to -12, so two swapped steps would show,
        // and the negative numbers also prove that the sign is kept.
        wago.values[i] = -i;
        wago_text.Int(-i);
    }
    CheckLayoutSection(wago, wago_text.End("WagoDioProp").Text(), kWagoDioProp);
}

}  // namespace
