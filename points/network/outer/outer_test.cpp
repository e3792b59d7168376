// The outdoor unit and the defrost point: every form loaded, registered and
// written back, the refused versions and twins, the Vistra lookups, the
// day table, the levels and their frame, the control record's state code,
// the state values, and the defrost schedule, requests and frames.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/xml/nc_xml_buf.h"
#include "points/core/loader/point_config.h"
#include "points/kind/outdoor_current.h"
#include "points/network/outer/outer_test_records.h"
#include "points/network/outer/xr_defrost.h"
#include "points/network/outer/xr_outer.h"
#include "points/network/outer/xr_outer_day_table.h"
#include "points/network/port/captured_xr_drivers_test_support.h"

namespace {

using namespace xr_test;

// 2023-11-14 00:00:00 UTC and the table day that ends at 21:59:00 then.
constexpr int32_t kMidnight = 1699920000;
// 1699920000 + 75600 + 3540 = 1699999140.
constexpr int32_t kDayEnd = kMidnight + 21 * 3600 + 59 * 60;

// Fixture for the outdoor unit: the level option is on and the drivers are captured, so a test can
// look at the frames a point sends.
class XrOuterTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        // With this option off SetLevel leaves the level at 100, so the level tests depend on it.
        answers_.level_option = true;
        SetPointConfigAnswers(&answers_);
    }
    void TearDown() override {
        // The pointer handed over in SetUp refers to a member of this fixture, so it is withdrawn
        // before that member is destroyed.
        SetPointConfigAnswers(nullptr);
        IoPointTest::TearDown();
    }
    // The Vistra address follows the id, so id 3 gets 13 and points of different ids do not clash
    // by accident.
    static XrOuterDef Def(const std::string& tag, int32_t id = 1) {
        XrOuterDef def;
        def.tag = tag;
        def.pcom = XrPCom(id, u"Outdoor");
        def.vistra = 10 + id;
        return def;
    }
    // The tag of the definition selects which of the three classes is loaded.
    Loaded<CPntXrOuter> LoadDef(const XrOuterDef& def) {
        return LoadFormOf<CPntXrOuter, CPntXrOuterLocal, CPntXrOuterProxy, CPntXrOuterRemote>(
            def.tag, def.Body(), 1);
    }
    // Uses EXPECT because a function that returns a value cannot hold a fatal gtest assertion.
    // After a failed load the test goes on with whatever point the load gave.
    CPntXrOuter* Filed(const XrOuterDef& def) {
        Loaded<CPntXrOuter> loaded = LoadDef(def);
        EXPECT_TRUE(loaded.ok) << loaded.out;
        return loaded.point;
    }
    // A Local unit keeping its day table of the given day end.
    CPntXrOuter* WithDayTable(int64_t day_end, std::vector<int64_t> minutes = {3},
                              int64_t last_index = 0) {
        XrOuterDef def = Def("XrOut");
        // Without this flag Body() writes no day table at all. The single default minute of 3 then
        // stands for the whole day, since the section writer repeats the last value.
        def.chikup[0] = 1;
        def.day_end = day_end;
        def.minutes = std::move(minutes);
        def.last_index = last_index;
        CPntXrOuter* point = Filed(def);
        // A lost unit is recorded as 2, so the communication is made normal before a test looks at
        // recorded states.
        point->OnUnitCommState(CommState::kNormal);
        return point;
    }
    // Returns a copy, so a test must fetch the table again after a cycle to see what changed.
    static XrOuterDayTable_t Table(CPntXrOuter* point) {
        XrOuterDayTable_t table;
        EXPECT_TRUE(point->GetDayTable(table));
        return table;
    }
    // Reads driver 2 alone; a frame sent through another driver would be missing here.
    std::vector<std::vector<uint8_t>> Frames() const { return drivers_.drivers[2].Frames(); }

    PointConfigAnswers answers_;
    CCapturedXrDrivers drivers_;
};

TEST_F(XrOuterTest, EveryFormLoadsRegistersAndWritesItsRecordBack) {
    for (const char* tag : {"XrOut", "XrOut-P", "XrOut-R"}) {
        SCOPED_TRACE(tag);
        // Each form uses id 3 and Vistra address 13, so the form before must be gone or this one
        // would be refused as a duplicate.
        manager_->Clear();
        XrOuterDef def = Def(tag, 3);
        def.chikup[0] = 1;
        def.day_end = kDayEnd;
        def.minutes = {1, 1, 2};
        // Only the XrOut body spells this value; for the other two tags it never reaches the text.
        def.record_int1 = 7;
        def.linked = 44;
        CPntXrOuter* point = Filed(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 8);
        EXPECT_EQ(point->GetVistraAddress(), 13);
        EXPECT_EQ(FindXrOuterById(3), point);
        EXPECT_EQ(FindXrOuterByVistraAddress(0, 2, 13), point);
        // The expected text comes from the definition that was loaded, so a field lost or changed
        // between load and save shows as a difference.
        EXPECT_EQ(SavedRecord(*point), Framed(tag, def.Body()));
        XrOuterDayTable_t table;
        // The Remote's record carries no day table.
        EXPECT_EQ(point->GetDayTable(table), std::string(tag) != "XrOut-R");
    }
}

TEST_F(XrOuterTest, AVersion0LocalRecordHasNoRecordInts) {
    XrOuterDef def = Def("XrOut");
    def.version = 0;
    CPntXrOuter* point = Filed(def);
    // The point is loaded from a version 0 text without the two ints but saved as version 1. The
    // expected body therefore holds them with their defaults, 0 and -1.
    def.version = 1;
    EXPECT_EQ(SavedRecord(*point), Framed("XrOut", def.Body()));
}

// Each case breaks one thing in an otherwise good record and compares the printed lines exactly,
// an empty string meaning that nothing is printed.
TEST_F(XrOuterTest, FailedLoadsPrintTheFormsLines) {
    struct Case {
        const char* tag;
        const char* fault;
        int64_t version;
        const char* line;
    };
    const Case cases[] = {
        // The Proxy and Remote records begin at version 1.
        {"XrOut-P", "version", 0, "Illegal Data Version of XrOuter-P\n"},
        {"XrOut-R", "version", 0, "Illegal Data Version of XrOuter-R\n"},
        {"XrOut", "vistra", 1,
         "Dup VistraAddress CPntManager::AddXrOuter\nCould Not Add to Manager XrOuter\n"},
        {"XrOut-P", "dup", 1,
         "Dup ID CPntManager::AddXrOuter\nCould Not Add to Manager XrOuter-P\n"},
        {"XrOut-R", "dup", 1,
         "Dup ID CPntManager::AddXrOuter\nCould Not Add to Manager XrOuter-R\n"},
        // A day table whose last index names no minute is refused.
        {"XrOut", "index", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.fault);
        manager_->Clear();
        XrOuterDef def = Def(c.tag, 9);
        def.version = c.version;
        const std::string fault = c.fault;
        if (fault == "vistra" || fault == "dup") {
            // For "vistra" the first record has id 8 but takes address 19 from the second, so only
            // the address clashes. For "dup" both have id 9 and the first moves to address 99, so
            // only the id clashes.
            XrOuterDef first = Def(c.tag, fault == "dup" ? 9 : 8);
            first.vistra = def.vistra;
            // A different concent keeps the two records from clashing there as well, which could
            // hide the fault under test.
            first.pcom.concent = 70;
            if (fault == "dup") {
                first.vistra = 99;
            }
            ASSERT_TRUE(LoadDef(first).ok);
        } else if (fault == "index") {
            // The flag is needed for the table to be in the record; 1440 is then one past the last
            // minute.
            def.chikup[0] = 1;
            def.last_index = 1440;
        }
        const Loaded<CPntXrOuter> loaded = LoadDef(def);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
    }
}

// The table day runs from 22:00 to 21:59 of the next date. Minute 0 is therefore 22:00 the evening
// before the day end, and 21:59 itself is minute 1439.
TEST_F(XrOuterTest, TheDayTableIndexAndItsNewDay) {
    XrOuterDayTable_t table;
    table.day_end = kDayEnd;
    EXPECT_EQ(DayTableIndex(table, kDayEnd), 1439);
    EXPECT_EQ(DayTableIndex(table, kDayEnd - 1439 * 60), 0);
    EXPECT_FALSE(IsOutsideTableDay(table, kDayEnd));
    EXPECT_FALSE(IsOutsideTableDay(table, kDayEnd - 1439 * 60));
    // One minute beyond either end is outside: 22:00 opens the next table, and 1,440 minutes back
    // is the 21:59 that closed the table before.
    EXPECT_TRUE(IsOutsideTableDay(table, kDayEnd + 60));
    EXPECT_TRUE(IsOutsideTableDay(table, kDayEnd - 1440 * 60));
    ResetDayTable(table, kDayEnd + 60);  // 22:00: the next day's table
    EXPECT_EQ(table.day_end, kDayEnd + 86400);
    EXPECT_EQ(table.last_index, 0);
    // A new table is filled with 3, which TheCycleWritesTheMinuteAndFillsTheGap sees again in a
    // minute without a record.
    EXPECT_EQ(table.minutes[0], 3);
    ResetDayTable(table, kMidnight + 3600);  // 01:00: the same date's table
    EXPECT_EQ(table.day_end, kDayEnd);
}

TEST_F(XrOuterTest, TheCycleWritesTheMinuteAndFillsTheGap) {
    CPntXrOuter* point = WithDayTable(kDayEnd);
    point->OnCycle(kDayEnd);  // 21:59:00: the last minute of the day
    EXPECT_EQ(Table(point).last_index, 1439);
    // No state values have arrived yet, and the cycle records 1 for a communicating unit.
    EXPECT_EQ(Table(point).minutes[1439], 1);
    point->OnCycle(kDayEnd + 60 + 5 * 60);  // 22:05:00: a new day
    XrOuterDayTable_t table = Table(point);
    // 22:05 lies past the day end, so the table moves on by 86,400 seconds and the time becomes
    // minute 5 of the new day. Minute 4 still reads 3.
    EXPECT_EQ(table.day_end, kDayEnd + 86400);
    EXPECT_EQ(table.minutes[4], 3);
    EXPECT_EQ(table.minutes[5], 1);
    EXPECT_EQ(table.last_index, 5);
    point->OnCycle(kDayEnd + 60 + 10 * 60 + 20);  // second 20: nothing
    EXPECT_EQ(Table(point).last_index, 5);
    // A gap from minute 5 to minute 30 takes minute 5's value.
    const int32_t values[kXrOuterStateValues] = {4, 0, 0, 0, 0};
    // At 22:30 the new values have not arrived, so minutes 6 to 30 become 1. The values come after
    // that cycle, and their 4 is first recorded at 22:31, minute 31.
    point->OnCycle(kDayEnd + 60 + 30 * 60);
    point->OnUnitStateValues(values);
    point->OnCycle(kDayEnd + 60 + 31 * 60);
    table = Table(point);
    EXPECT_EQ(table.minutes[6], 1);
    EXPECT_EQ(table.minutes[29], 1);
    EXPECT_EQ(table.minutes[30], 1);
    EXPECT_EQ(table.minutes[31], 4);
}

TEST_F(XrOuterTest, AnAlarmOrALostCommunicationRecordsTwo) {
    // The loaded table ended the day before, so the cycle at 00:10 starts the one that ends at
    // kDayEnd. In it 00:10 is minute 130, two hours and ten minutes after 22:00.
    CPntXrOuter* point = WithDayTable(kDayEnd - 86400);
    const int32_t alarm[kXrOuterStateValues] = {2, 0, 0, 0, 0};
    point->OnUnitStateValues(alarm);  // the alarm setting is 1: bit 0x4000
    EXPECT_EQ(point->GetStatusBits() & kStatusOuterAlarm, kStatusOuterAlarm);
    // The first value alone differs from the alarm record: 2 sets the status bit and 5 clears it
    // again.
    const int32_t running[kXrOuterStateValues] = {5, 0, 0, 0, 0};
    point->OnUnitStateValues(running);
    EXPECT_EQ(point->GetStatusBits() & kStatusOuterAlarm, 0);
    point->OnCycle(kMidnight + 600);
    EXPECT_EQ(Table(point).minutes[DayTableIndex(Table(point), kMidnight + 600)], 5);
    // The state values still say 5, so the 2 recorded at 00:11 can only come from the lost
    // communication.
    point->OnUnitCommState(CommState::kLost);
    point->OnCycle(kMidnight + 660);
    EXPECT_EQ(Table(point).minutes[DayTableIndex(Table(point), kMidnight + 660)], 2);
}

TEST_F(XrOuterTest, LevelsGiveTheirCodesAndTheLowerLevelIsRequested) {
    // 50 is not one of the levels with a code of its own and gets 0x80, the same as 100.
    const std::pair<int32_t, uint8_t> codes[] = {
        {0, 0x84}, {40, 0x82}, {70, 0x81}, {100, 0x80}, {50, 0x80}};
    for (const auto& [level, code] : codes) {
        uint8_t frame[kXrOuterLevelFrameSize];
        // Of 0x105 only the low byte 0x05 reaches the frame, at byte 11; the code of the level
        // follows at byte 12.
        BuildXrOuterLevelFrame(frame, 0x105, level);
        const std::vector<uint8_t> expected = {0xED, 0xFE, 0xFF, 0x08, 0x08, 0x3D, 0,
                                               0,    0,    0,    0,    0x05, code};
        EXPECT_EQ(std::vector<uint8_t>(frame, frame + 13), expected) << level;
    }
    auto* point = dynamic_cast<CPntXrOuterLocal*>(Filed(Def("XrOut")));
    point->OnUnitCommState(CommState::kNormal);
    // The two calls differ in their second argument, so both requests stand side by side. The
    // later one asks for 70, yet its message carries 40, the lower of the two.
    point->RequestLevel(40, 0);
    point->RequestLevel(70, 1);
    const auto posted = Posted(TaskChannel::kOperation);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].Int(0), 6);
    EXPECT_EQ(posted[1].Int(8), 40);
    // The level and the frame at the resend timer, which stays armed.
    point->SetLevel(40);
    // SetLevel arms the timer but sends no frame itself, so the two frames counted below belong to
    // the two firings. Byte 12 is 0x82, the code of level 40.
    const int32_t timer = point->GetResendTimerId();
    ASSERT_NE(timer, -1);
    point->OnTimer(timer);
    point->OnTimer(timer);
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[1][12], 0x82);
}

TEST_F(XrOuterTest, TheSharedAddressTakesNoLevelOperation) {
    XrOuterDef def = Def("XrOut");
    // This concent marks the shared address. The unit communicates and the option is on, so the
    // address alone accounts for the missing message, the level left at 100, the unarmed timer and
    // the locks returning 0.
    def.pcom.concent = 32;
    auto* point = dynamic_cast<CPntXrOuterLocal*>(Filed(def));
    point->OnUnitCommState(CommState::kNormal);
    point->RequestLevel(40, 0);
    point->SetLevel(40);
    EXPECT_TRUE(Posted(TaskChannel::kOperation).empty());
    EXPECT_EQ(point->GetLevel(), 100);
    EXPECT_EQ(point->GetResendTimerId(), -1);
    EXPECT_EQ(point->SetOperationLock(3), 0);
    EXPECT_EQ(point->SetOperationLock2(2), 0);
    // The second half swaps the reasons: an ordinary address, but no level option. Id 2 lets this
    // point be filed beside the first.
    answers_.level_option = false;
    CPntXrOuter* other = Filed(Def("XrOut", 2));
    other->OnUnitCommState(CommState::kNormal);
    other->SetLevel(40);
    EXPECT_EQ(other->GetLevel(), 100);
}

TEST_F(XrOuterTest, TheControlRecordGivesTheStateCode) {
    struct Case {
        int32_t values[4];
        int32_t code;
    };
    // The values are tested in order of rank. A 1 in values[0] gives code 1 even with the others
    // set, then 5 in values[1] gives 4, then 1 in values[3] gives 3, and all zeros give 2.
    const Case cases[] = {
        {{1, 5, 0, 1}, 1}, {{0, 5, 0, 1}, 4}, {{0, 0, 0, 1}, 3}, {{0, 0, 0, 0}, 2}};
    XrOuterDef def = Def("XrOut");
    // The linked id is what makes the point keep a control record; it comes back at byte 8 of the
    // posted message.
    def.linked = 77;
    CPntXrOuter* point = Filed(def);
    for (const Case& c : cases) {
        XrOuterCtrl_t record;
        std::copy(std::begin(c.values), std::end(c.values), record.values);
        record.last = c.code;  // every record differs from the one before
        // Emptied on each pass so that the single message expected below belongs to this record.
        channels_.messages.clear();
        point->SetCtrlRecord(record);
        EXPECT_EQ(point->GetStateCode(), c.code);
        const auto posted = Posted(TaskChannel::kOuterControl);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].Size(), 28);
        EXPECT_EQ(posted[0].Int(4), 2);
        EXPECT_EQ(posted[0].Int(8), 77);
    }
    // Without a linked id nothing is kept.
    CPntXrOuter* unlinked = Filed(Def("XrOut", 2));
    // With a linked id a leading 1 would give state code 1; here the code stays 0.
    unlinked->SetCtrlRecord(XrOuterCtrl_t{{1, 0, 0, 0}, {0, 0, 0, 0}, 0});
    EXPECT_EQ(unlinked->GetStateCode(), 0);
}

TEST_F(XrOuterTest, AVistraAddressOf0IsRunningAtOnce) {
    XrOuterDef def = Def("XrOut");
    // No communication state is reported in this test, unlike the others: the address 0 is enough
    // for the point to start as normal.
    def.vistra = 0;
    CPntXrOuter* point = Filed(def);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
    CNcXmlBuf buffer;
    point->WriteMgmtPointXml(&buffer);
    // The address 0 must be written as a value and not left out as if none were set.
    EXPECT_NE(std::string(buffer.GetData()).find("<vistra-addr>0</vistra-addr>"),
              std::string::npos);
}

TEST_F(XrOuterTest, TheErrorFrameAndTheCurrentForTheVirtualPulsePoints) {
    CPntXrOuter* point = Filed(Def("XrOut"));
    // An error frame without data must leave the error code at 0.
    point->OnUnitErrorFrame(nullptr, 0);
    EXPECT_EQ(point->GetErrorCode(), 0);
    point->SetFloatValue(12.5f);
    // The reader stays registered beyond this point, so the last line takes it out again to keep
    // it from later tests.
    SetOutdoorCurrentReader(ReadXrOuterCurrent);
    float current = 0.0f;
    EXPECT_TRUE(ReadOutdoorCurrent(*point, current));
    EXPECT_FLOAT_EQ(current, 12.5f);
    // Another kind has no current.
    CPntXrDefrostLocal other;
    // The reader receives a point that is no outdoor unit and must answer false instead of
    // treating it as one.
    EXPECT_FALSE(ReadOutdoorCurrent(other, current));
    SetOutdoorCurrentReader(nullptr);
}

TEST_F(XrOuterTest, TheProxyFollowsTheSubUnitsReports) {
    auto* point = dynamic_cast<CPntXrOuterProxy*>(Filed(Def("XrOut-P")));
    point->OnRemoteState(1);  // the link is down: kept, not applied
    // The report is visible through GetRemoteState at once, while GetCommState waits for the link.
    EXPECT_EQ(point->GetRemoteState(), CommState::kNormal);
    EXPECT_NE(point->GetCommState(), CommState::kNormal);
    point->OnUnitLinkRestored();
    // Restoring the link applies the report kept earlier; no second OnRemoteState is needed.
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(Posted(TaskChannel::kProxyRequest).size(), 2u);  // the level, the control record
    point->OnUnitLinkLost(0, 0);
    // The sub-unit's last report was normal, but without the link the point counts as lost and no
    // resend timer stays armed.
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    EXPECT_EQ(point->GetResendTimerId(), -1);
}

// ---- Defrost ----

class XrDefrostTest : public IoPointTest {
protected:
    CPntXrDefrostLocal* Filed(const XrDefrostDef& def) {
        Loaded<CPntXrDefrostLocal> loaded = Load<CPntXrDefrostLocal>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        return loaded.point;
    }
    // Windows that are not listed keep the start of -1 and so stay empty. The list may hold at
    // most kDefrostWindows entries, the size of both arrays.
    static DefrostP_t Schedule(std::initializer_list<std::pair<int32_t, int32_t>> windows) {
        DefrostP_t schedule;
        int32_t k = 0;
        for (const auto& [start, length] : windows) {
            schedule.starts[k] = start;
            schedule.lengths[k] = length;
            ++k;
        }
        return schedule;
    }
    std::vector<std::vector<uint8_t>> Frames() const { return drivers_.drivers[2].Frames(); }

    CCapturedXrDrivers drivers_;
};

TEST_F(XrDefrostTest, TheRecordLoadsRegistersAndIsWrittenBack) {
    XrDefrostDef def;
    def.first = 3;
    // The pairs are 23:00 for 120 minutes and 05:00 for 15, with empty windows between and after
    // them that must keep their places.
    def.windows = {1380, 120, -1, 0, 300, 15, -1, 0, -1, 0, -1, 0};
    CPntXrDefrostLocal* point = Filed(def);
    EXPECT_EQ(point->GetType(), 19);
    EXPECT_EQ(manager_->FindPointById(1), point);
    EXPECT_EQ(SavedRecord(*point), Framed("XrDefrost", def.Body()));
}

TEST_F(XrDefrostTest, AWindowPastMidnightCoversTheNextMorning) {
    // Minute 1380 plus 120 covers 1380 to 1499. Counted from the midnight before, 00:59 is 1499
    // and inside, while 01:00 is 1500 and outside.
    const DefrostP_t late = Schedule({{1380, 120}});
    EXPECT_TRUE(IsInDefrostSchedule(late, kMidnight + 23 * 3600));
    EXPECT_TRUE(IsInDefrostSchedule(late, kMidnight + 23 * 3600 + 59 * 60));
    EXPECT_TRUE(IsInDefrostSchedule(late, kMidnight + 59 * 60));
    EXPECT_FALSE(IsInDefrostSchedule(late, kMidnight + 60 * 60));
    EXPECT_FALSE(IsInDefrostSchedule(late, kMidnight + 22 * 3600 + 59 * 60));
    // By arithmetic alone -5 with length 2000 would cover minute 10; the negative start is what
    // rules it out.
    EXPECT_FALSE(IsInDefrostSchedule(Schedule({{-5, 2000}}), kMidnight + 600));
    EXPECT_FALSE(IsInDefrostSchedule(DefrostP_t{}, kMidnight + 600));
}

TEST_F(XrDefrostTest, RequestsTicksAndTheirFrames) {
    XrDefrostDef def;
    // One window from 10:00 to 10:29, well after the request below has ended.
    def.windows = {600, 30, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0};
    CPntXrDefrostLocal* point = Filed(def);
    point->RequestDefrost(kMidnight + 100);
    point->RequestDefrost(kMidnight + 900);  // a request runs: nothing
    EXPECT_EQ(point->GetRequestEnd(), kMidnight + 100);
    // A request sends off and then on, so two frames also prove that the second request sent
    // nothing.
    ASSERT_EQ(Frames().size(), 2u);
    const std::vector<uint8_t> off = {0xA5, 10, 1, 0x14, 0x0B, 0x83, 0, 0x02, 0, 0, 0};
    EXPECT_EQ(Frames()[0], off);
    EXPECT_EQ(Frames()[1][7], 0x03);
    // Not communicating: the state is 0 whatever runs.
    EXPECT_EQ(point->GetDefrostState(), 0);
    point->OnCommState(CommState::kNormal);
    // A request without the unit's bit gives 3, and the bit raises it to 4.
    EXPECT_EQ(point->GetDefrostState(), 3);
    // Bit 3 of byte 7 is the defrost bit, and it counts only because byte 6 is 0.
    const std::array<uint8_t, 18> bit{0, 0, 0, 0, 0, 0, 0, 0x08};
    point->OnUnitDataFrame(bit);
    EXPECT_EQ(point->GetDefrostState(), 4);
    // The tick at the request end ends it; the window is then tested.
    point->OnTick(kMidnight + 600 * 60);
    EXPECT_EQ(point->GetRequestEnd(), 0);
    // The tick at 10:00 ends the request and finds the window open at minute 600. The state is 1
    // for the schedule plus 1 for the bit still set, and the frame stays on.
    EXPECT_EQ(point->GetDefrostState(), 2);
    EXPECT_EQ(Frames().back()[7], 0x03);
    // In a window a cancel sends nothing.
    point->RequestDefrost(kMidnight + 700 * 60);
    // Counted after the new request has sent its own two frames, so only the cancel is measured.
    const size_t sent = Frames().size();
    point->CancelDefrost();
    EXPECT_EQ(Frames().size(), sent);
}

TEST_F(XrDefrostTest, TheCommunicationIsReportedToTheEventStore) {
    CPntXrDefrostLocal* point = Filed(XrDefrostDef());
    point->OnCommState(CommState::kLost);
    point->OnCommState(CommState::kNormal);
    point->OnCommState(CommState::kNormal);  // no change: nothing
    const auto events = Posted(TaskChannel::kShowcaseEvents);
    // The loss and the return each post one event, with 1 and then 0 at byte 12. The return counts
    // only because it follows a loss.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Int(0), kNow);
    EXPECT_EQ(events[0].Int(4), 1);
    EXPECT_EQ(events[0].Int(12), 1);
    EXPECT_EQ(events[1].Int(12), 0);
}

}  // namespace
