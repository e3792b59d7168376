#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/catalogue_test_support.h"
#include "foundation/messages/load_message_text.h"
#include "foundation/messages/string_manager.h"
#include "resources/messages/message_rows.h"

namespace {

// A table of given rows, looked up through the index of them.
class RowTable final : public CStringTable {
public:
    explicit RowTable(const StringRow_t* rows) : rows_(rows) { BuildIndex(); }

protected:
    const StringRow_t* GetTable() const override { return rows_; }

private:
    const StringRow_t* rows_;
};

// Every number of every language, looked up in the catalogue's table, by
// GetString and through LoadMessageText, gives the text of its row in the
// table file, and the table gives the very text an index of the table's
// unpacked rows gives; numbers outside the tables give none.  Language
// values outside 0 .. 9 read English.
TEST(BuiltInStringTable, EveryNumberOfEveryLanguageGivesItsRowsText) {
    struct Case {
        int32_t language;
        const MessageTable_t& rows;
        PackedMessageTable_t (*packed)();
    };
    const Case cases[] = {
        {0, kJapaneseRows, GetJapaneseMessageTable},
        {1, kChineseRows, GetChineseMessageTable},
        {2, kEnglishRows, GetEnglishMessageTable},
        {3, kFrenchRows, GetFrenchMessageTable},
        {4, kGermanRows, GetGermanMessageTable},
        {5, kItalianRows, GetItalianMessageTable},
        {6, kSpanishRows, GetSpanishMessageTable},
        {7, kKoreanRows, GetKoreanMessageTable},
        {8, kDutchRows, GetDutchMessageTable},
        {9, kPortugueseRows, GetPortugueseMessageTable},
        {-1, kEnglishRows, GetEnglishMessageTable},
        {10, kEnglishRows, GetEnglishMessageTable},
        {INT32_MIN, kEnglishRows, GetEnglishMessageTable},
    };
    const auto catalogue = std::make_unique<CStringManager>();
    ASSERT_EQ(CStringManager::GetCatalogue(), catalogue.get());
    std::vector<int32_t> numbers;
    for (int32_t number = -2; number <= kMessageCount + 1; ++number) {
        numbers.push_back(number);
    }
    numbers.insert(numbers.end(), {INT32_MIN, INT32_MAX, 100000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::vector<StringRow_t> unpacked(kMessageTableRows);
        UnpackMessageTable(c.packed(), unpacked.data());
        const auto written = std::make_unique<RowTable>(c.rows);
        const auto indexed = std::make_unique<RowTable>(unpacked.data());
        const CBuiltInStringTable& table = catalogue->GetLanguageTable(c.language);
        for (int32_t number : numbers) {
            SCOPED_TRACE(number);
            const char16_t* text = table.GetText(number);
            ASSERT_EQ(text, indexed->GetText(number));
            const char16_t* expected = written->GetText(number);
            ASSERT_EQ(text == nullptr, expected == nullptr);
            const std::u16string want = expected != nullptr ? expected : u"";
            if (text != nullptr) {
                ASSERT_EQ(std::u16string(text), want);
            }
            ASSERT_EQ(U(CStringManager::GetString(Prefs(c.language, 0, 0, 0, 0), number)), want);
            char16_t buffer[kMessageTextBufferSize];
            LoadMessageText(number, c.language, buffer);
            ASSERT_EQ(std::u16string(buffer), want.substr(0, kMessageTextBufferSize - 1));
        }
    }
}

}  // namespace
