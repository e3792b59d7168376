/*
 * Runs the calendar's Load on records written to a scratch file and checks the entries, a copy and
 * the failures. A full record is a count and six int32 per entry.
 */
#include "managers/programs/kro_rot_calendar.h"

#include <gtest/gtest.h>

#include "foundation/files/files_test_fixture.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "tests/support/le_writer.h"

namespace {

class RotCalendarTest : public ScratchFfsTest {
protected:
    bool LoadFrom(const LeWriter& record, CKroRotCalendar* calendar) {
        // The record is stored compressed under the .gz name, while Open is given the name without
        // it.
        Put("/FLASH/cal.dat.gz", GzipText(record.bytes()));
        CUtlFFSFileExt file;
        EXPECT_EQ(file.Open("/FLASH/cal.dat", kFfsRead), 0);
        return calendar->Load(file);
    }
};

TEST_F(RotCalendarTest, EntriesAreReadAndCheckedFieldByField) {
    CKroRotCalendar calendar;
    ASSERT_TRUE(LoadFrom(LeWriter()
                             .I32(2)
                             .I32(2)
                             .I32(12)
                             .I32(31)
                             .I32(4)
                             .I32(6)
                             .I32(-7)
                             .I32(0)
                             .I32(0)
                             .I32(1)
                             .I32(0)
                             .I32(0)
                             .I32(99),
                         &calendar));
    // The first entry holds the upper limits of the five limited fields, 2, 12, 31, 4 and 6, and
    // the second their lower limits, 0, 0, 1, 0 and 0, so both ends of each range must be
    // accepted. The sixth field has no limit: -7 passes.
    ASSERT_EQ(calendar.GetSize(), 2);
    EXPECT_EQ(calendar.GetAt(0).field3, 31);
    EXPECT_EQ(calendar.GetAt(0).field6, -7);
    EXPECT_EQ(calendar.GetAt(1).field6, 99);

    CKroRotCalendar copy;
    copy = calendar;
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.GetAt(1).field6, 99);
}

TEST_F(RotCalendarTest, BadFieldsCountsAndShortFilesFail) {
    // The records with field 1 of 3 and weekday 7 hold a complete entry, so only the range check
    // can refuse them. The count 0x7FFFFFFF times 24 bytes does not fit in 32 bits.
    const struct {
        const char* what;
        LeWriter record;
        bool loads;
    } cases[] = {
        {"no entries", LeWriter().I32(0), true},
        {"day 0 in the second entry",
         LeWriter().I32(2).I32(0).I32(0).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0), false},
        {"field 1 of 3", LeWriter().I32(1).I32(3).I32(0).I32(1).I32(0).I32(0).I32(0), false},
        {"weekday 7", LeWriter().I32(1).I32(0).I32(0).I32(1).I32(0).I32(7).I32(0), false},
        {"a negative count", LeWriter().I32(-1), false},
        {"a count beyond the file", LeWriter().I32(0x7FFFFFFF), false},
        {"a short entry", LeWriter().I32(1).I32(0).I32(0), false},
        {"no count", LeWriter(), false},
    };
    for (const auto& c : cases) {
        CKroRotCalendar calendar;
        EXPECT_EQ(LoadFrom(c.record, &calendar), c.loads) << c.what;
    }
}

}  // namespace
