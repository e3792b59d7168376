#include "managers/programs/kro_rot_calendar.h"

#include <gtest/gtest.h>

#include "foundation/files/files_test_fixture.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "managers/watly/le_record_writer.h"

namespace {

class RotCalendarTest : public ScratchFfsTest {
protected:
    bool LoadFrom(const LeRecord& record, CKroRotCalendar* calendar) {
        Put("/FLASH/cal.dat.gz", ZlibGzip(record.bytes()));
        CUtlFFSFileExt file;
        EXPECT_EQ(file.Open("/FLASH/cal.dat", kFfsRead), 0);
        return calendar->Load(file);
    }
};

TEST_F(RotCalendarTest, EntriesAreReadAndCheckedFieldByField) {
    CKroRotCalendar calendar;
    ASSERT_TRUE(LoadFrom(LeRecord()
                             .Int32(2)
                             .Int32(2)
                             .Int32(12)
                             .Int32(31)
                             .Int32(4)
                             .Int32(6)
                             .Int32(-7)
                             .Int32(0)
                             .Int32(0)
                             .Int32(1)
                             .Int32(0)
                             .Int32(0)
                             .Int32(99),
                         &calendar));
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
    const struct {
        const char* what;
        LeRecord record;
        bool loads;
    } cases[] = {
        {"no entries", LeRecord().Int32(0), true},
        {"day 0 in the second entry",
         LeRecord()
             .Int32(2)
             .Int32(0)
             .Int32(0)
             .Int32(1)
             .Int32(0)
             .Int32(0)
             .Int32(0)
             .Int32(0)
             .Int32(0)
             .Int32(0),
         false},
        {"field 1 of 3", LeRecord().Int32(1).Int32(3).Int32(0).Int32(1).Int32(0).Int32(0).Int32(0),
         false},
        {"weekday 7", LeRecord().Int32(1).Int32(0).Int32(0).Int32(1).Int32(0).Int32(7).Int32(0),
         false},
        {"a negative count", LeRecord().Int32(-1), false},
        {"a count beyond the file", LeRecord().Int32(0x7FFFFFFF), false},
        {"a short entry", LeRecord().Int32(1).Int32(0).Int32(0), false},
        {"no count", LeRecord(), false},
    };
    for (const auto& c : cases) {
        CKroRotCalendar calendar;
        EXPECT_EQ(LoadFrom(c.record, &calendar), c.loads) << c.what;
    }
}

}  // namespace
