// The RS485 device point: its record with and without the day table loaded,
// registered and written back, a bad day table, the refusal of a second
// point at the same RS485 address, and the day table kept minute by minute
// at second 0 in a fixed zone (UTC+9 for both the settings and the process
// zone): the table day from 22:00 to 21:59, its reset, the filled gaps, the
// no-data minutes and the hourly entries.
#include "points/io/rs485/rs485.h"

#include <string>
#include <vector>

#include "foundation/time/utl_time.h"
#include "platform/time_zone.h"
#include "points/io/rs485/rs485_makers.h"
#include "points/io/rs485/rs485_test_records.h"
#include "points/kind/io_point_test_support.h"

namespace {

using namespace io_test;

constexpr int32_t kZoneBias = -540;

platform::TimeZoneInfo FixedZone() {
    platform::TimeZoneInfo zone;
    zone.bias = kZoneBias;
    return zone;
}

// A point whose driver values a test sets (nothing in this system does).
class TestRS485 : public CPntRS485 {
public:
    void SetDriverValues(int32_t current, int32_t mode, int32_t value1, int32_t value2) {
        m_nCurrentValue = current;
        m_nHourlyMode = mode;
        m_nHourlyValue1 = value1;
        m_nHourlyValue2 = value2;
    }
    void SetStatus(int32_t bits) { SetStatusBits(bits, 1); }
};

class RS485Test : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        platform::SetProcessTimeZone(kZoneBias);
        SetSettingsTimeZone(FixedZone());
    }
    void TearDown() override {
        platform::SetProcessTimeZone(0);
        SetSettingsTimeZone(platform::TimeZoneInfo{});
        IoPointTest::TearDown();
    }
    // Seconds of a local time in the fixed zone.
    static int32_t At(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      int32_t second = 0) {
        CUtlTime t;
        t.Set(year, month, day, hour, minute);
        return t.GetSeconds() + second;
    }
    static RS485Def Def(int32_t id, int64_t if_addr = 105) {
        RS485Def def;
        def.pcom.id = id;
        def.if_addr = if_addr;
        def.table.day_end = At(2024, 5, 10, 21, 59);
        return def;
    }
    // A point with its table whose day ends on 2024-05-10, communicating.
    TestRS485* Point(int32_t id) { return FiledAs<TestRS485>(Def(id, 100 + id).Body()); }
    static RS485DayTable_t Table(CPntRS485& point) {
        RS485DayTable_t table;
        EXPECT_TRUE(point.GetDayTable(table));
        return table;
    }
};

TEST_F(RS485Test, RecordsLoadRegisterAndWriteBack) {
    RS485Def def = Def(11);
    def.table.last_index = 2;
    def.table.minutes[0] = 5;
    def.table.minutes[1] = 5;
    def.table.minutes[2] = 7;
    def.table.hours[3] = 42;
    def.table.hourly_mode = 2;
    CPntRS485* point = FiledAs<CPntRS485>(def.Body());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), 12);
    EXPECT_EQ(point->GetIfAddr(), 105);
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(manager_->FindPointByIfAddr(1, 5), point);
    const RS485DayTable_t table = Table(*point);
    EXPECT_EQ(table.minutes[1], 5);
    EXPECT_EQ(table.hours[3], 42);
    EXPECT_EQ(SavedRecord(*point), Framed("RS485", def.Body()));

    // Without the table switch the record has no table and the point none.
    RS485Def bare = Def(12, 106);
    bare.chiku_p = {0, 1, 2, 3, 4};
    CPntRS485* without = FiledAs<CPntRS485>(bare.Body());
    ASSERT_NE(without, nullptr);
    RS485DayTable_t none;
    EXPECT_FALSE(without->GetDayTable(none));
    EXPECT_EQ(without->GetChikuP().values[4], 4);
    EXPECT_EQ(SavedRecord(*without), Framed("RS485", bare.Body()));
    without->OnCycle(At(2024, 5, 10, 10, 0));
    EXPECT_FALSE(without->GetDayTable(none));

    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
}

TEST_F(RS485Test, ABadDayTableFailsTheLoadWithoutALine) {
    struct Case {
        void (*change)(RS485Def&);
        const char* line;
    } cases[] = {
        {[](RS485Def& s) { s.table.version = 1; }, ""},
        // A last index outside the minutes never reaches them.
        {[](RS485Def& s) { s.table.last_index = 1440; }, ""},
        {[](RS485Def& s) { s.table.last_index = -1; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RS485Def def = Def(20);
        c.change(def);
        const Loaded<CPntRS485> loaded = Load<CPntRS485>(def.Body());
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        EXPECT_EQ(manager_->FindPointById(20), nullptr);
    }
}

TEST_F(RS485Test, SecondPointAtTheSameAddressIsRefused) {
    ASSERT_NE(FiledAs<CPntRS485>(Def(21, 203).Body()), nullptr);
    const Loaded<CPntRS485> loaded = Load<CPntRS485>(Def(22, 203).Body());
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.out, "Dup 485Address CPntManager::AddRS485\nCould Not Add to Manager RS485\n");
}

TEST_F(RS485Test, MinutesAtSecondZeroOfTheTableDay) {
    TestRS485* point = Point(30);
    ASSERT_NE(point, nullptr);
    point->SetDriverValues(7, 0, 0, 0);

    // Not at second 0: nothing.
    point->OnCycle(At(2024, 5, 10, 10, 0, 20));
    EXPECT_EQ(Table(*point).last_index, 0);

    // 10:00 is minute 720 (22:00 the day before is minute 0).
    point->OnCycle(At(2024, 5, 10, 10, 0));
    RS485DayTable_t table = Table(*point);
    EXPECT_EQ(table.last_index, 720);
    EXPECT_EQ(table.minutes[720], 7);
    EXPECT_EQ(table.minutes[719], 3) << "the minutes from the start are filled with minute 0";

    // 10:01 to 10:04 repeat 10:00; 10:05 is lost communication.
    point->SetDriverValues(9, 0, 0, 0);
    point->SetCommState(CommState::kLost);
    point->OnCycle(At(2024, 5, 10, 10, 5));
    table = Table(*point);
    for (int m = 721; m <= 724; ++m) {
        EXPECT_EQ(table.minutes[m], 7) << m;
    }
    EXPECT_EQ(table.minutes[725], 2);

    // A device fault reads 2 although the communication is normal.
    point->SetCommState(CommState::kNormal);
    point->SetStatus(0x1000);
    point->OnCycle(At(2024, 5, 10, 10, 6));
    EXPECT_EQ(Table(*point).minutes[726], 2);
    EXPECT_EQ(point->GetAlarmSetting(0x1000), 0);

    // 21:59 is the last minute of the day.
    point->OnCycle(At(2024, 5, 10, 21, 59));
    EXPECT_EQ(Table(*point).last_index, 1439);
}

TEST_F(RS485Test, TableIsResetForTheNextDayAt22) {
    TestRS485* point = Point(31);
    ASSERT_NE(point, nullptr);
    point->SetDriverValues(8, 1, 55, 66);
    point->OnCycle(At(2024, 5, 10, 21, 59));
    point->OnCycle(At(2024, 5, 10, 22, 0));
    RS485DayTable_t table = Table(*point);
    EXPECT_EQ(table.day_end, At(2024, 5, 11, 21, 59));
    EXPECT_EQ(table.last_index, 0);
    EXPECT_EQ(table.minutes[0], 8);
    EXPECT_EQ(table.minutes[1], 3);
    EXPECT_EQ(table.minutes[1439], 3);
    EXPECT_EQ(table.hourly_mode, 1);
    EXPECT_EQ(table.hours[0], 55) << "the hour from 22:00 takes the mode 1 value";
    EXPECT_EQ(table.hours[1], -1);

    // A time long before the table's day resets it to that time's day.
    point->OnCycle(At(2024, 5, 1, 3, 30));
    table = Table(*point);
    EXPECT_EQ(table.day_end, At(2024, 5, 1, 21, 59));
    EXPECT_EQ(table.last_index, 330);
}

TEST_F(RS485Test, HourlyEntryOfTheHourThatBegins) {
    struct Case {
        int32_t day;
        int32_t hour;
        int32_t current;
        int32_t mode;
        int32_t entry;
        int32_t value;
    } cases[] = {
        {9, 22, 7, 1, 0, 11}, {10, 0, 7, 2, 2, 22}, {10, 21, 7, 1, 23, 11},
        {10, 5, 1, 1, 7, -1}, {10, 6, 2, 2, 8, -1}, {10, 7, 7, 0, 9, -1},
    };
    int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":00 current " << c.current);
        TestRS485* point = Point(++id);
        ASSERT_NE(point, nullptr);
        point->SetDriverValues(c.current, c.mode, 11, 22);
        point->OnCycle(At(2024, 5, c.day, c.hour, 0));
        const RS485DayTable_t table = Table(*point);
        EXPECT_EQ(table.hours[c.entry], c.value);
        EXPECT_EQ(table.day_end, At(2024, 5, 10, 21, 59)) << "no reset inside the day";
    }
    // Not at minute 0: no hourly entry.
    TestRS485* point = Point(++id);
    ASSERT_NE(point, nullptr);
    point->SetDriverValues(7, 1, 11, 22);
    point->OnCycle(At(2024, 5, 10, 4, 1));
    EXPECT_EQ(Table(*point).hours[6], -1);
}

TEST_F(RS485Test, AnyStoredDayEndIsResetToTheDayOfTheCycle) {
    int32_t id = 60;
    for (const int64_t day_end : {int64_t{INT32_MIN}, int64_t{INT32_MAX}, int64_t{0}}) {
        SCOPED_TRACE(day_end);
        ++id;
        RS485Def def = Def(id, 100 + id);
        def.table.day_end = day_end;
        def.table.last_index = 1439;
        TestRS485* point = FiledAs<TestRS485>(def.Body());
        ASSERT_NE(point, nullptr);
        point->OnCycle(At(2024, 5, 10, 22, 30));
        const RS485DayTable_t table = Table(*point);
        EXPECT_EQ(table.day_end, At(2024, 5, 11, 21, 59));
        EXPECT_EQ(table.last_index, 30);
    }
    // The last second that 32 bits hold: the index stays inside the table.
    TestRS485* late = Point(70);
    ASSERT_NE(late, nullptr);
    const int32_t last_minute = INT32_MAX - INT32_MAX % 60;
    late->OnCycle(last_minute);
    const RS485DayTable_t table = Table(*late);
    EXPECT_GE(table.last_index, 0);
    EXPECT_LE(table.last_index, 1439);
}

}  // namespace
