// The point base's rules: construction, permission, communication state,
// error code, status word, emergency stops, request sequence and interlocks.
#include "points/core/mira_point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>

#include "points/core/point_test_support.h"

namespace {

// Several defaults are deliberately outside the normal values: the saved error code is -1, not the
// 0 of no error, and the reported on/off is 2, neither off nor on, so that nothing kept yet can be
// told from a real value.
TEST(MiraPointTest, ConstructionDefaults) {
    TestPoint point;
    PCom_t pcom;
    point.GetPCom(pcom);
    EXPECT_EQ(pcom, PCom_t{});
    EXPECT_EQ(pcom.start_date, 20000101);
    EXPECT_EQ(pcom.end_date, 20351231);
    EXPECT_EQ(pcom.durable_year, 10);
    EXPECT_EQ(point.GetCommState(), CommState::kNeverReported);
    EXPECT_EQ(point.GetSavedErrorCode(), -1);
    EXPECT_EQ(point.GetCountingOnState(), 2);
    EXPECT_EQ(point.GetReportedOnOff(), 2);
    EXPECT_EQ(point.GetRunState(), RunState::kConstructed);
    EXPECT_EQ(point.GetTrendRing(), nullptr);
    EXPECT_EQ(point.GetBaReportState(), BaReportState_t{});
    EXPECT_EQ(point.GetBaReportState().pending, -1);
    EXPECT_EQ(point.GetOperationSource(0, 1), (OpSource_t{0, 0, 1}));
    // The value starts at 5 so that the 0 found afterwards must have been written by GetValue.
    float value = 5.0f;
    EXPECT_EQ(point.GetValue(0, value), 0);
    EXPECT_EQ(value, 0.0f);
}

TEST(MiraPointTest, PhysicalInfoFromTheCommonRecord) {
    TestPoint point;
    point.At(-2, 4, 7, 127);
    EXPECT_EQ(point.GetPhysicalInfo(), CPhysicalInfo(-2, 4, 7, 127));
    // The two differ in the last number alone, which shows that the comparison takes it into
    // account.
    EXPECT_FALSE(point.GetPhysicalInfo() == CPhysicalInfo(-2, 4, 7, 126));
}

// Each row sets the conditions on a new point and asks once. The rows with data control off leave
// the run state at kConstructed, so that state by itself does not refuse. Restriction 1 refuses
// the strict state but allows the tolerant one; 2 allows the strict one and 0 refuses even the
// tolerant one.
TEST(MiraPointTest, OperationPermission) {
    const OpSource_t kind20{20, 0, 1};
    const OpSource_t kind6{6, 0, 1};
    const OpSource_t kind1{1, 0, 1};
    struct Case {
        const char* what;
        uint8_t data_ctrl_off;
        RunState run_state;
        uint8_t restriction;
        CommState comm_state;
        const OpSource_t* source;
        bool allowed;
    };
    const Case cases[] = {
        {"normal", 0, RunState::kRunning, 0, CommState::kNormal, nullptr, true},
        {"communication not normal", 0, RunState::kRunning, 0, CommState::kLost, nullptr, false},
        {"communication not yet received", 0, RunState::kRunning, 0, CommState::kNeverReported,
         nullptr, false},
        {"data control off, no source", 1, RunState::kConstructed, 0, CommState::kNormal, nullptr,
         false},
        {"data control off, source of kind 20", 1, RunState::kConstructed, 0, CommState::kNormal,
         &kind20, true},
        {"data control off, source of kind 6", 1, RunState::kConstructed, 0, CommState::kNormal,
         &kind6, true},
        {"data control off, source of kind 1", 1, RunState::kConstructed, 0, CommState::kNormal,
         &kind1, false},
        {"strictly restricted, restriction 1", 0, RunState::kRestrictedStrict, 1,
         CommState::kNormal, nullptr, false},
        {"strictly restricted, restriction 2", 0, RunState::kRestrictedStrict, 2,
         CommState::kNormal, nullptr, true},
        {"tolerantly restricted, restriction 1", 0, RunState::kRestrictedTolerant, 1,
         CommState::kNormal, nullptr, true},
        {"tolerantly restricted, restriction 0", 0, RunState::kRestrictedTolerant, 0,
         CommState::kNormal, nullptr, false},
        {"a run state out of range", 0, static_cast<RunState>(6), 2, CommState::kNormal, nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPoint point;
        point.PCom().data_ctrl_off = c.data_ctrl_off;
        point.PCom().restriction_setting = c.restriction;
        point.SetRunState(c.run_state);
        // For the kNeverReported row this call changes nothing, since a new point already has that
        // state.
        point.SetCommState(c.comm_state);
        EXPECT_EQ(point.IsOperable(c.source), c.allowed);
    }
    TestPoint disabled;
    disabled.SetCommState(CommState::kNormal);
    // Communication is normal and the source is of kind 20, which passes the data control test, so
    // only the disable flag can cause the refusal.
    disabled.SetDisable(1);
    EXPECT_FALSE(disabled.IsOperable(&kind20));
}

// The error code and status word are saved on the step into kLost. Code 9 and word 0x30 are
// current at that step, so they are what must be found afterwards.
TEST(MiraPointTest, LosingCommunicationKeepsErrorAndStatusOnce) {
    TestPoint point;
    point.SetCommState(CommState::kNormal);
    point.SetErrorCode(9);
    point.SetStatusBits(0x30, 1);
    point.SetCommState(CommState::kLost);
    EXPECT_EQ(point.GetCommState(), CommState::kLost);
    EXPECT_EQ(point.GetSavedErrorCode(), 9);
    EXPECT_EQ(point.GetSavedStatusBits(), 0x30);
    // The code changes during the loss, so a second save would show as 4 in place of 9.
    point.SetErrorCode(4);
    point.SetCommState(CommState::kLost);  // unchanged: nothing is kept again
    EXPECT_EQ(point.GetSavedErrorCode(), 9);

    TestPoint off;
    off.PCom().data_ctrl_off = 1;
    off.SetErrorCode(9);
    off.SetCommState(CommState::kLost);
    EXPECT_EQ(off.GetSavedErrorCode(), -1);  // data control off keeps nothing
}

TEST(MiraPointTest, ErrorCodeStampsAndReports) {
    TestPoint point;
    point.SetCommState(CommState::kNormal);
    // The status is set before the error because SetErrorCode copies the word at that moment; in
    // the other order the kept word would be 0.
    point.SetStatusBits(0x40, 1);
    point.SetErrorCode(5);
    const MalfuncRecord_t stamp = point.GetLatestMalfunc();
    EXPECT_EQ(stamp.error_code, 5);
    EXPECT_EQ(stamp.status_bit, 0);
    EXPECT_GT(stamp.time, 0);
    EXPECT_EQ(point.GetLatestMalfuncDc(), stamp);
    EXPECT_EQ(point.GetReportedState(), 5);
    EXPECT_EQ(point.GetStatusAtError(), 0x40);

    point.SetErrorCode(0);  // 5 to 0 stamps nothing
    EXPECT_EQ(point.GetLatestMalfunc(), stamp);
    // The reported state follows the code down to 0 although no stamp is made, because
    // ReportStateChange looks only for a difference and for data control.
    EXPECT_EQ(point.GetReportedState(), 0);

    TestPoint off;
    // With data control off the general record is still stamped, while the data control record and
    // the reported state keep their defaults.
    off.PCom().data_ctrl_off = 1;
    off.SetCommState(CommState::kNormal);
    off.SetErrorCode(7);
    EXPECT_EQ(off.GetLatestMalfunc().error_code, 7);
    EXPECT_EQ(off.GetLatestMalfuncDc(), MalfuncRecord_t{});
    EXPECT_EQ(off.GetReportedState(), 0);
}

TEST(MiraPointTest, StatusBits) {
    TestPoint point;
    // The value 2 sets the bit, but stamping needs exactly 1, so the latest malfunction stays
    // empty.
    point.SetStatusBits(4, 2);  // any non-zero on sets
    EXPECT_EQ(point.GetStatusBits(), 4);
    EXPECT_EQ(point.GetLatestMalfunc(), MalfuncRecord_t{});
    // Communication has never been normal on this point, so the notice of changed bits is skipped;
    // the word and the stamp do not depend on it.
    point.SetStatusBits(2, 1);  // alarm bits stamp the malfunction
    EXPECT_EQ(point.GetLatestMalfunc().status_bit, 2);
    // Clearing takes out only the given bit: 6 without 4 leaves 2.
    point.SetStatusBits(4, 0);
    EXPECT_EQ(point.GetStatusBits(), 2);
}

TEST(MiraPointTest, UpdateErrorCode) {
    TestPoint point;
    // Normal communication is needed for the second update to get past the conditions in
    // NotifyStatusBitChanges. The status word is 0 at the error and at its end, so no bit counts
    // as changed there.
    point.SetCommState(CommState::kNormal);
    point.UpdateErrorCode(3);
    EXPECT_EQ(point.GetErrorCode(), 3);
    point.UpdateErrorCode(0);
    EXPECT_EQ(point.GetErrorCode(), 0);
}

// Two stops overlap here so that the first to come and the last to go can be told from those
// between. The recorded calls must be 1 and then 0, with nothing added when stop 3 joins or stop 2
// leaves.
TEST(MiraPointTest, EmergencyStopsCallTheReactionOnlyOnTheEdges) {
    TestPoint point;
    point.SetEmgStopActive(2, 1);  // not a target: nothing
    EXPECT_TRUE(point.m_EmgStopCalls.empty());
    point.SetEmgStopTarget(2, 1);
    point.SetEmgStopTarget(35, 1);  // taken modulo 32: stop 3
    point.SetEmgStopTarget(-1, 1);  // stop 31
    // Stops 2, 3 and 31 give 4 + 8 + 0x80000000.
    EXPECT_EQ(point.PCom().emergency_stop_targets, 0x8000000Cu);
    EXPECT_TRUE(point.IsEmgStopTarget(3));
    EXPECT_TRUE(point.IsEmgStopTarget(31));

    point.SetEmgStopActive(2, 1);
    point.SetEmgStopActive(3, 1);
    EXPECT_EQ(point.m_EmgStopCalls, (std::vector<int32_t>{1}));
    EXPECT_EQ(point.GetActiveEmgStops(), 0xCu);
    // Stop 3 is still active, so the point stays stopped and no call is recorded.
    point.SetEmgStopActive(2, 0);
    EXPECT_TRUE(point.IsEmgStopActive());
    point.SetEmgStopActive(3, 5);  // any value but 1 clears
    EXPECT_EQ(point.m_EmgStopCalls, (std::vector<int32_t>{1, 0}));
    EXPECT_FALSE(point.IsEmgStopActive());

    // The target is withdrawn only after both stops have ended, because changes of a stop that is
    // no target are ignored.
    point.SetEmgStopTarget(2, 0);
    EXPECT_FALSE(point.IsEmgStopTarget(2));
}

// The sequence starts at 0 and the first request gets 1; three more bring it to 4. The next number
// is never negative: INT32_MAX is followed by 0 and not by an overflow, and a negative start also
// leads to 0.
TEST(MiraPointTest, RequestSequenceWrapsToZero) {
    TestPoint point;
    EXPECT_EQ(point.NextRequestSeq(), 1);
    EXPECT_EQ(point.GetRequestSeq(), 1);
    for (int k = 0; k < 3; ++k) {
        point.NextRequestSeq();
    }
    EXPECT_EQ(point.GetRequestSeq(), 4);

    // The derived type sets the member directly, which spares some two thousand million calls to
    // reach the end of the range.
    struct Wrapping : TestPoint {
        void Set(int32_t value) { m_nRequestSeq = value; }
    } near_end;
    near_end.Set(INT32_MAX);
    EXPECT_EQ(near_end.NextRequestSeq(), 0);
    near_end.Set(-7);
    EXPECT_EQ(near_end.NextRequestSeq(), 0);
}

TEST(MiraPointTest, ReportedValues) {
    TestPoint point;
    point.SetReportedOnOff(1);
    point.SetReportedOnOff(2);  // ignored
    point.SetReportedOnOff(-1);
    EXPECT_EQ(point.GetReportedOnOff(), 1);
    // Communication is not normal yet, but ReportOnOffChange asks only about data control and the
    // value, so 0 is kept. ReportCurrentOnOff below also needs normal communication.
    point.ReportOnOffChange(0);
    EXPECT_EQ(point.GetReportedOnOff(), 0);
    point.ReportStateChange(4, 4);  // no change, nothing kept
    EXPECT_EQ(point.GetReportedState(), 0);
    point.ReportStateChange(4, 3);
    EXPECT_EQ(point.GetReportedState(), 4);

    point.m_nOnOff = 1;
    point.ReportCurrentOnOff();  // communication not normal: nothing
    EXPECT_EQ(point.GetReportedOnOff(), 0);
    point.SetCommState(CommState::kNormal);
    point.ReportCurrentOnOff();
    EXPECT_EQ(point.GetReportedOnOff(), 1);

    // With data control off the 0 is not taken and the 1 from before remains.
    point.PCom().data_ctrl_off = 1;
    point.ReportOnOffChange(0);
    EXPECT_EQ(point.GetReportedOnOff(), 1);
}

// The timeout acts only in kAwaitingData. There it lets the point run without its data and marks
// communication as lost.
TEST(MiraPointTest, RunStates) {
    TestPoint point;
    point.StartRunTimeout();  // only while the run awaits its data
    EXPECT_EQ(point.GetRunState(), RunState::kConstructed);
    point.SetRunState(RunState::kAwaitingData);
    // Communication is made normal first, so that the kLost found after the timeout must come from
    // the timeout.
    point.SetCommState(CommState::kNormal);
    point.StartRunTimeout();
    EXPECT_EQ(point.GetRunState(), RunState::kRunning);
    EXPECT_EQ(point.GetCommState(), CommState::kLost);
    point.EnterRestrictedStrict();
    EXPECT_EQ(point.GetRunState(), RunState::kRestrictedStrict);
    point.EnterRestrictedTolerant();
    EXPECT_EQ(point.GetRunState(), RunState::kRestrictedTolerant);
    point.StartRun();  // no effect in the base
    EXPECT_EQ(point.GetRunState(), RunState::kRestrictedTolerant);
}

TEST(MiraPointTest, ControlFlagBits) {
    TestPoint point;
    point.SetCtrlFlagBit0(1);
    point.SetCtrlFlagBit1(1);
    point.SetCtrlFlagBit5(1);
    // Bits 0, 1 and 5 give 1 + 2 + 32 = 0x23. Taking out bit 1 leaves 0x21, so the other two are
    // untouched.
    EXPECT_EQ(point.GetCtrlFlags(), 0x23);
    point.SetCtrlFlagBit1(2);  // anything but 1 clears
    EXPECT_EQ(point.GetCtrlFlags(), 0x21);
}

// The bodies that the kinds take as their overrides.
struct SharingKind : TestPoint {
    using CMiraPoint::GetInputAlarmSetting;
    using CMiraPoint::GetOnOffAlarmSetting;
    using CMiraPoint::OnOverRunningTimer;
    // Puts a timer id in place directly, so that the expiry can be tested without starting a
    // timer.
    void Arm(int32_t id) { m_nOverRunTimer = id; }
    Wat_t& Watch() { return m_Wat; }
    Lim_t& Limits() { return m_Lim; }
};

// The two steps to the run, each with a kind's own start that only counts
// its calls: the start of the run and the data's arrival.
TEST(MiraPointTest, TheStartAndTheDataEachRunTheKindsStartOnce) {
    using RS = RunState;
    // One row serves two points that begin in the same state: one gets the start of the run, the
    // other the arrival of the data. Each side has its own expected state and number of starts.
    struct Case {
        RS from;
        RS after_start;
        int32_t starts_at_start;
        RS after_data;
        int32_t starts_at_data;
        bool data_moved;
    };
    const Case cases[] = {
        {RS::kConstructed, RS::kAwaitingData, 0, RS::kDataBeforeStart, 0, true},
        {RS::kDataBeforeStart, RS::kDataBeforeStart, 1, RS::kDataBeforeStart, 0, false},
        {RS::kAwaitingData, RS::kAwaitingData, 0, RS::kAwaitingData, 1, true},
        {RS::kRunning, RS::kRunning, 0, RS::kRunning, 0, false},
        {RS::kRestrictedStrict, RS::kRestrictedStrict, 0, RS::kRestrictedStrict, 0, false},
        {RS::kRestrictedTolerant, RS::kRestrictedTolerant, 0, RS::kRestrictedTolerant, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.from));
        int32_t starts = 0;
        TestPoint started;
        started.SetRunState(c.from);
        // The function passed in only counts and does not change the run state. So from
        // kDataBeforeStart the start is called once and the state stays, which shows that moving
        // to kRunning is the task of the start itself.
        started.StartRunWith([&starts] { ++starts; });
        EXPECT_EQ(started.GetRunState(), c.after_start);
        EXPECT_EQ(starts, c.starts_at_start);

        starts = 0;
        TestPoint fed;
        fed.SetRunState(c.from);
        // The result tells whether the data had an effect: true when it came before the start or
        // ended the wait for it, false in the other states.
        EXPECT_EQ(fed.ResumeRunWith([&starts] { ++starts; }), c.data_moved);
        EXPECT_EQ(fed.GetRunState(), c.after_data);
        EXPECT_EQ(starts, c.starts_at_data);
    }

    // The plain start of both ends running.
    TestPoint point;
    // On a new point the data comes first: it returns true and leaves kDataBeforeStart. StartRun
    // then finds the data there and runs at once. Data arriving in kRunning has nothing left to
    // move, hence the false at the end.
    EXPECT_TRUE(point.ResumeRunCommon());
    point.StartRun();
    EXPECT_EQ(point.GetRunState(), RunState::kRunning);
    EXPECT_FALSE(point.ResumeRunCommon());
}

// A kind with the start variant given, whose own start counts its calls.
struct StartingKind : TestPoint {
    explicit StartingKind(RunStart start) : m_Start(start) {}
    RunStart GetRunStart() override { return m_Start; }
    void StartKindRun() override {
        ++m_nStarts;
        // The base's start is called as well, because it moves the state to kRunning; with the
        // counter alone the expected states below would not be reached.
        CMiraPoint::StartKindRun();
    }
    RunStart m_Start;
    int32_t m_nStarts = 0;
};

// StartRun, the rule of every kind: after the data by the two roads, at
// once from any state, or not at all.
TEST(MiraPointTest, TheStartRuleTakesTheKindsVariantAndItsOwnStart) {
    using RS = RunState;
    // The variant decides how far the state matters. kAfterData starts only from kDataBeforeStart
    // and otherwise at most begins to wait; kAtOnce starts even from a restricted state; kNone
    // leaves state and count alone.
    struct Case {
        RunStart start;
        RS from;
        RS after;
        int32_t starts;
    };
    const Case cases[] = {
        {RunStart::kAfterData, RS::kConstructed, RS::kAwaitingData, 0},
        {RunStart::kAfterData, RS::kDataBeforeStart, RS::kRunning, 1},
        {RunStart::kAfterData, RS::kRestrictedStrict, RS::kRestrictedStrict, 0},
        {RunStart::kAtOnce, RS::kConstructed, RS::kRunning, 1},
        {RunStart::kAtOnce, RS::kRestrictedTolerant, RS::kRunning, 1},
        {RunStart::kNone, RS::kConstructed, RS::kConstructed, 0},
        {RunStart::kNone, RS::kDataBeforeStart, RS::kDataBeforeStart, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.from));
        // The run state is set directly before the start, so each row tests a single step and not
        // the way that leads to it.
        StartingKind point(c.start);
        point.SetRunState(c.from);
        point.StartRun();
        EXPECT_EQ(point.GetRunState(), c.after);
        EXPECT_EQ(point.m_nStarts, c.starts);
    }
}

TEST(MiraPointTest, SharedBodiesOfTheKinds) {
    // These pairs cover StartRun with the variant that the base gives by default, which behaves as
    // kAfterData does above.
    for (const auto& [from, to] :
         {std::pair{RunState::kConstructed, RunState::kAwaitingData},
          std::pair{RunState::kDataBeforeStart, RunState::kRunning},
          std::pair{RunState::kRunning, RunState::kRunning},
          std::pair{RunState::kRestrictedStrict, RunState::kRestrictedStrict}}) {
        SharingKind point;
        point.SetRunState(from);
        point.StartRun();
        EXPECT_EQ(point.GetRunState(), to) << static_cast<int32_t>(from);
    }

    SharingKind point;
    // Id 0 is a usable timer, since idle is marked by -1. An expiry with id 1 therefore has to be
    // ignored while 0 is armed.
    point.Arm(0);
    point.OnOverRunningTimer(1);  // another timer
    EXPECT_EQ(point.GetStatusBits(), 0);
    point.OnOverRunningTimer(0);
    EXPECT_EQ(point.GetStatusBits(), kStatusOverRunning);
    // The bit is cleared first, because otherwise a wrongly accepted second expiry could not be
    // seen.
    point.SetStatusBits(kStatusOverRunning, 0);
    point.OnOverRunningTimer(0);  // idle now
    EXPECT_EQ(point.GetStatusBits(), 0);

    // Each alarm setting has the value of its own status bit, 4, 8, 16, 32 and 64, so a setting
    // taken from the wrong field shows up as a wrong number. Bits 1 and 128 have no setting in
    // either method and give 0.
    point.Watch() = Wat_t{1, 10, 16, 4, 32, 8, 0, 0};
    point.Limits() = Lim_t{600, 64};
    for (const auto& [bit, on_off, input] :
         {std::tuple{4, 4, 0}, std::tuple{8, 8, 0}, std::tuple{16, 16, 0}, std::tuple{32, 32, 0},
          std::tuple{64, 64, 64}, std::tuple{1, 0, 0}, std::tuple{128, 0, 0}}) {
        EXPECT_EQ(point.GetOnOffAlarmSetting(bit), on_off) << bit;
        EXPECT_EQ(point.GetInputAlarmSetting(bit), input) << bit;
    }
}

}  // namespace
