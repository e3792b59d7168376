// The manager singleton and what goes through it: the lock accessor it
// installs, point on/off for interlocks and the emergency-stop helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"

namespace {

using namespace std::chrono_literals;

// Files a new point of the singleton; the manager keeps it for the process.
TestPoint* Filed(int32_t type, int32_t id, int32_t inner = -1) {
    auto* point = new TestPoint(type, id);
    // The identifier doubles as the port number, which gives points with different identifiers
    // different physical addresses.
    point->Inner(inner).At(0, 99, id, 0);
    CPntManager* manager = CPntManager::create();
    // Registers the point directly, without the add rule of a kind.
    EXPECT_EQ(manager->RegisterPoint(point), 1);
    return point;
}

// Asking for the manager before it is created must end the process with code 70. The threadsafe
// style runs the test program anew for the child, so a manager created by an earlier test does not
// exist there.
TEST(PntManagerSingletonDeathTest, GetObjBeforeCreateEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit check matches its text against standard error only. The message goes to standard
    // output, so the child first redirects descriptor 1 to descriptor 2.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CPntManager::getObj();
        },
        testing::ExitedWithCode(70), "fatalError Called");
}

TEST(PntManagerSingletonTest, CreateOnceThenTheSameManager) {
    CPntManager* manager = CPntManager::create();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CPntManager::create(), manager);
    EXPECT_EQ(CPntManager::getObj(), manager);
}

// A thread that takes the lock once and lets it go.
std::future<void> TakeLockElsewhere(CFrmLock* lock) {
    // The explicit launch policy forces a real second thread. A deferred call would run in the
    // waiting thread, and wait_for would report neither ready nor timeout.
    return std::async(std::launch::async, [lock] {
        lock->lock();
        lock->unlock();
    });
}

TEST(PntManagerSingletonTest, ObjSemHoldsNothingOnAPointAndTheOwnLockElsewhere) {
    // Creating the manager installs the lock accessor that the guards below go through.
    CPntManager::create();
    TestPoint point;
    {
        CPDPRObjSem guard(&point);
        // With the guard alive, another thread still gets the lock of the point at once: for a
        // point the guard locks nothing.
        std::future<void> taker = TakeLockElsewhere(point.GetObjLock());
        EXPECT_EQ(taker.wait_for(10s), std::future_status::ready);
    }
    CMdlAbst other;
    // Declared outside the guard's scope on purpose. The destructor of a future from std::async
    // waits for its thread; inside the scope it would run before the guard's, while the thread
    // still waits for the guard's lock, and neither would get on.
    std::future<void> taker;
    {
        CPDPRObjSem guard(&other);
        taker = TakeLockElsewhere(other.GetObjLock());
        // A timeout is the wanted result here: the other thread is still waiting because the guard
        // holds the lock.
        EXPECT_EQ(taker.wait_for(300ms), std::future_status::timeout);
    }
    taker.wait();  // free once the guard let go
    EXPECT_EQ(PointSemLockAccessor(nullptr), nullptr);
}

TEST(PntManagerSingletonTest, PointOnOffAndInterlocks) {
    struct Source {
        int32_t id;
        CommState comm_state;
        uint8_t data_ctrl_off;
        int32_t on_off;
    };
    // 7001 on, 7002 off, 7003 an answer other than 0 and 1, 7004 without
    // communication, 7005 with its data control off.
    for (const Source& s :
         {Source{7001, CommState::kNormal, 0, 1}, Source{7002, CommState::kNormal, 0, 0},
          Source{7003, CommState::kNormal, 0, 5}, Source{7004, CommState::kLost, 0, 1},
          Source{7005, CommState::kNormal, 1, 1}}) {
        TestPoint* point = Filed(kTypeCoreDi, s.id);
        point->SetCommState(s.comm_state);
        point->PCom().data_ctrl_off = s.data_ctrl_off;
        point->m_nOnOff = s.on_off;
    }
    EXPECT_EQ(GetPointOnOff(7001), 1);
    EXPECT_EQ(GetPointOnOff(7002), 0);
    // 2 is the answer whenever the state is not plainly on or off. 7003 answers 5, 7004 and 7005
    // are in fact on but cannot be relied on, and 7999 was never filed.
    EXPECT_EQ(GetPointOnOff(7003), 2);
    EXPECT_EQ(GetPointOnOff(7004), 2);
    EXPECT_EQ(GetPointOnOff(7005), 2);
    EXPECT_EQ(GetPointOnOff(7999), 2);
    EXPECT_EQ(GetPointOnOff(-1), 2);
    EXPECT_EQ(LookupPoint(7001)->GetId(), 7001);
    EXPECT_EQ(LookupPoint(7999), nullptr);

    struct Case {
        int32_t source;
        int32_t condition;
        bool allowed;
    };
    // Condition 0 wants the source on and 2 wants it off; 1 refuses only a source that is on and 3
    // only one that is off. An unknown source such as 7999 reads as 2, so it fails conditions 0
    // and 2 and passes 1 and 3. Source 0 means no interlock. Source -1 refuses even under
    // condition 1, which an unknown source would pass. Conditions outside 0 to 3 allow.
    const Case cases[] = {
        {0, 0, true},     {0, 2, true},     {-1, 1, false},   {7001, 0, true},  {7001, 1, false},
        {7001, 2, false}, {7001, 3, true},  {7002, 0, false}, {7002, 1, true},  {7002, 2, true},
        {7002, 3, false}, {7999, 0, false}, {7999, 1, true},  {7999, 2, false}, {7999, 3, true},
        {7001, 4, true},  {7002, -1, true},
    };
    TestPoint point;
    for (const Case& c : cases) {
        Wat_t watch;
        watch.interlock_point = c.source;
        watch.interlock_condition = c.condition;
        EXPECT_EQ(point.CheckInterlock(watch), c.allowed) << c.source << "/" << c.condition;
    }

    // A restore switches past a source that refuses (7002 off, condition
    // "on"), and only while it runs; the settings stay.  One that always
    // refuses holds back the restore too.
    TestPoint restored;
    restored.Wat().interlock_point = 7002;
    restored.Wat().interlock_condition = 0;
    int32_t runs = 0;
    // The body runs while the interlock is passed over. It checks that the operation is allowed
    // and that the stored source is still 7002, so the bypass must not work by rewriting the
    // settings.
    restored.SwitchPastInterlock([&] {
        ++runs;
        EXPECT_TRUE(restored.CheckInterlock(restored.Wat()));
        EXPECT_EQ(restored.Wat().interlock_point, 7002);
    });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(restored.CheckInterlock(restored.Wat()));
    restored.Wat().interlock_point = kInterlockAlwaysRefused;
    // The count stays at 1: with this source the body is not run at all.
    restored.SwitchPastInterlock([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(PntManagerSingletonTest, EmergencyStopTargets) {
    struct Case {
        int32_t type;
        int32_t inner;
        bool stop0;
        bool stop1;
    };
    // Stop 0 reaches fewer kinds than stop 1: the Wago and BACnet DIO points belong to stop 1
    // alone. Among the units the inner type decides, and two of the inner types listed are exempt
    // from both stops.
    const Case cases[] = {
        {kTypeXrDio, -1, true, true},
        {kTypeXrUnit, kInnerIndoor, true, true},
        {kTypeXrUnit, kInnerAirhan, false, false},
        {kTypeXrUnit, kInnerVentFanStep, false, false},
        {kTypeXrUnit, kInnerVent, true, true},
        {kTypeXrUnit, kInnerChiller, true, true},
        {kTypeXrUnit, kInnerArvena, true, true},
        {kTypeWagoDio, -1, false, true},
        {kTypeBACnetDio, -1, false, true},
        {kTypeXrDi, -1, false, false},
        {kTypeCoreDo, -1, false, false},
    };
    for (const Case& c : cases) {
        TestPoint point(c.type);
        point.Inner(c.inner);
        EXPECT_EQ(IsEmgStopTargetType(&point, 0), c.stop0) << c.type << "/" << c.inner;
        EXPECT_EQ(IsEmgStopTargetType(&point, 1), c.stop1) << c.type << "/" << c.inner;
    }
    EXPECT_FALSE(IsEmgStopTargetType(nullptr, 1));

    TestPoint* dio = Filed(kTypeXrDio, 7101);
    TestPoint* wago = Filed(kTypeWagoDio, 7102);
    TestPoint* airhan = Filed(kTypeXrUnit, 7103, kInnerAirhan);
    // Asks for the mark on the points of the singleton. It lands only where the kind qualifies for
    // that stop, so wago and airhan stay unmarked for stop 0.
    SetEmgStopTargetOnPoints(0, 1);
    EXPECT_TRUE(dio->IsEmgStopTarget(0));
    EXPECT_FALSE(wago->IsEmgStopTarget(0));
    EXPECT_FALSE(airhan->IsEmgStopTarget(0));
    SetEmgStopTargetOnPoints(1, 1);
    EXPECT_TRUE(wago->IsEmgStopTarget(1));

    ApplyEmgStopToPoints(0, 1);
    EXPECT_EQ(dio->m_EmgStopCalls, (std::vector<int32_t>{1}));
    EXPECT_TRUE(wago->m_EmgStopCalls.empty());
    // Stop 1 comes on while stop 0 still holds. wago gets its first call, but dio, a target of
    // both, must not be stopped a second time.
    ApplyEmgStopToPoints(1, 1);
    EXPECT_EQ(wago->m_EmgStopCalls, (std::vector<int32_t>{1}));
    EXPECT_EQ(dio->m_EmgStopCalls, (std::vector<int32_t>{1}));  // already active
    ApplyEmgStopToPoints(0, 0);
    ApplyEmgStopToPoints(1, 0);
    // Two releases give dio a single 0, matching its single 1.
    EXPECT_EQ(dio->m_EmgStopCalls, (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(airhan->m_EmgStopCalls.empty());
}

TEST(PntManagerSingletonTest, NextAreaIdCountsUpFromTheFirstUserArea) {
    // A manager of its own, so the count starts afresh whatever other tests did with the
    // singleton.
    CPntManager manager;
    EXPECT_EQ(manager.NextAreaId(), kFirstUserAreaId);
    EXPECT_EQ(manager.NextAreaId(), kFirstUserAreaId + 1);
    // INT32_MAX - 1 is the last number given out. The next request ends the process instead of
    // overflowing the counter.
    manager.SetNextAreaIdValue(INT32_MAX - 1);
    EXPECT_EQ(manager.NextAreaId(), INT32_MAX - 1);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            manager.NextAreaId();
        },
        testing::ExitedWithCode(70), "fatalError Called");
}

// Asking for the task is fatal here: the call ends the process with code 70 instead of returning
// null.
TEST(PntManagerSingletonTest, ErrorReportTaskIsAbsent) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            GetErrorReportTask();
        },
        testing::ExitedWithCode(70), "fatalError Called");
}

}  // namespace
