/*
 * Checks slot names and CUtlName texts against the catalogue, which each test makes ready first
 * with EnsureCatalogue.
 */
#include "foundation/format/name_format.h"

#include <gtest/gtest.h>

#include "foundation/messages/catalogue_test_support.h"
#include "foundation/strings/utl_name.h"

namespace {

TEST(NameFormatTest, HotWaterEquipmentSlots) {
    EnsureCatalogue();
    struct Case {
        int32_t kind, index;
        const char16_t* text;
    };
    // Rows take a kind's last slot and the index just beyond it: 11 gives the twelfth heat-pump
    // name, 12 falls back to the first. Kinds 2, 5 and -1 have no table entry.
    const Case cases[] = {
        {0, 0, u"Tank1"},
        {0, 1, u"Tank2"},
        {0, 2, u"Tank1"},
        {0, -1, u"Tank1"},
        {1, 0, u"HP Eqp. 1"},
        {1, 11, u"HP Eqp. 12"},
        {1, 12, u"HP Eqp. 1"},
        {1, INT32_MIN, u"HP Eqp. 1"},
        {20, 0, u"RH Eqp. 1"},
        {20, 11, u"RH Eqp. 12"},
        {20, 12, u"RH Eqp. 1"},
        {2, 0, u""},
        {5, 3, u""},
        {-1, 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(FormatHwsEquipName(c.kind, c.index, Prefs(2, 0, 0, 0, 0))), c.text)
            << c.kind << "/" << c.index;
    }
}

TEST(NameFormatTest, NameTextOrMessageInTheUsersLanguage) {
    EnsureCatalogue();
    CUtlName name;
    EXPECT_EQ(U(name.GetText(Prefs(2, 0, 0, 0, 0))), u"");
    name.SetName(CBasicStr<char16_t>(u"Hall A"));
    EXPECT_EQ(U(name.GetText(Prefs(0, 0, 0, 0, 0))), u"Hall A");
    // Once an id is set the name comes from the catalogue, so "Hall A" no longer shows and the
    // language starts to matter.
    name.SetStringId(2);
    EXPECT_EQ(U(name.GetText(Prefs(2, 0, 0, 0, 0))), u"English");
    EXPECT_EQ(U(name.GetText(Prefs(0, 0, 0, 0, 0))), u"Japanese");
    // Language values 10 and -1 are expected to give the English text, as 2 does.
    EXPECT_EQ(U(name.GetText(Prefs(10, 0, 0, 0, 0))), u"English");
    EXPECT_EQ(U(name.GetText(Prefs(-1, 0, 0, 0, 0))), u"English");
}

}  // namespace
