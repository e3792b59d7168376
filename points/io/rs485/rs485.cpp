/*
 * Keeps the state of an RS485 device point and, when its table switch is on, fills a day table
 * from OnCycle. Each cycle first renews the table if the time has left its day, then writes the
 * minute, then on the full hour the hourly entry. A null table pointer means the point keeps no
 * table, and the table methods then do nothing. OnCycle calls both reset steps with the point's
 * lock held, and they take it again, so the lock must allow the same thread to enter twice.
 */
#include "points/io/rs485/rs485.h"

#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "points/io/rs485/rs485_day_table.h"
#include "points/io/rs485/rs485_makers.h"
#include "points/kind/comm_change.h"

namespace {

// The status bit of a device fault, and the minute values it and a lost
// communication give; minutes since a reset not yet written hold 3.
constexpr int32_t kStatusDeviceFault = 0x1000;
constexpr int32_t kMinuteNoData = 2;
constexpr int32_t kMinuteUnwritten = 3;
constexpr int32_t kHourNone = -1;

}  // namespace

int32_t CPntRS485::GetType() {
    CUtlSemaphore guard(this);
    return kTypeRS485;
}

void CPntRS485::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
}

void CPntRS485::OnCycle(int32_t time) {
    CUtlSemaphore guard(this);
    const CUtlTime local(time);
    // The second 0 test also protects the day change: the day end is 21:59:00, so 21:59:20 would
    // already count as outside the day and reset the table a minute early.
    if (m_ChikuP.values[0] == 0 || m_pDayTable == nullptr || local.GetSecond() != 0) {
        return;
    }
    RS485DayTable_t& table = *m_pDayTable;
    // The reset must come before the write, because the minute index is counted from the new day
    // end. A first cycle at 22:30 writes index 30 and leaves 0 to 29 at 3.
    if (IsOutsideTableDay(table.day_end, time)) {
        ResetDayTable(time);
        ResetHourlyEntries();
    }
    const bool no_data = !IsCommNormal() || (m_nStatus & kStatusDeviceFault) != 0;
    WriteTableMinute(table, TableMinuteIndex(table.day_end, time),
                     no_data ? kMinuteNoData : m_nCurrentValue);
    if (local.GetMinute() != 0) {
        return;
    }
    int32_t& hour = table.hours[TableHourIndex(local.GetHour())];
    // The entry falls back to -1 first, so it stays -1 when the current value is 1 or 2 or the
    // mode is neither 1 nor 2. At 05:00 this is entry 7.
    hour = kHourNone;
    if (m_nCurrentValue != 1 && m_nCurrentValue != 2) {
        if (m_nHourlyMode == 1) {
            hour = m_nHourlyValue1;
        } else if (m_nHourlyMode == 2) {
            hour = m_nHourlyValue2;
        }
    }
}

RunStart CPntRS485::GetRunStart() {
    return RunStart::kAtOnce;
}

void CPntRS485::StartKindRun() {
    CUtlSemaphore guard(this);
    ReportCommReturn(*this);
    SetRunState(RunState::kRunning);
}

int32_t CPntRS485::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return bit == kStatusDeviceFault ? m_PCom.com_value : 0;
}

void CPntRS485::ResetDayTable(int32_t time) {
    CUtlSemaphore guard(this);
    if (m_pDayTable == nullptr) {
        return;
    }
    for (int32_t& minute : m_pDayTable->minutes) {
        minute = kMinuteUnwritten;
    }
    m_pDayTable->day_end = TableDayEndOf(time);
    m_pDayTable->last_index = 0;
}

void CPntRS485::ResetHourlyEntries() {
    CUtlSemaphore guard(this);
    if (m_pDayTable == nullptr) {
        return;
    }
    m_pDayTable->hourly_mode = m_nHourlyMode;
    for (int32_t& hour : m_pDayTable->hours) {
        hour = kHourNone;
    }
}

RS485ChikuP_t CPntRS485::GetChikuP() {
    CUtlSemaphore guard(this);
    return m_ChikuP;
}

bool CPntRS485::GetDayTable(RS485DayTable_t& out) {
    CUtlSemaphore guard(this);
    if (m_pDayTable == nullptr) {
        return false;
    }
    out = *m_pDayTable;
    return true;
}

RecordParts CPntRS485::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.values = &m_nIfAddr;
    parts.Keep(kRS485ChikuP, m_ChikuP);
    // The day table follows the settings when their table switch is 1.
    parts.KeepDayTable(m_pDayTable, m_ChikuP.values[0]);
    return parts;
}

// Communication becomes normal only once the manager has accepted the point; a refused one returns
// before that.
bool CPntRS485::AfterLoad(int32_t /*periodic*/) {
    SetRunState(RunState::kDataBeforeStart);
    if (!AddToManager()) {
        return false;
    }
    SetCommState(CommState::kNormal);
    return true;
}
