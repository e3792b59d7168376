// The field-bus digital output and input: their records loaded, registered
// and written back, the restore set-up, the input step,
// the on/off request and execution with the answer-back watch, the
// operation locks of sub-types 4 and 5, and the timers by their ids.
#include "points/io/wago/wago_digital.h"

#include <string>

#include "points/kind/binary_test_records.h"

namespace {

using namespace io_test;

// An output whose operation locks and restore enable a test can set
// (nothing in this system sets them).
class TestDio : public CPntWagoDioLocal {
public:
    // Writes the lock fields directly, so the off request that SetOperationLock posts does not
    // follow. A test can then look at the effect of a lock by itself.
    void SetLocks(int32_t lock1, int32_t lock2) {
        m_nOperationLock = lock1;
        m_nOperationLock2 = lock2;
    }
    void EnableRestore() { m_nRestoreEnable = 1; }
};

class WagoDigitalTest : public IoPointTest {
protected:
    static BinaryDef Def(const std::string& tag, int32_t id) {
        BinaryDef def;
        def.tag = tag;
        // The tag decides the shape of the record: an output is written as version 1 with its
        // output sections, an input as version 0.
        def.output = tag == "WagoDio";
        def.version = def.output ? 1 : 0;
        def.pcom.id = id;
        def.pcom.name = u"Pump";
        return def;
    }
    // An output that communicates and runs (running), with the watch
    // settings given.
    TestDio* Running(int32_t id, const WatDef& wat = WatDef{}, int64_t sub_type = 0) {
        BinaryDef def = Def("WagoDio", id);
        def.wat = wat;
        def.sub_type = sub_type;
        TestDio* point = FiledAs<TestDio>(def.Body());
        // An ASSERT cannot be used in a function that returns a value, so a failed load is passed
        // on as null and the caller must check it.
        if (point != nullptr) {
            // Communication is reported before the start, so the start can go straight to running.
            // In the other order the point would first wait for data.
            point->OnCommReport(CommState::kNormal);
            point->StartRun();
        }
        return point;
    }
    Loaded<CMiraPoint> LoadTag(const std::string& tag, const std::string& body) {
        auto as_point = [](auto l) { return Loaded<CMiraPoint>{l.point, l.ok, l.out}; };
        return tag == "WagoDio" ? as_point(Load<CPntWagoDioLocal>(body))
                                : as_point(Load<CPntWagoDiLocal>(body));
    }
    std::vector<PostedMessage> Requests() const { return Posted(TaskChannel::kOperation); }
};

TEST_F(WagoDigitalTest, RecordsLoadRegisterAndWriteBack) {
    BinaryDef dio = Def("WagoDio", 61);
    dio.pcom.trend = 1;
    dio.stored_output = 1;
    dio.sub_type = 2;
    dio.repeat_output = 1;
    dio.repeat_period = 60;
    // One entry is set to a recognizable value to show that the property section reaches the point
    // and is written back.
    dio.wago_prop[12] = 9;
    CPntWagoDioLocal* out = FiledAs<CPntWagoDioLocal>(dio.Body());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetType(), 26);
    EXPECT_EQ(out->IsOnOffControl(), 1);
    EXPECT_EQ(manager_->FindPointById(61), out);
    EXPECT_EQ(out->GetProp().values[12], 9);
    EXPECT_EQ(out->GetOutValues().repeat_period, 60);
    EXPECT_EQ(out->GetInputValue(), 0);
    // The value 2 stands for neither on nor off. The commanded state has it because nothing was
    // commanded, although the input value of an output starts at 0.
    EXPECT_EQ(out->GetCommandedOnOff(), 2);
    EXPECT_EQ(out->GetOnOff(), 2) << "no communication yet";
    EXPECT_EQ(SavedRecord(*out), Framed("WagoDio", dio.Body()));

    BinaryDef di = Def("WagoDi", 62);
    // The second number is the run count that the point must hold after the load.
    di.rep = RepSection(100, 3, 5, 1);
    CPntWagoDiLocal* in = FiledAs<CPntWagoDiLocal>(di.Body());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetType(), 27);
    EXPECT_EQ(in->IsOnOffControl(), 0);
    EXPECT_EQ(in->GetRunCount(), 3);
    // Unlike the output, an input starts at 2, so a first report of 0 or 1 is a change.
    EXPECT_EQ(in->GetInputValue(), 2);
    EXPECT_EQ(SavedRecord(*in), Framed("WagoDi", di.Body()));

    CPntPtrArray wago;
    manager_->GetPointsByType(kTypeWagoDio, wago);
    // Both points are filed in the same manager, and the search by type must leave the input out.
    EXPECT_EQ(wago.GetSize(), 1);
}

TEST_F(WagoDigitalTest, VersionZeroOutputHasNoFlagLineAndIsWrittenAsVersionOne) {
    BinaryDef v0 = Def("WagoDio", 63);
    // A version 0 record must load without the flag line. The expected text is a copy raised to
    // version 1 with the flag 0, the form in which the point is written.
    v0.version = 0;
    CPntWagoDioLocal* point = FiledAs<CPntWagoDioLocal>(v0.Body());
    ASSERT_NE(point, nullptr);
    BinaryDef v1 = v0;
    v1.version = 1;
    v1.record_flag = 0;
    EXPECT_EQ(SavedRecord(*point), Framed("WagoDio", v1.Body()));

    // Any value but 0 is kept as the flag 1.
    v1.record_flag = 7;
    point = FiledAs<CPntWagoDioLocal>(v1.Body());
    ASSERT_NE(point, nullptr);
    // The record was loaded with the flag 7, so the expected text has to change to 1 before the
    // comparison.
    v1.record_flag = 1;
    EXPECT_EQ(SavedRecord(*point), Framed("WagoDio", v1.Body()));
}

TEST_F(WagoDigitalTest, RestoreModeSetsTargetAndRequest) {
    // Mode 0 follows the stored output: 0 and 1 become the target, while -1 means nothing stored
    // and gives request -1. Mode 2 targets on and mode 3 off, whatever is stored. Modes 1, 4 and 7
    // give target -1 and request 0, so nothing is restored.
    struct Case {
        int64_t mode;
        int64_t stored;
        int32_t target;
        int32_t request;
    } cases[] = {{0, -1, 0, -1}, {0, 0, 0, 1}, {0, 1, 1, 1},  {1, 1, -1, 0},
                 {2, -1, 1, 1},  {3, 1, 0, 1}, {4, 1, -1, 0}, {7, 1, -1, 0}};
    int32_t id = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stored " << c.stored);
        BinaryDef def = Def("WagoDio", ++id);
        def.wat.restore_mode = c.mode;
        def.stored_output = c.stored;
        CPntWagoDioLocal* point = FiledAs<CPntWagoDioLocal>(def.Body());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetRestoreTarget(), c.target);
        EXPECT_EQ(point->GetRestoreRequest(), c.request);
    }
}

TEST_F(WagoDigitalTest, InputStepCountsReportsAndWatchesOverRunning) {
    BinaryDef def = Def("WagoDi", 80);
    // Switches the over-running watch on, without which the timer checked below would have no
    // purpose.
    def.lim = LimSection(60, 1);
    CPntWagoDiLocal* point = FiledAs<CPntWagoDiLocal>(def.Body());
    ASSERT_NE(point, nullptr);

    // No communication report or start came before this, so the input report itself has to bring
    // the communication state to normal.
    point->OnInputReport(1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal)
        << "a report means the module communicates";
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_EQ(point->GetInputValue(), 1);
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetRunCount(), 1);
    EXPECT_EQ(point->GetCountingOnState(), 1);
    // A running timer has a positive id and a stopped one has -1. The id is kept to show that a
    // repeated report does not start the timer anew.
    const int32_t timer = point->GetOverRunTimerId();
    EXPECT_GT(timer, 0);

    // The value already held: nothing at all.
    point->OnInputReport(1);
    EXPECT_EQ(point->GetRunCount(), 1);
    EXPECT_EQ(point->GetOverRunTimerId(), timer);

    // The timer is fired by hand instead of waiting for it. It sets the status bit and gives up
    // its id.
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, kStatusOverRunning);
    EXPECT_EQ(point->GetOverRunTimerId(), -1);

    // The change to off ends the over-running status and the counting of on time.
    point->OnInputReport(0);
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, 0);
    EXPECT_EQ(point->GetReportedOnOff(), 0);
    EXPECT_EQ(point->GetCountingOnState(), 0);

    // A value that is neither on nor off only replaces the input value.
    point->OnInputReport(2);
    EXPECT_EQ(point->GetInputValue(), 2);
    EXPECT_EQ(point->GetRunCount(), 1);
    EXPECT_EQ(point->GetOverRunTimerId(), -1);
}

TEST_F(WagoDigitalTest, ErrorReportsSetTheCodeAndCommunication) {
    CPntWagoDiLocal* point = FiledAs<CPntWagoDiLocal>(Def("WagoDi", 81).Body());
    ASSERT_NE(point, nullptr);
    // A module that reports an error is still communicating, so the code is stored and the
    // communication state becomes normal.
    point->OnErrorReport(5);
    EXPECT_EQ(point->GetErrorCode(), 5);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnErrorReport(0);
    EXPECT_EQ(point->GetErrorCode(), 0);
    // Asks for the bit to be set in order to show that it stays clear.
    point->SetCtrlFlagBit0(1);
    EXPECT_EQ(point->GetCtrlFlags() & 1, 0);
}

TEST_F(WagoDigitalTest, RequestPostsAndExecutionDrivesTheReadBack) {
    WatDef wat;
    wat.on_fail_setting = 1;
    TestDio* point = Running(90, wat);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    // The bits are set by hand to separate two steps: the request for on clears the off failure
    // and the illegal off, and the on failure stays until the read-back arrives.
    point->SetStatusBits(kStatusOffFailure | kStatusIllegalOff | kStatusOnFailure, 1);

    point->RequestOnOff(1, 7);
    ASSERT_EQ(Requests().size(), 1u);
    // The message carries the point id at 4, the wanted state at 8, the caller's second argument
    // at 12 and the sequence number at 16. Execution must present the same sequence number.
    const PostedMessage m = Requests()[0];
    EXPECT_EQ(m.Int(0), 0);
    EXPECT_EQ(m.Int(4), 90);
    EXPECT_EQ(m.Int(8), 1);
    EXPECT_EQ(m.Int(12), 7);
    EXPECT_EQ(m.Int(16), point->GetRequestSeq());
    EXPECT_EQ(m.Byte(24), 255);
    EXPECT_EQ(point->GetStatusBits(), kStatusOnFailure) << "an on clears off failure, illegal off";
    EXPECT_EQ(point->GetLastRequested(), 1);

    // One more than the current sequence does not match, so the command is dropped and the input
    // stays 0.
    point->ExecOnOff(1, point->GetRequestSeq() + 1);
    EXPECT_EQ(point->GetInputValue(), 0) << "a stale sequence is dropped";
    // With the right sequence the command passes through the output drive into the input report,
    // so input and commanded state both become 1 within the call.
    point->ExecOnOff(1, point->GetRequestSeq());
    EXPECT_EQ(point->GetInputValue(), 1);
    EXPECT_EQ(point->GetCommandedOnOff(), 1);
    EXPECT_EQ(point->GetStatusBits(), 0) << "the read-back of on clears the on failure";
    // The answer-back watch runs even though the read-back already agrees, since the module may
    // still report something else.
    EXPECT_GT(point->GetAnswerBackTimerId(), 0);
}

TEST_F(WagoDigitalTest, RequestsAreRefused) {
    // Each row sets up one reason for refusal and leaves the others out, so a request that gets
    // through points to the check that failed.
    struct Case {
        const char* what;
        int64_t sub_type;
        int64_t interlock;
        int32_t stop;
        int32_t lock1;
        int32_t on_off;
    } cases[] = {
        {"sub-type 4", 4, 0, 0, 0, 0},
        {"sub-type 5", 5, 0, 0, 0, 1},
        {"interlock source -1", 0, -1, 0, 0, 0},
        {"on under an emergency stop", 0, 0, 1, 0, 1},
        {"on under operation lock 1", 0, 0, 0, 1, 1},
    };
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatDef wat;
        wat.interlock_point = c.interlock;
        TestDio* point = Running(++id, wat, c.sub_type);
        ASSERT_NE(point, nullptr);
        // The locks are set once the point is running, so they cannot affect its start.
        point->SetLocks(c.lock1, 0);
        point->SetEmgStopTarget(3, 1);
        point->SetEmgStopActive(3, c.stop);
        // Activating an emergency stop posts an off request of its own. The channel is emptied so
        // that the check below sees nothing but the request under test.
        channels_.messages.clear();
        point->RequestOnOff(c.on_off, 0);
        EXPECT_TRUE(Requests().empty());
    }
}

TEST_F(WagoDigitalTest, OffUnderEmergencyStopIsTheStopsRequest) {
    TestDio* point = Running(110);
    ASSERT_NE(point, nullptr);
    point->SetEmgStopTarget(2, 1);
    // Activating the stop is enough to post an off, with no call to RequestOnOff. Byte 24 tells it
    // from an ordinary request: 6 here for stop 2, against 255.
    point->SetEmgStopActive(2, 1);  // the stop begins
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].Int(8), 0);
    EXPECT_EQ(Requests()[0].Byte(24), 6);
    const int32_t timer = point->GetEmgStopTimerId();
    ASSERT_GT(timer, 0);
    // Firing the timer posts the second request and leaves the id unchanged, so the stop repeats
    // its request until it ends.
    point->OnTimer(timer);
    EXPECT_EQ(Requests().size(), 2u) << "the stop keeps asking for off";
    EXPECT_EQ(point->GetEmgStopTimerId(), timer);
    // The end of the stop must also end the timer, or the point would go on asking for off.
    point->SetEmgStopActive(2, 0);
    EXPECT_EQ(point->GetEmgStopTimerId(), -1);
}

TEST_F(WagoDigitalTest, LockFollowingSubTypePassesByTheLocks) {
    TestDio* point = Running(120, WatDef{}, 4);
    ASSERT_NE(point, nullptr);
    EXPECT_GT(point->GetLockTimerId(), 0) << "sub-types 4 and 5 follow the locks from the start";
    // A fresh sequence number is drawn for each command, so a refusal here comes from the locks
    // and not from a stale number.
    point->ExecOnOff(0, point->NextRequestSeq());
    EXPECT_EQ(point->GetInputValue(), 0);
    point->ExecOnOff(1, point->NextRequestSeq());
    EXPECT_EQ(point->GetInputValue(), 1) << "no lock: only on passes";
    point->SetLocks(0, 1);
    // The on is refused under lock 2 and leaves the input at 1. The off that follows passes and
    // brings it to 0.
    point->ExecOnOff(1, point->NextRequestSeq());
    point->ExecOnOff(0, point->NextRequestSeq());
    EXPECT_EQ(point->GetInputValue(), 0) << "a lock: only off passes";

    // The lock timer drives the state the locks ask for.
    point->SetLocks(0, 0);
    // With both locks at 0 the locks ask for on. The timer drives that state directly, which is
    // why the request channel is still empty at the end.
    point->OnTimer(point->GetLockTimerId());
    EXPECT_EQ(point->GetInputValue(), 1);
    EXPECT_EQ(point->SetOperationLock2(1), 1);
    EXPECT_EQ(point->SetOperationLock(1), 1);
    // A lock value of 2 is refused with 0, where 1 was taken with 1.
    EXPECT_EQ(point->SetOperationLock(2), 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WagoDigitalTest, PlainOutputUnderLockAsksForOffAndKeepsTheLastRequest) {
    TestDio* point = Running(130);
    ASSERT_NE(point, nullptr);
    point->RequestOnOff(1, 0);
    // Taking the lock posts an off as the second request, after the on above.
    EXPECT_EQ(point->SetOperationLock(1), 1);
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Requests()[1].Int(8), 0);
    // The off came from the lock, so it does not replace the on as the last request.
    EXPECT_EQ(point->GetLastRequested(), 1);
    // A plain output refuses the second lock and runs no lock timer; those belong to the sub-types
    // that follow the locks.
    EXPECT_EQ(point->SetOperationLock2(1), 0);
    EXPECT_EQ(point->GetLockTimerId(), -1);
}

TEST_F(WagoDigitalTest, TimersRunTheirOwnAction) {
    WatDef wat;
    wat.on_fail_setting = 1;
    wat.illegal_on_setting = 1;
    // The record is built here because Running takes no limit section, and the over-running timer
    // is part of this test.
    BinaryDef def = Def("WagoDio", 140);
    def.wat = wat;
    def.lim = LimSection(60, 1);
    TestDio* point = FiledAs<TestDio>(def.Body());
    ASSERT_NE(point, nullptr);
    point->OnCommReport(CommState::kNormal);
    point->StartRun();

    // The repeat timer asks again for the last request.
    point->SetRepeatOutput(1, 30);
    const int32_t repeat = point->GetRepeatTimerId();
    ASSERT_GT(repeat, 0);
    point->OnTimer(repeat);
    ASSERT_EQ(Requests().size(), 1u);
    // Nothing was requested before the timer fired, so the state it repeats is off.
    EXPECT_EQ(Requests()[0].Int(8), 0);
    EXPECT_EQ(point->GetRepeatOutput(), 1);
    EXPECT_EQ(point->GetRepeatPeriod(), 30);

    // An on that the module does not follow: the answer-back timer finds
    // the on failure and starts the illegal-change watch.
    point->ExecOnOff(1, point->NextRequestSeq());
    point->OnInputReport(0);
    const int32_t answer = point->GetAnswerBackTimerId();
    const int32_t over = point->GetOverRunTimerId();
    ASSERT_GT(answer, 0);
    ASSERT_EQ(over, -1);
    // The id is moved far away from the timers in use, so it matches none of them and the status
    // must stay 0.
    point->OnTimer(repeat + 100000);
    EXPECT_EQ(point->GetStatusBits(), 0) << "an id of no timer does nothing";
    point->OnTimer(answer);
    EXPECT_EQ(point->GetStatusBits(), kStatusOnFailure);
    EXPECT_EQ(point->GetIllegalWatch(), 1);
    EXPECT_EQ(point->GetAnswerBackTimerId(), -1);
    EXPECT_EQ(point->GetRepeatTimerId(), repeat) << "other timers keep running";

    // Under the watch a change against the command is illegal.
    point->OnInputReport(1);
    point->OnInputReport(0);
    EXPECT_EQ(point->GetStatusBits() & kStatusIllegalOn, kStatusIllegalOn);

    // Switching the repeat off stops its timer, even with a period of 30 still given.
    point->SetRepeatOutput(0, 30);
    EXPECT_EQ(point->GetRepeatTimerId(), -1);
}

TEST_F(WagoDigitalTest, RestoreStepDrivesTheTargetPastTheInterlock) {
    // The target is on in all three cases. Interlock source 5 lets it through and the input
    // becomes 1. Source -1 and sub-type 4 hold it back and the input stays 0, yet the restore
    // request is used up all the same.
    struct Case {
        int64_t interlock;
        int64_t sub_type;
        int32_t input;
    } cases[] = {{5, 0, 1}, {-1, 0, 0}, {5, 4, 0}};
    int32_t id = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interlock " << c.interlock << " sub " << c.sub_type);
        BinaryDef def = Def("WagoDio", ++id);
        def.wat.restore_mode = 2;  // restore on
        def.wat.interlock_point = c.interlock;
        def.sub_type = c.sub_type;
        TestDio* point = FiledAs<TestDio>(def.Body());
        ASSERT_NE(point, nullptr);
        point->EnableRestore();
        // The report makes the point communicate with its input at 0. The start can then run the
        // restore at once, and a later 1 can only come from that restore.
        point->OnInputReport(0);  // communicates before the start
        point->StartRun();
        EXPECT_EQ(point->GetRunState(), RunState::kRunning);
        EXPECT_EQ(point->GetInputValue(), c.input);
        EXPECT_EQ(point->GetRestoreRequest(), 0);
        EXPECT_EQ(point->GetOutValues().stored_output, -1);
        // The stored output stays at -1 through the restore and takes the present state when it is
        // stored: 1 in the first case, 0 in the other two.
        point->StoreRestoreState();
        EXPECT_EQ(point->GetOutValues().stored_output, c.input);
    }
}

}  // namespace
