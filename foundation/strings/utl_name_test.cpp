/*
 * Takes one name from its empty start to literal text, then to a message number, and on through
 * copies, checking that text, number and flag change together.
 */
#include "foundation/strings/utl_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Text(const CUtlName& name) {
    return std::u16string(name.GetName().GetString());
}

TEST(UtlNameTest, TextOrMessageNumber) {
    CUtlName name;
    EXPECT_EQ(name.GetName().GetCapacity(), 32);
    EXPECT_EQ(Text(name), u"");
    EXPECT_EQ(name.GetStringId(), -1);
    EXPECT_FALSE(name.IsFromCatalogue());

    name.SetName(CBasicStr<char16_t>(u"Area 1 of the building"));
    EXPECT_EQ(Text(name), u"Area 1 of the building");
    // Taken while the buffer holds 22 characters, to show below that SetStringId empties the text
    // without giving up its room.
    const int32_t capacity = name.GetName().GetCapacity();

    name.SetStringId(4739);
    EXPECT_EQ(name.GetStringId(), 4739);
    EXPECT_TRUE(name.IsFromCatalogue());
    EXPECT_EQ(Text(name), u"");
    EXPECT_EQ(name.GetName().GetCapacity(), capacity);

    CUtlName copy;
    // The target gets a text of its own first, so that the assignment must overwrite old content,
    // not just fill a new name.
    copy.SetName(CBasicStr<char16_t>(u"other"));
    copy = name;
    EXPECT_EQ(copy.GetStringId(), 4739);
    EXPECT_TRUE(copy.IsFromCatalogue());
    EXPECT_EQ(Text(copy), u"");

    copy.SetName(CBasicStr<char16_t>(u"Lobby"));
    EXPECT_EQ(copy.GetStringId(), -1);
    EXPECT_FALSE(copy.IsFromCatalogue());
    const CUtlName copied(copy);
    EXPECT_EQ(Text(copied), u"Lobby");

    copy.SetName(CBasicStr<char16_t>(0));  // a string without a buffer names nothing
    EXPECT_EQ(Text(copy), u"");
}

}  // namespace
