/*
 * Runs a task's callbacks one at a time on the task's own thread. Other threads append messages to
 * one of two queues and signal the condition; the loop in run takes the work out, serving priority
 * messages, due timers and watched objects before each normal message, and sleeps until the next
 * timer once a pass finds nothing. Construction enters the task in the registry, where a post
 * looks up its sender and the task for error events, and destruction takes it out. Methods that
 * change timers or the watched list insist on the task's own thread.
 */
#include "foundation/framework/abst_task.h"

#include <cstdio>
#include <cstring>

#include "foundation/base/error_report.h"
#include "foundation/framework/rx_buffer.h"
#include "foundation/framework/task_registry.h"
#include "foundation/framework/watch_dog.h"
#include "platform/this_thread.h"

std::atomic<int32_t> g_FrmTaskThreadStarted{0};
std::atomic<int32_t> g_FrmHoldTasksAtStart{0};
std::atomic<int32_t> g_FrmStartReleased{0};

CFrmAbstTask::CFrmAbstTask(const FrmTaskParam_t& param)
    : m_nThreadId(platform::CurrentThreadId()), m_nWatchDogTime(param.watchdog_sec) {
    // The precision cuts a longer name to 31 characters, so the terminating zero still fits the 32
    // bytes.
    std::snprintf(m_szName, sizeof m_szName, "%.31s", param.name);
    FrmTaskRegistry_t* registry = FrmTaskRegistry_t::getObj();
    if (registry == nullptr) {
        fatalError();
    }
    // A limit of 0 or less would refuse every message: such a queue keeps
    // the default limit.
    if (param.queue_limit > 0) {
        m_Queue.SetLimit(static_cast<uint32_t>(param.queue_limit));
    }
    registry->Enter(this, m_nThreadId, param.error_report, param.second_special);
}

CFrmAbstTask::~CFrmAbstTask() {
    // Leaves the registry, so no lookup or error event meets a task that
    // no longer exists.
    if (FrmTaskRegistry_t* registry = FrmTaskRegistry_t::getObj()) {
        registry->Remove(this);
    }
    for (CFrmWatchedObject* object : m_WatchedObjects) {
        object->release();
    }
    delete m_pRxBuffer;
}

CFrmAbstTask* CFrmAbstTask::getCurrentTask() {
    FrmTaskRegistry_t* registry = FrmTaskRegistry_t::getObj();
    return registry == nullptr ? nullptr : registry->Find(platform::CurrentThreadId());
}

void CFrmAbstTask::RequireOwnThread() const {
    if (m_nThreadId == 0 || platform::CurrentThreadId() != m_nThreadId) {
        fatalError();
    }
}

void CFrmAbstTask::run() {
    RequireOwnThread();
    g_FrmTaskThreadStarted.store(1);
    while (g_FrmHoldTasksAtStart.load() != 0 && g_FrmStartReleased.load() == 0) {
        platform::SleepMs(10);
    }
    {
        CFrmWatchDog watchdog(m_nWatchDogTime, this, "start");
        if (IsRunning()) {
            onStart();
        }
    }
    while (!StopRequested()) {
        int32_t count;
        // Passes repeat until one handles nothing. A post that arrives after the last look at the
        // queues leaves the event set, so the wait below returns at once and the message is not
        // missed.
        do {
            count = 0;
            while (!StopRequested()) {
                // Drained before every normal message, so priority work waits for at most the one
                // callback in progress: with 2 and 3 queued, a priority 9 still goes first.
                count += PriorityDrain();
                FrmTaskMsg_t* msg = m_Queue.TakeHead();
                if (msg == nullptr) {
                    break;
                }
                Dispatch(*msg);
                FrmTaskMsg_t::Destroy(msg);
                ++count;
            }
            // Re-arms the overflow report: the next refused normal post sends an event again.
            m_bOverflowReported.store(false);
        } while (count != 0 && !StopRequested());
        if (StopRequested()) {
            break;
        }
        // A negative result stands for no timer and becomes an unlimited wait; 0 is kept and does
        // not block.
        const int64_t wait = m_Timers.MilliSecToNext(CFrmSystemTime::getCurrent());
        m_Cond.wait(wait < 0 ? CFrmCond::kWaitForever : wait);
    }
}

void CFrmAbstTask::stop() {
    // The loop may end, and the task be destroyed, as soon as the request is
    // seen: nothing of the task is touched after the signal.
    m_Cond.signalAfter([this] {
        m_bRunning.store(false);
        m_bStopRequested.store(true);
    });
}

// Starts over after each timer and each watched object, so newly arrived priority messages go
// ahead of the next one. Two messages and one due timer return 3; a result other than 0 makes run
// do another pass.
int32_t CFrmAbstTask::PriorityDrain() {
    int32_t done = 0;
    bool ran;
    do {
        bool fired;
        do {
            while (FrmTaskMsg_t* msg = m_PrioQueue.TakeHead()) {
                Dispatch(*msg);
                FrmTaskMsg_t::Destroy(msg);
                ++done;
            }
            fired = !StopRequested() && FireDueTimer();
            done += fired ? 1 : 0;
        } while (fired);
        ran = !StopRequested() && RunDueWatchedObject();
        done += ran ? 1 : 0;
    } while (ran);
    return done;
}

bool CFrmAbstTask::FireDueTimer() {
    CfrmBasicTimer* timer = m_Timers.TakeDue(CFrmSystemTime::getCurrent());
    if (timer == nullptr) {
        return false;
    }
    const bool cyclic = timer->IsCyclic();
    {
        CFrmWatchDog watchdog(m_nWatchDogTime, this, cyclic ? "cycTimer" : "timer");
        if (IsRunning()) {
            if (cyclic) {
                onCycTimer(timer->m_nId);
            } else {
                onTimer(timer->m_nId);
            }
        }
    }
    m_Timers.AfterFire(timer);
    return true;
}

// Runs at most one due object and then returns, so the erase cannot disturb the scan: the next
// call starts again at index 0.
bool CFrmAbstTask::RunDueWatchedObject() {
    for (size_t i = 0; i < m_WatchedObjects.size(); ++i) {
        CFrmWatchedObject* object = m_WatchedObjects[i];
        object->poll(this);
        if (!object->isDue()) {
            continue;
        }
        object->m_bRunning = true;
        if (object->m_nTimerId != -1) {
            m_Timers.Stop(object->m_nTimerId);
            object->m_nTimerId = -1;
        }
        // Cleared first, so only a run that sets it again keeps the object listed. Otherwise the
        // entry is erased before the release, and the list never holds a released object.
        object->m_bKept = false;
        object->run(this, 0);
        object->m_bRunning = false;
        if (!object->m_bKept) {
            m_WatchedObjects.erase(m_WatchedObjects.begin() + static_cast<std::ptrdiff_t>(i));
            object->release();
        }
        return true;
    }
    return false;
}

// Takes no reference of its own, yet the task releases the object when it leaves the list or the
// task is destroyed: the caller's hold passes to the task. Null is ignored.
void CFrmAbstTask::addWatchedObject(CFrmWatchedObject* object) {
    RequireOwnThread();
    if (object != nullptr) {
        m_WatchedObjects.push_back(object);
    }
}

int32_t CFrmAbstTask::StartTimerOfKind(bool cyclic, int32_t n) {
    RequireOwnThread();
    if (!IsRunning() || n < 0) {
        return 0;
    }
    return m_Timers.Start(cyclic, n);
}

int32_t CFrmAbstTask::startTimer(int32_t n) {
    return StartTimerOfKind(false, n);
}

int32_t CFrmAbstTask::startCycTimer(int32_t n) {
    return StartTimerOfKind(true, n);
}

bool CFrmAbstTask::stopTimer(int32_t id) {
    RequireOwnThread();
    return m_Timers.Stop(id);
}

int32_t CFrmAbstTask::Post(CFrmAbstTask* task, bool priority, uint32_t length, const void* data,
                           int32_t kind) {
    if (task == nullptr || (data == nullptr && length > 0)) {
        return kFrmPostRefused;
    }
    CfrmMsgQueue& queue = priority ? task->m_PrioQueue : task->m_Queue;
    if (queue.IsFull()) {
        // The exchange lets just one of several refused posters report. A full priority queue is
        // refused without a report.
        if (!priority && !task->m_bOverflowReported.exchange(true)) {
            char text[160];
            std::snprintf(text, sizeof text, "%s overflow", task->GetName());
            FrmTaskRegistry_t* registry = FrmTaskRegistry_t::getObj();
            FrmPostErrorEvent(registry == nullptr ? nullptr : registry->GetErrorReportTask(), text);
        }
        platform::SleepMs(0);
        return kFrmPostRefused;
    }
    FrmTaskMsg_t* msg = FrmTaskMsg_t::Create(data, length, getCurrentTask(), kind);
    if (msg == nullptr) {
        fatalError();
    }
    if (!queue.Append(msg)) {  // filled by another poster meanwhile
        FrmTaskMsg_t::Destroy(msg);
        return kFrmPostRefused;
    }
    task->m_Cond.signal();
    return kFrmPostOk;
}

int32_t CFrmAbstTask::postMsg(CFrmAbstTask* task, uint32_t length, const void* data, int32_t kind) {
    return Post(task, false, length, data, kind);
}

int32_t CFrmAbstTask::postPriorityMsg(CFrmAbstTask* task, uint32_t length, const void* data,
                                      int32_t kind) {
    return Post(task, true, length, data, kind);
}

void CFrmAbstTask::setWatchDogFlag(const char* callback) {
    if (m_bWatchDogTolerated.load()) {
        return;
    }
    char text[200];
    std::snprintf(text, sizeof text, "CFrmAbstTask::setWatchDogFlag:(%s): %s is timedout", m_szName,
                  callback == nullptr ? "" : callback);
    fatalError();
}

void CFrmAbstTask::createRxBuffer() {
    if (m_pRxBuffer == nullptr) {
        m_pRxBuffer = new CFrmRxBuffer;
    }
}
