/*
 * Checks the schedule program and its parts against records written by hand, so that an error made
 * alike in load and save can't hide. Small builders compose the bytes: Day writes events, Schedule
 * writes days, and Program joins every part in stored order. The tests load these bytes through
 * the scratch file system, look at the fields and the position reached, and save again to compare.
 * Others damage one count, date or action at a time and check both the failure and what the object
 * still holds afterwards.
 */
#include "managers/programs/schedule/kro_sch_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "managers/programs/program_test_support.h"

namespace {

using ScheduleTest = ProgramFileTest;

// The times are signed 16-bit as in the file, so that a test can store values such as -1 or 75
// that no valid event has.
struct StoredEvent {
    int16_t hour;
    int16_t minute;
    ActionRecord action;
};

// The count always matches the events given; tests that need a false count write it with a bare
// I32 instead.
LeWriter Day(const std::vector<StoredEvent>& events) {
    LeWriter w;
    w.I32(static_cast<int32_t>(events.size()));
    for (const StoredEvent& e : events) {
        w.I16(e.hour).I16(e.minute).Append(e.action.Bytes());
    }
    return w;
}

// A schedule of n days, day k holding the given events and the others none.
LeWriter Schedule(int32_t days, int32_t k = -1, const std::vector<StoredEvent>& events = {}) {
    LeWriter w;
    w.I32(days);
    for (int32_t i = 0; i < days; ++i) {
        // The default k of -1 matches no index, so every day is then just a count of 0, which
        // takes 4 bytes.
        w.Append(Day(i == k ? events : std::vector<StoredEvent>{}));
    }
    return w;
}

// Nothing is checked here, so month 13 or day 0 can be stored on purpose.
LeWriter Date(int16_t year, uint8_t month, uint8_t day) {
    return LeWriter().I16(year).U8(month).U8(day);
}

// Type and id come back from the load as the action's target, so a distinct id shows which event
// ended up where.
ActionRecord PointAction(int32_t id) {
    ActionRecord a;
    a.type = 2;
    a.id = id;
    a.bytes[0] = 4;
    a.mode = 0;
    return a;
}

// A whole stored program with something in every part.
LeWriter Program() {
    // The events sit in days 2, 0 and 4 of the three schedules, and the names, numbers and dates
    // differ, so parts read in a wrong order or from a wrong offset show up. The calendar is a
    // count of 1 and six int32, the last of them 77.
    return LeWriter()
        .Wide(u"Office hours", 32)
        .U8(1)
        .Append(Schedule(7, 2, {{8, 30, PointAction(11)}, {17, 45, PointAction(12)}}))
        .Append(Schedule(1, 0, {{6, 0, PointAction(13)}}))
        .Append(Date(2024, 5, 31))
        .I32(-8)
        .Append(Schedule(5, 4, {{23, 59, PointAction(14)}}))
        .Wide(u"Holiday", 15)
        .Wide(u"Ex2", 15)
        .Wide(u"Ex3", 15)
        .Wide(u"Festival", 15)
        .Wide(u"Ex5", 15)
        .I32(1)
        .I32(2)
        .I32(12)
        .I32(31)
        .I32(4)
        .I32(6)
        .I32(77)
        .U8(9)
        .Append(Date(2025, 1, 2))
        .Append(Date(2030, 12, 31));
}

TEST_F(ScheduleTest, AResetProgramHoldsItsDefaults) {
    CKroSchProgram program;
    EXPECT_EQ(program.GetName().GetLength(), 0);
    EXPECT_EQ(program.GetEnable(), 0);
    for (int32_t i = 0; i < 5; ++i) {
        // Adding i to the character 1 gives the digit, so the names run from Ex1 to Ex5.
        EXPECT_EQ(std::u16string(program.m_Exception.m_Names[i].GetString()),
                  u"Ex" + std::u16string(1, char16_t(u'1' + i)));
    }
    for (const CUtlDate* date : {&program.m_Date1, &program.m_Date2}) {
        EXPECT_EQ(date->GetYear(), 2008);
        EXPECT_EQ(date->GetMonth(), 1);
        EXPECT_EQ(date->GetDay(), 1);
    }
    // The execute schedule's own date defaults to 1990, unlike the program's two dates.
    EXPECT_EQ(program.m_Execute.m_Date.GetYear(), 1990);
    EXPECT_EQ(program.m_Weekly.GetDayCount(), 7);
    EXPECT_EQ(program.m_Execute.GetDayCount(), 1);
    EXPECT_EQ(program.m_Exception.GetDayCount(), 5);
    EXPECT_EQ(program.m_Calendar.GetSize(), 0);
}

TEST_F(ScheduleTest, AStoredProgramLoadsWholeAndSavesTheSameBytes) {
    const std::string stored = Program().bytes();
    CKroSchProgram program;
    ASSERT_TRUE(LoadFrom(stored, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    // The load must end exactly at the last byte; a field read too narrow or left out would stop
    // short of it.
    EXPECT_EQ(position_, static_cast<int32_t>(stored.size()));
    EXPECT_EQ(std::u16string(program.GetName().GetString()), u"Office hours");
    EXPECT_EQ(program.GetEnable(), 1);
    const auto& tuesday = program.m_Weekly.getDaily(2).GetEvents();
    ASSERT_EQ(tuesday.GetSize(), 2);
    EXPECT_EQ(tuesday[1].m_nHour, 17);
    EXPECT_EQ(tuesday[1].m_nMinute, 45);
    EXPECT_EQ(tuesday[1].m_Action.GetTarget(), (CMiraCtrlAreaPntID{2, 12}));
    EXPECT_EQ(program.m_Weekly.getDaily(3).GetEvents().GetSize(), 0);
    EXPECT_EQ(program.m_Execute.m_Date.GetMonth(), 5);
    EXPECT_EQ(program.m_Execute.m_Date.GetDay(), 31);
    EXPECT_EQ(program.m_Execute.m_nValue, -8);
    EXPECT_EQ(std::u16string(program.m_Exception.m_Names[3].GetString()), u"Festival");
    ASSERT_EQ(program.m_Calendar.GetSize(), 1);
    EXPECT_EQ(program.m_Calendar.GetAt(0).field6, 77);
    EXPECT_EQ(program.m_nFlag, 9);
    EXPECT_EQ(program.m_Date2.GetYear(), 2030);

    // Compared as content after decompression, so the result doesn't depend on how the file was
    // compressed.
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return program.Save(f); }), stored);

    program.Reset();
    EXPECT_EQ(program.m_Weekly.getDaily(2).GetEvents().GetSize(), 0);
    EXPECT_EQ(std::u16string(program.m_Exception.m_Names[3].GetString()), u"Ex4");
    EXPECT_EQ(program.m_Date1.GetYear(), 2008);
    EXPECT_EQ(program.m_Calendar.GetSize(), 0);
}

TEST_F(ScheduleTest, AnEventOutOfRangeReadsAsMidnightWithItsAction) {
    CKroSchDaily day;
    // Hours may be 0 to 23 and minutes 0 to 59, so all four numbers are out of range, two of them
    // by just one. Each field is replaced by itself: a stored 24:30 would load as 0:30.
    ASSERT_TRUE(LoadFrom(Day({{24, 75, PointAction(5)}, {-1, 60, PointAction(6)}}),
                         [&](CUtlFFSFileExt& f) { return day.Load(f); }));
    ASSERT_EQ(day.GetEvents().GetSize(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(day.GetEvents()[i].m_nHour, 0);
        EXPECT_EQ(day.GetEvents()[i].m_nMinute, 0);
        EXPECT_EQ(day.GetEvents()[i].m_Action.GetTarget().id, 5 + i);
    }
}

TEST_F(ScheduleTest, BadDaysAndSchedulesFail) {
    const std::vector<StoredEvent> twenty(20, StoredEvent{1, 2, ActionRecord{}});
    std::vector<StoredEvent> twenty_one = twenty;
    twenty_one.push_back(twenty[0]);
    ActionRecord bad_action;
    // The default of this byte is 3; with 0 in it the action must be refused.
    bad_action.bytes[16] = 0;

    CKroSchDaily day;
    const auto day_loads = [&](const LeWriter& bytes) {
        return LoadFrom(bytes, [&](CUtlFFSFileExt& f) { return day.Load(f); });
    };
    EXPECT_TRUE(day_loads(Day(twenty)));
    EXPECT_EQ(day.GetEvents().GetSize(), 20);
    EXPECT_FALSE(day_loads(Day(twenty_one)));
    // Only the count was read: 21 is refused before any event is touched.
    EXPECT_EQ(position_, 4);
    // The day held 20 events from the load before; a failed load empties it rather than keeping
    // the old ones.
    EXPECT_EQ(day.GetEvents().GetSize(), 0);
    EXPECT_FALSE(day_loads(LeWriter().I32(-1)));
    // Three events need 198 bytes in this form, 4 for the time and 62 for the action each, but
    // only 70 follow the count of 3.
    EXPECT_FALSE(day_loads(LeWriter().I32(3).Append(Day({{1, 1, ActionRecord{}}}))));
    // The first event is good, so the failure must come from the second one's action and still
    // fail the whole day.
    EXPECT_FALSE(day_loads(Day({{1, 1, ActionRecord{}}, {1, 1, bad_action}})));

    CKroSchWeekly weekly;
    const auto weekly_loads = [&](const LeWriter& bytes) {
        return LoadFrom(bytes, [&](CUtlFFSFileExt& f) { return weekly.Load(f); });
    };
    EXPECT_TRUE(weekly_loads(Schedule(7)));
    EXPECT_FALSE(weekly_loads(Schedule(6)));
    EXPECT_EQ(position_, 4);  // no day was read
    EXPECT_FALSE(weekly_loads(Schedule(8)));
    // The first day is empty and loads; the second claims 21 events, and its failure must reach
    // the schedule's result.
    EXPECT_FALSE(weekly_loads(LeWriter().I32(7).Append(Day({})).I32(21)));
}

TEST_F(ScheduleTest, AStoredDateThatCannotBeADateFailsTheLoad) {
    const struct {
        uint8_t month;
        uint8_t day;
        bool loads;
    } cases[] = {{12, 31, true}, {1, 1, true},  {13, 1, false},
                 {0, 1, false},  {2, 0, false}, {2, 32, false}};
    for (const auto& c : cases) {
        // A new object for each case, so that 1990 and 0 after a failure are its defaults and not
        // leftovers. The value 5 stands behind the date and is not reached when the date is
        // refused.
        CKroSchExecute execute;
        const bool loaded =
            LoadFrom(LeWriter().Append(Schedule(1)).Append(Date(2021, c.month, c.day)).I32(5),
                     [&](CUtlFFSFileExt& f) { return execute.Load(f); });
        EXPECT_EQ(loaded, c.loads) << int{c.month} << "-" << int{c.day};
        EXPECT_EQ(execute.m_Date.GetYear(), c.loads ? 2021 : 1990);
        EXPECT_EQ(execute.m_nValue, c.loads ? 5 : 0);
    }
    CKroSchProgram program;
    std::string stored = Program().bytes();
    // The record ends with year low, year high, month and day, so the month is the second byte
    // from the end.
    stored[stored.size() - 2] = 13;  // the second date's month
    EXPECT_FALSE(LoadFrom(stored, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    // The first date was read before the failure and stays changed, while the second keeps the
    // value from Reset.
    EXPECT_EQ(program.m_Date1.GetYear(), 2025);
    EXPECT_EQ(program.m_Date2.GetYear(), 2008);
}

TEST_F(ScheduleTest, SetDailyCopiesIntoAnExistingDayOnly) {
    CKroSchDaily source;
    ASSERT_TRUE(LoadFrom(Day({{7, 5, PointAction(40)}}),
                         [&](CUtlFFSFileExt& f) { return source.Load(f); }));
    CKroSchWeekly weekly;
    weekly.SetDaily(6, source);
    // A week has days 0 to 6; 7 and -1 must be ignored without ending the process, unlike in
    // getDaily.
    weekly.SetDaily(7, source);
    weekly.SetDaily(-1, source);
    ASSERT_EQ(weekly.getDaily(6).GetEvents().GetSize(), 1);
    EXPECT_EQ(weekly.getDaily(6).GetEvents()[0].m_nMinute, 5);
    EXPECT_EQ(weekly.getDaily(6).GetEvents()[0].m_Action.GetTarget().id, 40);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(weekly.getDaily(i).GetEvents().GetSize(), 0);
    }
    weekly.Reset();
    EXPECT_EQ(weekly.getDaily(6).GetEvents().GetSize(), 0);
}

TEST(ScheduleDeathTest, ADayThatDoesNotExistEndsTheProcess) {
    // This style runs the death test in a freshly started process, which avoids forking while
    // other threads may hold locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An execute schedule has the single day 0, so 1 is the first index past the end.
    for (const int32_t index : {1, -1}) {
        // The expected text is matched against the child's stderr only, so dup2 sends its stdout
        // there as well.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CKroSchExecute execute;
                execute.getDaily(index);
            },
            testing::ExitedWithCode(70), "fatalError Called");
    }
}

}  // namespace
