/*
 * Checks how installing, partly replacing and resetting the format table changes what the wrappers
 * return. The stub functions ignore their arguments and return a fixed text, so the text tells
 * which function was called.
 */
#include "history/format_queries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Maps a null GetString to an empty string, since building a std::u16string from a null pointer is
// undefined.
std::u16string U(const CBasicStr<char16_t>& text) {
    return text.GetString() == nullptr ? std::u16string() : std::u16string(text.GetString());
}

CBasicStr<char16_t> DateA(int32_t, int32_t, int32_t, const UserPrefs_t&, int32_t) {
    return CBasicStr<char16_t>(u"date A");
}
CBasicStr<char16_t> DateB(int32_t, int32_t, int32_t, const UserPrefs_t&, int32_t) {
    return CBasicStr<char16_t>(u"date B");
}
CBasicStr<char16_t> TimeA(int32_t, int32_t, int32_t, int32_t, const UserPrefs_t&) {
    return CBasicStr<char16_t>(u"time A");
}

class FormatQueriesTest : public ::testing::Test {
protected:
    // The table is shared by the whole process, so stubs left in it would reach later tests.
    void TearDown() override { ResetHistoryFormatQueries(); }
};

TEST_F(FormatQueriesTest, NullEntriesKeepWhatIsInstalledAndResetEmptiesAll) {
    const UserPrefs_t prefs;
    EXPECT_EQ(U(HistoryFormatDate(2023, 11, 14, prefs, 0)), u"");
    EXPECT_EQ(U(HistoryFormatTime(2, 22, 13, 0, prefs)), u"");

    HistoryFormatQueries_t first;
    first.format_date = DateA;
    first.format_time = TimeA;
    SetHistoryFormatQueries(first);
    HistoryFormatQueries_t second;  // the date alone
    second.format_date = DateB;
    // The time entry of second is null, so DateB replaces DateA while TimeA stays.
    SetHistoryFormatQueries(second);
    EXPECT_EQ(U(HistoryFormatDate(2023, 11, 14, prefs, 0)), u"date B");
    EXPECT_EQ(U(HistoryFormatTime(2, 22, 13, 0, prefs)), u"time A");

    ResetHistoryFormatQueries();
    EXPECT_EQ(U(HistoryFormatDate(2023, 11, 14, prefs, 0)), u"");
    EXPECT_EQ(U(HistoryFormatTime(2, 22, 13, 0, prefs)), u"");
}

}  // namespace
