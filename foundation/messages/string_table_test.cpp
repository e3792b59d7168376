#include "foundation/messages/string_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

TEST(StringTable, EveryBuiltInTableHoldsAllRowsInOrder) {
    const StringRow_t* tables[] = {
        kJapaneseMessageRows, kChineseMessageRows,    kEnglishMessageRows, kFrenchMessageRows,
        kGermanMessageRows,   kItalianMessageRows,    kSpanishMessageRows, kKoreanMessageRows,
        kDutchMessageRows,    kPortugueseMessageRows,
    };
    for (const StringRow_t* rows : tables) {
        int32_t count = 0;
        while (rows[count].number >= 0) {
            ASSERT_EQ(rows[count].number, count);
            ASSERT_EQ(rows[count].reserved, 0);
            ASSERT_EQ(rows[count].text == nullptr, count == 4761) << count;
            ++count;
        }
        EXPECT_EQ(count, 4762);
        EXPECT_EQ(rows[0].text[0], 0);  // message 0 is the empty text
    }
}

// A table with gaps, a repeated number and a number beyond the index.
constexpr StringRow_t kSparseRows[] = {
    {0, 0, u""},       {0, 5, u"first"},     {0, 7, nullptr},
    {0, 5, u"second"}, {0, 4762, u"beyond"}, {0, INT32_MAX, u"far beyond"},
    {0, -1, u"end"},   {0, 9, u"after end"},
};

class SparseTable final : public CStringTable {
protected:
    const StringRow_t* GetTable() const override { return kSparseRows; }
};

TEST(StringTable, IndexFollowsTheRowsUpToTheEndRow) {
    auto table = std::make_unique<SparseTable>();
    EXPECT_EQ(table->GetText(5), nullptr);  // no index yet
    table->BuildIndex();

    EXPECT_EQ(std::u16string(table->GetText(5)), u"second");  // a later row replaces
    EXPECT_EQ(table->GetText(7), nullptr);
    // Numbers without a row read row 0, the empty text; so do the rows after
    // the end row.
    EXPECT_EQ(std::u16string(table->GetText(1)), u"");
    EXPECT_EQ(std::u16string(table->GetText(9)), u"");
    EXPECT_EQ(std::u16string(table->GetText(4761)), u"");
    for (int32_t outside : {-1, 4762, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(table->GetText(outside), nullptr) << outside;
    }
}

}  // namespace
