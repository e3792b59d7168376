// The timers of one task: one-shot and cyclic timers of n x 10 ms on the
// framework clock, each under an id of its kind's range (one-shot
// 10,000,000..19,999,999, cyclic 30,000,000..30,009,999), kept in an id map
// and in a list of armed timers ordered by expiry (earliest first).  The
// records come from the framework's timer pool.  Everything here runs on the
// task's own thread.
#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "foundation/framework/frm_system_time.h"

class CFrmTaskTimers {
public:
    static constexpr int32_t kTimerIdFirst = 10000000;
    static constexpr int32_t kTimerIdLast = 19999999;
    static constexpr int32_t kCycTimerIdFirst = 30000000;
    static constexpr int32_t kCycTimerIdLast = 30009999;

    // Record flags.
    static constexpr uint32_t kArmed = 1u << 0;
    static constexpr uint32_t kInCallback = 1u << 1;

    class CfrmBasicTimer {
    public:
        CfrmBasicTimer(int32_t id, CFrmSystemTime expiry) : m_nId(id), m_Expiry(expiry) {}
        virtual ~CfrmBasicTimer() = default;
        // A cyclic timer stays armed through its callback.
        virtual bool IsCyclic() const { return false; }
        // After the callback, while still armed: a cyclic timer's next expiry.
        virtual void Rearm() {}

        int32_t m_nId;
        CFrmSystemTime m_Expiry;
        uint32_t m_nFlags = kArmed;
    };
    class CfrmTimer : public CfrmBasicTimer {
    public:
        using CfrmBasicTimer::CfrmBasicTimer;
    };
    class CfrmCycTimer : public CfrmBasicTimer {
    public:
        CfrmCycTimer(int32_t id, CFrmSystemTime expiry, int64_t period)
            : CfrmBasicTimer(id, expiry), m_nPeriod(period) {}
        bool IsCyclic() const override { return true; }
        void Rearm() override { m_Expiry = m_Expiry + m_nPeriod; }

        int64_t m_nPeriod;
    };

    CFrmTaskTimers() = default;
    ~CFrmTaskTimers();  // releases every timer
    CFrmTaskTimers(const CFrmTaskTimers&) = delete;
    CFrmTaskTimers& operator=(const CFrmTaskTimers&) = delete;

    // Arms a timer of n x 10 ms (n not negative) and returns its id.  The
    // next free id of the kind's range is taken, the scan going round the
    // range once; a full range or an exhausted pool ends the process
    // through fatalError.
    int32_t Start(bool cyclic, int32_t n);
    // Cancels the timer; one in its callback is released after it.  False
    // for an id that is not in use.
    bool Stop(int32_t id);

    // Takes the earliest armed timer when the clock has reached its expiry:
    // out of the list, marked in callback.  Null when none is due.
    CfrmBasicTimer* TakeDue(CFrmSystemTime now);
    // After the callback: a timer still armed goes back into the list,
    // any other is released.
    void AfterFire(CfrmBasicTimer* timer);

    // Milliseconds until the earliest expiry (0 when due, at most
    // 2,147,483,647); -1 when no timer is armed.
    int64_t MilliSecToNext(CFrmSystemTime now) const;

    bool IsInUse(int32_t id) const { return m_Timers.count(id) != 0; }
    int32_t GetNextId(bool cyclic) const { return cyclic ? m_nNextCycId : m_nNextId; }
    // Sets the counter the next scan starts from (a value outside the
    // range starts again at its bottom).
    void SetNextId(bool cyclic, int32_t id) { (cyclic ? m_nNextCycId : m_nNextId) = id; }

private:
    int32_t NextFreeId(bool cyclic);
    void Insert(CfrmBasicTimer* timer);
    void Release(CfrmBasicTimer* timer);

    int32_t m_nNextId = kTimerIdFirst;
    int32_t m_nNextCycId = kCycTimerIdFirst;
    std::map<int32_t, CfrmBasicTimer*> m_Timers;
    std::list<CfrmBasicTimer*> m_Armed;
};
