// The BACnet points' own sections: their lines and the unframed integers
// of the digital kinds.
#include "points/io/bacnet/bacnet_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using BACnetSections = TextBlockTest;

TEST_F(BACnetSections, ObjectsAndStates) {
    // 0xffff is written as 65535, not -1, because the field is a 32-bit integer; the instance of
    // -1 beside it keeps its sign.
    const BACnetObjRef_t ref{1234, 0xffff, -1};
    const struct {
        const char* name;
        const SectionLayout& layout;
    } kinds[] = {
        {"BACnetAi", kBACnetAi},
        {"BACnetAo", kBACnetAo},
        {"BACnetMi", kBACnetMi},
        {"BACnetMo", kBACnetMo},
    };
    // The four layouts share the same steps and differ in the section name, so one reference
    // checks them all.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CheckLayoutSection(
            ref,
            TextBlockWriter().Head(kind.name, 0).Int(1234).Int(65535).Int(-1).End(kind.name).Text(),
            kind.layout);
    }

    BACnetMsProp_t ms;
    ms.value = 3;
    TextBlockWriter ms_text;
    ms_text.Head("MsProp", 0).Int(3);
    for (int i = 0; i < 10; ++i) {
        // Adding i to the digit zero gives one character only up to 9, which the ten texts just
        // reach.
        const std::u16string state = u"State " + std::u16string(1, static_cast<char16_t>(u'0' + i));
        // The size is in bytes: seven units of two bytes, 14 in all. The rest of the 25 units
        // stays zero from the initializer, which also ends the text.
        std::memcpy(ms.state_texts[i], state.data(), state.size() * 2);
        ms_text.Hex(state, 25);
    }
    CheckLayoutSection(ms, ms_text.End("MsProp").Text(), kMsProp);
}

TEST_F(BACnetSections, BinaryPropertiesAreUnframedAndUnchecked) {
    const BACnetBinaryProp_t prop{{1, 3, 5, 0xffff, 7, 4, 9}};
    CheckLayoutSection(
        prop, TextBlockWriter().Int(1).Int(3).Int(5).Int(65535).Int(7).Int(4).Int(9).Text(),
        kBACnetBinaryProp);
    // Six values: the seventh is taken from the next line, and nothing
    // notices until a later end line.
    auto stream =
        Reader(TextBlockWriter().Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).Line(":Lim").Text());
    BACnetBinaryProp_t back;
    // The load still returns 1, although the line ":Lim" was used up as the seventh value and read
    // as -1.
    EXPECT_EQ(LoadSection(kBACnetBinaryProp, *stream, &back), 1);
    EXPECT_EQ(back.values[6], -1);
    EXPECT_EQ(fatal_calls_, 0);
}

}  // namespace
