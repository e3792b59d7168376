// The controller's task: an object with its own thread that runs callbacks
// one at a time from its loop: messages of its priority and normal queues,
// one-shot and cyclic timers of n x 10 ms on the framework clock, watched
// objects, power-state and date-change notifications, each under a watchdog.
//
// A task is made on the thread that then runs it, and is entered in the
// task registry under that thread.  This program supplies no registry and
// makes no task, so the current-task lookup answers none.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "foundation/base/root_object.h"
#include "foundation/framework/frm_cond.h"
#include "foundation/framework/frm_task_param.h"
#include "foundation/framework/msg_queue.h"
#include "foundation/framework/task_timers.h"
#include "foundation/framework/watched_object.h"

class CFrmRxBuffer;
class CUtlTime;

// Results of a post.
inline constexpr int32_t kFrmPostOk = 0;
inline constexpr int32_t kFrmPostRefused = -1;  // queue full, no task, no memory

// The framework's start flags: set by the first task loop; whether task
// loops wait at their start, and whether they were let go.
extern std::atomic<int32_t> g_FrmTaskThreadStarted;
extern std::atomic<int32_t> g_FrmHoldTasksAtStart;
extern std::atomic<int32_t> g_FrmStartReleased;

class CFrmAbstTask : public CFrmRootObject {
public:
    using CfrmMsgQueue = CFrmMsgQueue;
    using CfrmBasicTimer = CFrmTaskTimers::CfrmBasicTimer;
    using CfrmTimer = CFrmTaskTimers::CfrmTimer;
    using CfrmCycTimer = CFrmTaskTimers::CfrmCycTimer;

    // Made on the thread that will run it; the registry must exist
    // (fatalError without it).
    explicit CFrmAbstTask(const FrmTaskParam_t& param);
    ~CFrmAbstTask() override;
    CFrmAbstTask(const CFrmAbstTask&) = delete;
    CFrmAbstTask& operator=(const CFrmAbstTask&) = delete;

    // The task registered for the calling thread; none when there is no
    // registry or no entry.
    static CFrmAbstTask* getCurrentTask();

    // The task thread's body; only the task's own thread may call it
    // (fatalError otherwise).  It returns once stop was asked for.
    void run();
    // From any thread: callbacks no longer run and the loop ends at its
    // next pass.
    void stop();

    // A timer of n x 10 ms; on the task's own thread only (fatalError
    // otherwise).  0 when the task is not running or n is negative, else
    // the timer's id.
    int32_t startTimer(int32_t n);
    int32_t startCycTimer(int32_t n);
    // Cancels a timer of this task; false for an id not in use.  On the
    // task's own thread only.
    bool stopTimer(int32_t id);

    // Appends a copy of the data to the task's normal queue and wakes it.
    // A full queue refuses the message (its overflow reported once per pass
    // of the task's loop) and the caller yields the processor once.
    static int32_t postMsg(CFrmAbstTask* task, uint32_t length, const void* data, int32_t kind);
    // The same on the priority queue, which the loop empties first.
    static int32_t postPriorityMsg(CFrmAbstTask* task, uint32_t length, const void* data,
                                   int32_t kind);

    // Wakes the task's loop (a watched object that became due, a clock tick).
    void wakeUp() { m_Cond.signal(); }
    // Adds an object to the watched list; on the task's own thread only.
    void addWatchedObject(CFrmWatchedObject* object);

    // Time-out of a callback's watchdog: the process ends through fatalError
    // unless the task tolerates it.
    void setWatchDogFlag(const char* callback);

    const char* GetName() const { return m_szName; }
    uint32_t GetThreadId() const { return m_nThreadId; }
    bool IsRunning() const { return m_bRunning.load(); }
    int32_t GetWatchDogTime() const { return m_nWatchDogTime; }
    int32_t GetPowerState() const { return m_nPowerState; }
    int32_t GetPowerSubState() const { return m_nPowerSubState; }
    CfrmMsgQueue& GetQueue() { return m_Queue; }
    CfrmMsgQueue& GetPriorityQueue() { return m_PrioQueue; }
    CFrmTaskTimers& GetTimers() { return m_Timers; }
    // The receive buffer, or null for a task that has none.
    CFrmRxBuffer* GetRxBuffer() { return m_pRxBuffer; }

protected:
    // A task that takes received data makes its receive buffer once.
    void createRxBuffer();
    void setWatchDogTolerated(bool tolerated) { m_bWatchDogTolerated.store(tolerated); }

    virtual void onTimer(int32_t /*id*/) {}
    virtual void onCycTimer(int32_t /*id*/) {}
    virtual void onMsg(const void* /*data*/, uint32_t /*length*/) {}
    virtual void onMsgFrom(const void* data, uint32_t length, CFrmAbstTask* /*sender*/) {
        onMsg(data, length);
    }
    virtual void onChangeDate(const CUtlTime& /*now*/, const CUtlTime& /*before*/) {}
    // The record and its part behind the first eight bytes.
    virtual void onChangeDST(const void* /*record*/, const void* /*rest*/) {}
    // The power state became 1, 2 or 3.
    virtual void onPowerState1(int32_t /*previous*/) {}
    virtual void onPowerState2(int32_t /*previous*/) {}
    virtual void onPowerState3(int32_t /*previous*/) {}
    // The power sub-state became 2, 3 or 4.
    virtual void onPowerSubState2(int32_t /*previous*/) {}
    virtual void onPowerSubState3(int32_t /*previous*/) {}
    virtual void onPowerSubState4(int32_t /*previous*/) {}
    virtual void onPowerNotify() {}
    virtual void onLinkUp(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void onBiDirConnected(int32_t a, int32_t b, int32_t c, int32_t /*d*/) {
        onLinkUp(a, b, c);
    }
    virtual void onBiDirDisConnected() {}
    virtual void onStart() {}

private:
    static int32_t Post(CFrmAbstTask* task, bool priority, uint32_t length, const void* data,
                        int32_t kind);
    void RequireOwnThread() const;
    int32_t StartTimerOfKind(bool cyclic, int32_t n);
    int32_t PriorityDrain();
    bool FireDueTimer();
    bool RunDueWatchedObject();
    void Dispatch(const FrmTaskMsg_t& msg);
    void DispatchPowerWatch(const FrmTaskMsg_t& msg);
    bool StopRequested() const { return m_bStopRequested.load(); }

    uint32_t m_nThreadId;
    char m_szName[32] = {};
    CFrmCond m_Cond;
    std::atomic<bool> m_bRunning{true};
    std::atomic<bool> m_bWatchDogTolerated{false};
    std::atomic<bool> m_bOverflowReported{false};
    std::atomic<bool> m_bStopRequested{false};
    CfrmMsgQueue m_Queue;
    CfrmMsgQueue m_PrioQueue;
    int32_t m_nWatchDogTime;
    CFrmTaskTimers m_Timers;
    std::vector<CFrmWatchedObject*> m_WatchedObjects;
    int32_t m_nPowerState = 1;
    int32_t m_nPowerSubState = 1;
    CFrmRxBuffer* m_pRxBuffer = nullptr;
};
