/*
 * Checks the vocabulary by position, by pairing and by uniqueness. One test samples Keyword at the
 * edges of each group, the others walk the tables directly, and a keyword read during static
 * initialisation shows that the tables are ready by then.
 */
#include "points/core/mgmt_csv/mgmt_pt_csv_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace mgmt_pt_csv;

// 4 leading texts, 2 * 21 sections and 73 columns.
static_assert(kKeywordCount == 119);

// Read while this file's own static objects are made: the keywords are
// constant data, so they are complete whatever the order of making.
const std::u16string_view kReadAtStaticStart = Keyword(kKeywordCount - 1);

// Turns UTF-16 into a printable string for the failure messages; a character outside ASCII becomes
// '?'.
std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (char16_t c : text) {
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

TEST(MgmtPtCsvVocabulary, KeywordsInTheOrderTheyAreMade) {
    struct Case {
        int32_t index;
        const char* text;
    };
    // The groups start at 0, 4, 25 and 46; 119 and -1 lie just outside and give an empty text.
    const Case cases[] = {
        {0, "1"},
        {1, "0"},
        {2, "Mng. point CSV-file Kro Ver.1"},
        {3, "AVAILABLE POINTID"},
        {4, "DI-H"},
        {24, "BACNETAO-H"},
        {25, "DI-D"},
        {45, "BACNETAO-D"},
        {46, "POINTID"},
        {46 + 26, "ABNORMAL INPUT"},
        {46 + 27, "STARTSTOP FAILURE"},
        {46 + 39, "UNIT TYPE"},
        {118, "ERROBJINST"},
        {119, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Narrow(Keyword(c.index)), c.text) << c.index;
    }
    EXPECT_EQ(Narrow(kReadAtStaticStart), "ERROBJINST");
}

TEST(MgmtPtCsvVocabulary, SectionsPairHeaderAndDataFormsOfOneKind) {
    for (int32_t i = 0; i < kSectionKinds; ++i) {
        const std::string header = Narrow(kHeaderSections[i]);
        const std::string data = Narrow(kDataSections[i]);
        // Stops the test on a short text, as size() - 2 is unsigned and would wrap around.
        ASSERT_GT(header.size(), 2u);
        EXPECT_EQ(header.substr(header.size() - 2), "-H") << header;
        EXPECT_EQ(header.substr(0, header.size() - 2) + "-D", data) << header;
    }
}

TEST(MgmtPtCsvVocabulary, ColumnsAreDistinctButForTheTwoUnitTexts) {
    int32_t unit_texts = 0;
    int32_t with_blank = 0;
    for (int32_t i = 0; i < kColumnCount; ++i) {
        const std::u16string_view column = kColumns[i];
        EXPECT_FALSE(column.empty()) << i;
        unit_texts += column == u"UNITSTR" ? 1 : 0;
        with_blank += column.find(u' ') != std::u16string_view::npos ? 1 : 0;
        for (int32_t j = i + 1; j < kColumnCount; ++j) {
            // Only UNITSTR is excused from the comparison with later columns; any other repeated
            // text fails.
            if (column != u"UNITSTR") {
                EXPECT_NE(column, kColumns[j]) << Narrow(column);
            }
        }
    }
    EXPECT_EQ(unit_texts, 2);
    // "ABNORMAL INPUT", "STARTSTOP FAILURE" and "UNIT TYPE".
    EXPECT_EQ(with_blank, 3);
    EXPECT_EQ(kColumns[32], u"UNITSTR");
    EXPECT_EQ(kColumns[35], u"UNITSTR");
}

}  // namespace
