// The automatic functions of the indoor unit's Local form, through the
// captured operation requests and an injected millisecond clock: the timer
// extension, the temperature limit with its flag kept in CXrInnerGlbDB, the
// heating optimisation, the automatic mode change, the optimised start and
// the setback's transitions.

#include "history/history_manager.h"
#include "points/core/requests/op_requests.h"
#include "points/core/unit_stores/xr_inner_glb_db.h"
#include "points/network/inner/inner_test_support.h"

namespace {

using namespace inner_test;

class InnerAutoTest : public InnerTest {
protected:
    // The on/off requests posted: {on/off, source kind}.
    std::vector<std::pair<int32_t, int32_t>> OnOffRequests() const {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const PostedMessage& m : Posted(TaskChannel::kOperation)) {
            if (m.Int(0) == kOpReqOnOffKind) {
                found.emplace_back(m.Int(8), m.Byte(24));
            }
        }
        return found;
    }
    // The operation requests posted: the whole requests.
    std::vector<PostedMessage> Operations() const {
        std::vector<PostedMessage> found;
        for (const PostedMessage& m : Posted(TaskChannel::kOperation)) {
            if (m.Int(0) == kOpReqXrOperationKind) {
                found.push_back(m);
            }
        }
        return found;
    }
    void Clear() { channels_.messages.clear(); }
};

TEST_F(InnerAutoTest, TimerExtensionCountsCyclesAndRepeatsItsOff) {
    CKroHistoryManager::create();  // the events are counted as they are posted
    TestLocal* unit = RunningUnit<TestLocal>(1, PollDef{1});
    unit->SetTeEnabled(1, 0);
    ASSERT_EQ(unit->GetAutoState().te_enable, 1);
    const int32_t events = GetHistorySequenceCounter();
    unit->OnCycle(0);
    EXPECT_EQ(GetHistorySequenceCounter(), events + 1);  // the start event
    for (int32_t cycle = 2; cycle < 360; ++cycle) {
        unit->OnCycle(0);
    }
    EXPECT_TRUE(OnOffRequests().empty());
    unit->OnCycle(0);  // cycle 360: 7,200 seconds
    ASSERT_EQ(OnOffRequests().size(), 1u);
    EXPECT_EQ(OnOffRequests()[0], std::make_pair(0, int32_t{kSrcTimerExt}));
    EXPECT_EQ(GetHistorySequenceCounter(), events + 2);
    unit->OnCycle(0);  // still running: off again, the stop event again
    EXPECT_EQ(OnOffRequests().size(), 2u);
    EXPECT_EQ(GetHistorySequenceCounter(), events + 3);
    // An on request starts the count again.
    unit->RequestOnOff(1, 0);
    EXPECT_EQ(unit->GetAutoState().te_time, 0);
}

TEST_F(InnerAutoTest, TimerExtensionCountsAUnitOfUnknownOnOffAsRunning) {
    TestLocal* unit = RunningUnit<TestLocal>(2, PollDef{0});
    unit->SetTeEnabled(1, 0);
    unit->OnCycle(0);
    EXPECT_EQ(unit->GetAutoState().te_time, 0);  // off: not counted
    unit->SetPollValid(0);                       // on/off 2
    unit->OnCycle(0);
    EXPECT_EQ(unit->GetAutoState().te_time, 20);
}

TEST_F(InnerAutoTest, TemperatureLimitStartsAndStopsTheUnit) {
    options_.option_temp_limit = true;
    TestLocal* unit = RunningUnit<TestLocal>(3, PollDef{0, 2, 0, 26.0f});
    unit->SetRoomRaw(31.0f, 1);
    unit->CheckTempLimit(30.0f, 18.0f, 1.0f);
    ASSERT_EQ(Operations().size(), 1u);
    EXPECT_EQ(Operations()[0].Int(8 + 4), 4);  // cooling
    ASSERT_EQ(OnOffRequests().size(), 1u);
    EXPECT_EQ(OnOffRequests()[0], std::make_pair(1, int32_t{kSrcTempLimit}));
    EXPECT_EQ(unit->GetAutoState().temp_limit_active, 1);
    EXPECT_EQ(unit->GetAutoState().temp_limit_count, 5);
    EXPECT_EQ(CXrInnerGlbDB::getObj()->GetTempLimitFlag(3), 1);

    // Running in cooling with the room back below the set point: off once
    // the count has run down.
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{1, 2, 0, 26.0f}, block);
    unit->Poll(block);
    unit->SetRoomRaw(25.0f, 1);
    Clear();
    for (int32_t tick = 0; tick < 5; ++tick) {
        unit->CheckTempLimit(30.0f, 18.0f, 1.0f);
    }
    EXPECT_TRUE(OnOffRequests().empty());
    unit->CheckTempLimit(30.0f, 18.0f, 1.0f);
    ASSERT_EQ(OnOffRequests().size(), 1u);
    EXPECT_EQ(OnOffRequests()[0].first, 0);
    EXPECT_EQ(unit->GetAutoState().temp_limit_active, 0);
    EXPECT_EQ(CXrInnerGlbDB::getObj()->GetTempLimitFlag(3), 0);
}

TEST_F(InnerAutoTest, TheActiveFlagsOutliveARestart) {
    options_.option_temp_limit = true;
    options_.option_hmo = true;
    CXrInnerGlbDB::getObj()->SetTempLimitFlag(4, 1);
    CXrInnerGlbDB::getObj()->SetHmoFlag(5, 1);
    TestLocal* limited = LoadUnit<TestLocal>(Def("XrIn", 4));
    TestLocal* held = LoadUnit<TestLocal>(Def("XrIn", 5));
    EXPECT_EQ(limited->GetAutoState().temp_limit_active, 1);
    EXPECT_EQ(held->GetAutoState().heat_opt_active, 1);
    // Without the option the stored flag is cleared.
    options_.option_temp_limit = false;
    manager_->Clear();
    TestLocal* again = LoadUnit<TestLocal>(Def("XrIn", 4));
    EXPECT_EQ(again->GetAutoState().temp_limit_active, 0);
    EXPECT_EQ(CXrInnerGlbDB::getObj()->GetTempLimitFlag(4), 0);
}

TEST_F(InnerAutoTest, HeatingOptimisationHoldsAWarmUnitOff) {
    options_.option_hmo = true;
    TestLocal* unit = RunningUnit<TestLocal>(6, PollDef{1, 1, 0, 22.0f});  // heating, on
    unit->SetHeatOptEnableRaw(1);
    unit->SetRoomRaw(24.5f, 1);
    unit->CheckHeatOpt(2.0f);
    ASSERT_EQ(OnOffRequests().size(), 1u);
    EXPECT_EQ(OnOffRequests()[0], std::make_pair(0, int32_t{kSrcHeatOpt}));
    EXPECT_EQ(unit->GetAutoState().heat_opt_active, 1);
    EXPECT_EQ(CXrInnerGlbDB::getObj()->GetHmoFlag(6), 1);
    // Still warm and on: off again, the flag kept.
    unit->CheckHeatOpt(2.0f);
    EXPECT_EQ(OnOffRequests().size(), 2u);
    EXPECT_EQ(unit->GetAutoState().heat_opt_active, 1);
    // Cooled below the set point by the threshold: on, the flag cleared.
    unit->SetRoomRaw(19.5f, 1);
    unit->CheckHeatOpt(2.0f);
    ASSERT_EQ(OnOffRequests().size(), 3u);
    EXPECT_EQ(OnOffRequests()[2].first, 1);
    EXPECT_EQ(unit->GetAutoState().heat_opt_active, 0);
    EXPECT_EQ(CXrInnerGlbDB::getObj()->GetHmoFlag(6), 0);
}

TEST_F(InnerAutoTest, AutomaticModeChangeAfterTheStatus18) {
    TestLocal* unit = RunningUnit<TestLocal>(7, PollDef{1, 2, 0, 26.0f});  // cooling, on
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{1, 2, 0, 26.0f}, block);
    block[18] = 2;  // value 18 is 1
    unit->Poll(block);
    uint8_t status[kXrStatus22Size] = {};
    status[17] = 0x08;  // may change to heating
    unit->Status22(status);
    unit->SetAutoSwitch(XrAutoSwitch_t{1, 40});
    Clear();
    uint8_t room[18] = {};
    room[14] = 21;  // 21.0: 5.0 below the set point
    unit->Status18(room);
    const auto operations = Operations();
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(operations[0].Int(8 + 4), 2);
    EXPECT_EQ(operations[0].Byte(8 + 33), 1);
    EXPECT_EQ(operations[0].Byte(8 + 34), 1);
    // Within the threshold nothing is asked.
    Clear();
    room[14] = 22;
    room[15] = 0x80;  // 22.5: 3.5 below
    unit->Status18(room);
    EXPECT_TRUE(Operations().empty());
}

TEST_F(InnerAutoTest, OptimisedStartWaitsThenStartsByTheEstimate) {
    const float warm[kRoomRingSize] = {30.0f, 30.2f, 30.4f, 30.6f, 30.0f, 31.0f};
    // Position 2: the newest four are entries 4, 5, 0, 1 (30.0, 31.0, 30.0,
    // 30.2): 30.3 on average; 30.4 with the sample the tick adds below.
    struct Case {
        int32_t minutes_left;
        int32_t state;
    };
    const Case cases[] = {{41, kOptStartArmed}, {40, kOptStartRunning}};
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes_left);
        TestLocal* unit = RunningUnit<TestLocal>(++id, PollDef{0, 2, 0, 26.0f});
        unit->SetRingRaw(warm, 1);
        uint8_t room[18] = {};
        room[14] = 30;
        room[15] = 0x66;  // 30.4
        unit->SetStatus18Valid(1);
        unit->SetStatus18(XrReport<18>(room));
        XrOptStartTarget_t target;
        target.time = kNow + c.minutes_left * 60;
        target.kind = 1;
        target.learn = 1;
        target.set_point.SetFloat(26.0f);
        unit->SetOptStartTarget(target);
        Clear();
        unit->OnOptStartTick(kNow);
        EXPECT_EQ(unit->GetAutoState().opt_state, c.state);
        EXPECT_EQ(unit->GetAutoState().opt_difference, 4);
        if (c.state == kOptStartRunning) {
            const auto operations = Operations();
            ASSERT_EQ(operations.size(), 1u);
            EXPECT_EQ(operations[0].Int(8 + 4), 4);
            EXPECT_EQ(operations[0].Byte(64), kSrcOptStart);
        }
    }
}

TEST_F(InnerAutoTest, OptimisedStartLearnsAndKeepsItsIndexInTheTable) {
    TestLocal* unit = RunningUnit<TestLocal>(20, PollDef{1, 2, 0, 26.0f});
    uint8_t record[kOptStartRecordBytes] = {};
    record[3] = 40;  // four degrees of cooling: 40 minutes learnt
    unit->SetOptStartRecord(record);
    const float ring[kRoomRingSize] = {30.1f, 30.1f, 30.1f, 30.1f, 30.1f, 30.1f};
    unit->SetRingRaw(ring, 0);
    uint8_t room[18] = {};
    room[14] = 30;
    room[15] = 0x1A;
    unit->SetStatus18Valid(1);
    unit->SetStatus18(XrReport<18>(room));
    XrOptStartTarget_t target;
    target.time = kNow + 30 * 60;
    target.kind = 1;
    target.learn = 1;
    target.set_point.SetFloat(26.0f);
    unit->SetOptStartTarget(target);
    // Armed: the unit is expected off, but it runs: the start aborts.
    unit->OnOptStartTick(kNow);
    EXPECT_EQ(unit->GetAutoState().opt_state, kOptStartWaiting);

    // A run of 30 minutes that reaches the target learns (30 + 40 + 1) / 2.
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{0, 2, 0, 26.0f}, block);
    unit->Poll(block);
    unit->ResetOptStart();
    unit->SetOptStartTarget(target);
    unit->OnOptStartTick(kNow);
    ASSERT_EQ(unit->GetAutoState().opt_state, kOptStartRunning);
    MakePoll(PollDef{1, 2, 2, 26.0f}, block);  // running in cooling
    unit->Poll(block);
    for (int32_t minute = 1; minute < 30; ++minute) {
        unit->OnOptStartTick(kNow + minute * 60);
    }
    ASSERT_EQ(unit->GetAutoState().opt_state, kOptStartRunning);
    room[14] = 26;
    room[15] = 0x80;  // 26.5: within a degree of the target
    unit->SetStatus18(XrReport<18>(room));
    unit->OnOptStartTick(kNow + 30 * 60);
    EXPECT_EQ(unit->GetAutoState().opt_state, kOptStartIdle);
    unit->GetOptStartRecord(record);
    EXPECT_EQ(record[3], 35);

    // Thirty degrees and more read the table's last entry.
    const float hot[kRoomRingSize] = {70.0f, 70.0f, 70.0f, 70.0f, 70.0f, 70.0f};
    unit->SetRingRaw(hot, 0);
    room[14] = 70;
    room[15] = 0;
    unit->SetStatus18(XrReport<18>(room));
    MakePoll(PollDef{0, 2, 0, 26.0f}, block);
    unit->Poll(block);
    record[29] = 90;
    unit->SetOptStartRecord(record);
    target.time = kNow + 100 * 60;
    unit->SetOptStartTarget(target);
    unit->OnOptStartTick(kNow);
    EXPECT_EQ(unit->GetAutoState().opt_difference, 30);
    EXPECT_EQ(unit->GetAutoState().opt_state, kOptStartArmed);  // 90 < 100 minutes left
}

TEST_F(InnerAutoTest, OptimisedStartWithoutSamplesNeverStarts) {
    TestLocal* unit = RunningUnit<TestLocal>(21, PollDef{0, 2, 0, 26.0f});
    XrOptStartTarget_t target;
    target.time = kNow + 60;
    target.kind = 1;
    target.set_point.SetFloat(20.0f);
    unit->SetOptStartTarget(target);
    unit->OnOptStartTick(kNow);  // no 18-byte status: a NaN sample
    EXPECT_EQ(unit->GetAutoState().opt_state, kOptStartWaiting);
    EXPECT_TRUE(Operations().empty());
}

TEST_F(InnerAutoTest, SetbackTransitions) {
    options_.option_setback = true;
    struct Case {
        int32_t from;
        int32_t on_off;   // the unit's on/off after the poll
        int64_t exec_ms;  // the kept time of the last executed on/off
        int32_t to;
    };
    ms_now_ = 1000000;
    const Case after_poll[] = {
        {1, 0, 0, 6},      {3, 0, 300000, 6}, {3, 0, 900000, 2}, {0, 0, 0, 2},
        {5, 0, 0, 6},      {0, 1, 0, 1},      {2, 1, 0, 1},      {4, 1, 0, 3},
        {6, 1, 900000, 5}, {6, 1, 0, 3},      {6, 1, 300000, 3},
    };
    int32_t id = 30;
    for (const Case& c : after_poll) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.on_off));
        TestLocal* unit = RunningUnit<TestLocal>(++id, PollDef{1 - c.on_off});
        unit->SetSetbackStateRaw(c.from);
        unit->SetLastExecMs(c.exec_ms);
        uint8_t block[kXrPollBlockSize];
        MakePoll(PollDef{c.on_off}, block);
        unit->Poll(block);
        EXPECT_EQ(unit->GetAutoState().setback_state, c.to);
    }

    struct RequestCase {
        int32_t from;
        int32_t on_off;
        uint8_t source;
        int32_t to;
    };
    const RequestCase after_request[] = {
        {5, 1, 0, 3}, {6, 1, 0, 4}, {3, 0, kSrcTimerExt, 5},
        {3, 0, 0, 1}, {4, 0, 0, 2}, {5, 0, 0, 1},
        {6, 0, 0, 2}, {1, 1, 0, 1},
    };
    for (const RequestCase& c : after_request) {
        SCOPED_TRACE(std::to_string(c.from) + " request " + std::to_string(c.on_off));
        TestLocal* unit = RunningUnit<TestLocal>(++id, PollDef{1});
        unit->SetSetbackStateRaw(c.from);
        const OpSource_t source{c.source, 0, 1};
        unit->RequestOnOffFrom(c.on_off, 0, &source);
        EXPECT_EQ(unit->GetAutoState().setback_state, c.to);
    }
}

TEST_F(InnerAutoTest, SetbackNeverCountsACommandRecentAtTimeZero) {
    options_.option_setback = true;
    ms_now_ = 0;
    TestLocal* unit = RunningUnit<TestLocal>(60, PollDef{1});
    unit->SetSetbackStateRaw(6);
    unit->SetLastExecMs(0);
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{1}, block);
    unit->SetPollValid(0);
    unit->Poll(block);
    EXPECT_EQ(unit->GetAutoState().setback_state, 3);
}

TEST_F(InnerAutoTest, SetbackTickStartsAndStopsByTheBand) {
    options_.option_setback = true;
    TestLocal* unit = RunningUnit<TestLocal>(61, PollDef{0, 2, 0, 26.0f});  // cooling, off
    XrSetbackBand_t band;
    band.offsets[0][0] = 3.0f;  // kind 1, cooling: on above 29.0
    band.cooling_hysteresis = 1.0f;
    unit->SetSetbackStateRaw(6);
    unit->SetRoomRaw(28.5f, 1);
    unit->OnSetbackTick(band);
    EXPECT_TRUE(OnOffRequests().empty());
    unit->SetRoomRaw(28.95f, 1);  // within 0.1 of the band's edge
    unit->OnSetbackTick(band);
    ASSERT_EQ(OnOffRequests().size(), 1u);
    EXPECT_EQ(OnOffRequests()[0], std::make_pair(1, int32_t{kSrcSetback}));

    // Running under setback: off once the room is back below 28.0 and five
    // ticks have passed.
    Clear();
    unit->SetSetbackStateRaw(5);
    unit->SetRoomRaw(27.5f, 1);
    for (int32_t tick = 0; tick < 5; ++tick) {
        unit->OnSetbackTick(band);
    }
    EXPECT_TRUE(OnOffRequests().empty());
    unit->OnSetbackTick(band);
    ASSERT_EQ(OnOffRequests().size(), 1u);
    EXPECT_EQ(OnOffRequests()[0].first, 0);
}

TEST_F(InnerAutoTest, StartSetbackByState) {
    options_.option_setback = true;
    const struct {
        int32_t from;
        int32_t to;
        size_t offs;
    } cases[] = {{1, 5, 1}, {3, 5, 1}, {2, 6, 1}, {4, 6, 1}, {5, 5, 1}, {0, 0, 0}};
    int32_t id = 70;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TestLocal* unit = RunningUnit<TestLocal>(++id, PollDef{1});
        unit->SetSetbackStateRaw(c.from);
        unit->StartSetback(2, 0, OpSource_t{});  // kind 2: in state 5 a change of kind
        EXPECT_EQ(unit->GetAutoState().setback_state, c.to);
        EXPECT_EQ(unit->GetAutoState().setback_kind, 2);
        EXPECT_EQ(OnOffRequests().size(), c.offs);
    }
}

}  // namespace
