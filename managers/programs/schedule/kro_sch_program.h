// CKroSchProgram: the controller's time-schedule program: a weekly schedule,
// an execute schedule tied to a date, an exception schedule of five named
// days, a rotation calendar, a flag and two dates.  Nothing in this system
// runs it.
//
// Stored form, in order: the base part (name of 32 UTF-16 characters,
// enable flag byte), the weekly, execute and exception schedules, the
// rotation calendar (count, then six int32 per entry), the flag byte and the
// two dates {year u16, month u8, day u8}.  The save writes the same form, so
// a saved program loads back whole.
#pragma once

#include <cstdint>

#include "foundation/time/utl_date.h"
#include "managers/programs/kro_program.h"
#include "managers/programs/kro_rot_calendar.h"
#include "managers/programs/schedule/kro_sch_schedule.h"

class CKroSchProgram : public CKroProgram {
public:
    static constexpr int32_t kNameLength = 32;

    // Dates 1990-01-01 (weekday unknown), then Reset.
    CKroSchProgram();

    // The first part that fails fails the load; parts read before stay
    // changed.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) override;
    // Base reset, the three schedules reset, the calendar emptied, flag 0,
    // both dates 2008-01-01.
    void Reset() override;

    CKroSchWeekly m_Weekly;
    CKroSchExecute m_Execute;
    CKroSchException m_Exception;
    CKroRotCalendar m_Calendar;
    uint8_t m_nFlag = 0;
    CUtlDate m_Date1;
    CUtlDate m_Date2;
};
