/*
 * Checks that the empty texts have room but no length, and that keywords agree in both forms.
 */
#include "app/energy_export/unit_header_constants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UnitHeaderConstants, EmptyTextsAndKeywordsInBothForms) {
    EXPECT_EQ(GetEmptyNameText().GetCapacity(), 32);
    EXPECT_EQ(GetEmptyNameText().GetLength(), 0);
    EXPECT_EQ(GetEmptyText().GetCapacity(), 32);
    EXPECT_EQ(GetEmptyText().GetLength(), 0);
    const AreaCsvKeywords& k = GetAreaCsvKeywords();
    EXPECT_STREQ(k.first_line.text.GetString(), "Area CSV-file Lumeira Ver.1");
    // Compared as std::u16string because EXPECT_STREQ takes no char16_t texts.
    EXPECT_EQ(std::u16string(k.first_line.wide.GetString()), u"Area CSV-file Lumeira Ver.1");
    EXPECT_EQ(std::u16string(k.point_end.wide.GetString()), u"@E:PNT-INFO");
    EXPECT_EQ(std::u16string(k.sub_row.wide.GetString()), u"S");
}

}  // namespace
