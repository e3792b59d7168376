#include "foundation/messages/string_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each built-in table read back from its packed form: every row in order,
// each text where the next one starts after it, and the end row.
TEST(StringTable, EveryBuiltInTableHoldsAllRowsInOrder) {
    PackedMessageTable_t (*const tables[])() = {
        GetJapaneseMessageTable,   GetChineseMessageTable, GetEnglishMessageTable,
        GetFrenchMessageTable,     GetGermanMessageTable,  GetItalianMessageTable,
        GetSpanishMessageTable,    GetKoreanMessageTable,  GetDutchMessageTable,
        GetPortugueseMessageTable,
    };
    for (auto* table : tables) {
        const PackedMessageTable_t packed = table();
        std::vector<StringRow_t> rows(kMessageTableRows);
        UnpackMessageTable(packed, rows.data());
        int32_t count = 0;
        while (rows[count].number >= 0) {
            ASSERT_EQ(rows[count].number, count);
            ASSERT_EQ(rows[count].reserved, 0);
            ASSERT_EQ(rows[count].text == nullptr, count == 4761) << count;
            ++count;
        }
        EXPECT_EQ(count, 4762);
        EXPECT_EQ(rows[count].reserved, 0);
        ASSERT_NE(rows[count].text, nullptr);
        EXPECT_EQ(rows[count].text[0], 0);  // the end row's empty text
        EXPECT_EQ(rows[0].text[0], 0);      // message 0 is the empty text
        // The texts lie one after the other, each ended by its 0.
        for (int32_t i = 0; i + 1 < 4761; ++i) {
            ASSERT_EQ(rows[i].text + std::u16string(rows[i].text).size() + 1, rows[i + 1].text)
                << i;
        }
    }
}

// The built-in rows a table is indexed from are the packed rows: the same
// texts at the same numbers.
TEST(StringTable, BuiltInTableGivesThePackedTexts) {
    auto english = std::make_unique<CEStringTable>();
    EXPECT_EQ(english->GetText(1), nullptr);  // no rows before the index
    english->BuildIndex();
    std::vector<StringRow_t> rows(kMessageTableRows);
    UnpackMessageTable(GetEnglishMessageTable(), rows.data());
    for (int32_t number = 0; number < 4761; ++number) {
        ASSERT_EQ(english->GetText(number), rows[number].text) << number;
    }
    EXPECT_EQ(english->GetText(4761), nullptr);
    EXPECT_EQ(std::u16string(english->GetText(1)), u"%s");
    english->BuildIndex();  // a second build keeps the same rows
    EXPECT_EQ(english->GetText(1), rows[1].text);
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
