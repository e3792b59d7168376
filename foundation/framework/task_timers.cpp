/*
 * Takes each timer through one cycle: Start enters it in the id map and the armed list, TakeDue
 * lifts the earliest due one out of the list, and after the callback AfterFire puts it back or
 * releases it. The id map holds a timer for its whole life, while the list leaves it out during
 * its callback. Each timer got from TakeDue therefore needs its AfterFire. Nothing here locks.
 */
#include "foundation/framework/task_timers.h"

#include <algorithm>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/memory_pool.h"

namespace {

constexpr int64_t kLongestWait = 2147483647;

}  // namespace

CFrmTaskTimers::~CFrmTaskTimers() {
    // Release erases the map entry, so begin() is read afresh each round.
    while (!m_Timers.empty()) {
        Release(m_Timers.begin()->second);
    }
}

int32_t CFrmTaskTimers::NextFreeId(bool cyclic) {
    const int32_t first = cyclic ? kCycTimerIdFirst : kTimerIdFirst;
    const int32_t last = cyclic ? kCycTimerIdLast : kTimerIdLast;
    int32_t& counter = cyclic ? m_nNextCycId : m_nNextId;
    if (counter < first || counter > last) {
        counter = first;
    }
    // Round the range once from the counter: the process ends only when
    // every id of the range is in use.
    const int64_t span = static_cast<int64_t>(last) - first + 1;
    int32_t id = counter;
    for (int64_t looked = 0; looked < span; ++looked) {
        if (!IsInUse(id)) {
            // The counter moves past the id handed out, so a released id is not taken again at
            // once.
            counter = id == last ? first : id + 1;
            return id;
        }
        id = id == last ? first : id + 1;
    }
    fatalError();
}

int32_t CFrmTaskTimers::Start(bool cyclic, int32_t n) {
    static_assert(sizeof(CfrmCycTimer) >= sizeof(CfrmTimer));
    void* item = FrmTimerPool().Alloc();
    if (item == nullptr) {
        fatalError();
    }
    const int32_t id = NextFreeId(cyclic);
    // n x 10 ms held as whole seconds and microseconds.
    const int64_t seconds = n / 100;
    // For n = 150 this is 500,000, beside 1 whole second: 1000 + 500 = 1500 ms.
    const int64_t microseconds = static_cast<int64_t>(n % 100) * 10000;
    const int64_t duration = seconds * 1000 + microseconds / 1000;
    const CFrmSystemTime expiry = CFrmSystemTime::getCurrent() + duration;
    CfrmBasicTimer* timer =
        cyclic ? static_cast<CfrmBasicTimer*>(new (item) CfrmCycTimer(id, expiry, duration))
               : new (item) CfrmTimer(id, expiry);
    m_Timers[id] = timer;
    Insert(timer);
    return id;
}

void CFrmTaskTimers::Insert(CfrmBasicTimer* timer) {
    // After every timer of the same expiry, so equal timers fire in the
    // order they were armed.
    auto at = std::find_if(m_Armed.begin(), m_Armed.end(), [timer](const CfrmBasicTimer* t) {
        return timer->m_Expiry < t->m_Expiry;
    });
    m_Armed.insert(at, timer);
}

void CFrmTaskTimers::Release(CfrmBasicTimer* timer) {
    // Finds nothing for a timer in its callback, which TakeDue has already taken out of the list.
    m_Armed.remove(timer);
    m_Timers.erase(timer->m_nId);
    timer->~CfrmBasicTimer();
    FrmTimerPool().Free(timer);
}

bool CFrmTaskTimers::Stop(int32_t id) {
    auto found = m_Timers.find(id);
    if (found == m_Timers.end()) {
        return false;
    }
    CfrmBasicTimer* timer = found->second;
    // The record is still in use by whoever took it, so it only loses kArmed, and AfterFire then
    // releases it.
    if ((timer->m_nFlags & kInCallback) != 0) {
        timer->m_nFlags &= ~kArmed;
    } else {
        Release(timer);
    }
    return true;
}

CFrmTaskTimers::CfrmBasicTimer* CFrmTaskTimers::TakeDue(CFrmSystemTime now) {
    if (m_Armed.empty() || now < m_Armed.front()->m_Expiry) {
        return nullptr;
    }
    CfrmBasicTimer* timer = m_Armed.front();
    m_Armed.pop_front();
    timer->m_nFlags = (timer->m_nFlags | kInCallback) & ~kArmed;
    if (timer->IsCyclic()) {
        timer->m_nFlags |= kArmed;
    }
    return timer;
}

void CFrmTaskTimers::AfterFire(CfrmBasicTimer* timer) {
    timer->m_nFlags &= ~kInCallback;
    if ((timer->m_nFlags & kArmed) != 0) {
        // Counts from the old expiry, not from the clock, so late firing causes no drift: with a
        // 50 ms period, an expiry at 50 handled at 200 is followed by 100, 150 and 200.
        timer->Rearm();
        Insert(timer);
    } else {
        Release(timer);
    }
}

int64_t CFrmTaskTimers::MilliSecToNext(CFrmSystemTime now) const {
    if (m_Armed.empty()) {
        return -1;
    }
    // An overdue timer gives 0, so -1 is left to mean that nothing is armed.
    return std::clamp<int64_t>(now.MilliSecUntil(m_Armed.front()->m_Expiry), 0, kLongestWait);
}
