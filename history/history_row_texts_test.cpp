// A history row as it is shown: its date and time cells from the display
// formatting, in the preferences' date order and clock.
#include <string>
#include <vector>

#include "history/history_row.h"
#include "history/history_row_test_support.h"

namespace {

class HistoryRowTextsTest : public HistoryRowFixture {};

TEST_F(HistoryRowTextsTest, ElevenCells) {
    Fakes().points[5] = {u"Point five", 1, 0, 3};
    HistoryRow_t row;
    ASSERT_TRUE(FormatHistoryRow(Record(), UserPrefs_t(), row));
    const std::vector<std::u16string> expected = {
        u"14/11/2023", u"22:13", u"Control", u"C071", u"Timer Start", u"Point five", u"Web:Op",
        u"1",          u"A1:3",  u"5",       u""};
    EXPECT_EQ(Cells(row), expected);

    UserPrefs_t us;
    us.date_order = 1;
    us.hour12 = 1;
    ASSERT_TRUE(FormatHistoryRow(Record(), us, row));
    EXPECT_EQ(U(row.cells[kHistoryCellDate]), u"11/14/2023");
    EXPECT_EQ(U(row.cells[kHistoryCellTime]), u"10:13 PM");
}

}  // namespace
