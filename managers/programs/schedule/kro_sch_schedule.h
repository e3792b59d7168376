// The days of the schedule program: a timed event (hour, minute and the
// action to take), a day of up to 20 events, and the schedules made of a
// fixed number of days: the weekly schedule (7 days), the execute schedule
// (one day tied to a date, with a value) and the exception schedule (5 named
// days).
//
// Stored forms (little-endian): an event is hour and minute as int16 each,
// then the 62-byte action; a day is its event count (int32) and the events;
// a schedule is its day count (int32) and the days, the execute schedule
// then its date {year u16, month u8, day u8} and value (int32), the
// exception schedule its 5 names of 15 UTF-16 characters each.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/utl_date.h"
#include "managers/programs/kro_action.h"

class CUtlFFSFileExt;

class CKroSchEvent : public CFrmRootObject {
public:
    static constexpr int32_t kStoredBytes = 4 + CKroAction::kStoredBytes;

    // An hour or minute out of range is taken as 0 without failing; the
    // result is the action's.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);
    [[nodiscard]] bool Save(CUtlFFSFileExt& file);

    CKroAction m_Action;
    uint8_t m_nHour = 0;    // 0..23
    uint8_t m_nMinute = 0;  // 0..59
};

class CKroSchDaily : public CFrmRootObject {
public:
    static constexpr int32_t kMaxEvents = 20;

    // Empties the day first; fails on a count outside 0..20 or beyond what
    // the file still holds, and on the first event that fails.
    [[nodiscard]] virtual bool Load(CUtlFFSFileExt& file);
    [[nodiscard]] virtual bool Save(CUtlFFSFileExt& file);

    CUtlObjArray<CKroSchEvent>& GetEvents() { return m_Events; }
    const CUtlObjArray<CKroSchEvent>& GetEvents() const { return m_Events; }

private:
    CUtlObjArray<CKroSchEvent> m_Events{kMaxEvents, kMaxEvents};
};

class CKroSchAbstSchedule : public CFrmRootObject {
public:
    // Every day without events.
    virtual void Reset();
    // The day at the index; an index that names no day ends the process
    // through the fatal report.
    virtual CKroSchDaily& getDaily(int32_t index);
    // A day that exists gets a copy of the given day's events; any other
    // index changes nothing.
    virtual void SetDaily(int32_t index, const CKroSchDaily& day);
    // The day count, which must be this schedule's own, then the days.
    [[nodiscard]] virtual bool Load(CUtlFFSFileExt& file);
    [[nodiscard]] virtual bool Save(CUtlFFSFileExt& file);

    int32_t GetDayCount() const { return m_Days.GetSize(); }

protected:
    explicit CKroSchAbstSchedule(int32_t days) : m_Days(days) {}

private:
    CUtlObjArray<CKroSchDaily> m_Days;
};

class CKroSchWeekly : public CKroSchAbstSchedule {
public:
    CKroSchWeekly() : CKroSchAbstSchedule(7) {}
};

class CKroSchExecute : public CKroSchAbstSchedule {
public:
    CKroSchExecute();

    // The day loses its events; date 1990-01-01, value 0.
    void Reset() override;
    // After the days, the date and the value; a stored date whose month or
    // day cannot be a date fails the load (the date stays as it was).
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) override;

    CUtlDate m_Date;
    int32_t m_nValue = 0;
};

class CKroSchException : public CKroSchAbstSchedule {
public:
    static constexpr int32_t kDays = 5;
    static constexpr int32_t kNameLength = 15;

    CKroSchException();

    // The days lose their events; names "Ex1" .. "Ex5".
    void Reset() override;
    // After the days, the five names.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) override;

    CUtlObjArray<CBasicStr<char16_t>> m_Names{kDays};
};

// {year, month, day} as a date of the stored form, weekday unknown.
CUtlDate MakeStoredDate(uint16_t year, uint8_t month, uint8_t day);
