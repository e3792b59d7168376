/*
 * Implements the nested parts of a schedule: events with a time and an action, days holding a list
 * of events, and schedules with a fixed number of days. A load goes down this nesting and each
 * level reads its own count or fields before handing the file on; a save follows the same path.
 * The execute and exception schedules add their own fields behind the common day list. A failure
 * at any level ends the load at once, and what was read before it stays in the object.
 */
#include "managers/programs/schedule/kro_sch_schedule.h"

#include "foundation/base/error_report.h"
#include "managers/programs/program_io.h"

namespace {

constexpr int32_t kMaxHour = 23;
constexpr int32_t kMaxMinute = 59;

// The exception days' names through a reader or writer.
template <class Io>
bool TransferNames(Io& io, CUtlObjArray<CBasicStr<char16_t>>& names) {
    // The number of names isn't stored, so the array's size decides how many fixed-width fields
    // are passed.
    for (int32_t i = 0; i < names.GetSize(); ++i) {
        if (!io.Text(names[i], CKroSchException::kNameLength)) {
            return false;
        }
    }
    return true;
}

}  // namespace

CUtlDate MakeStoredDate(uint16_t year, uint8_t month, uint8_t day) {
    CUtlDate date(year, month, day);
    // The reader sets dates through the same call, so a default date is built the way a stored one
    // is.
    date.TrySetPacked(PackedDate_t{year, month, day});
    return date;
}

// ---- Event ----

bool CKroSchEvent::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    // A time out of range becomes 0 and doesn't fail, so the event fails only on a failed read or
    // a refused action.
    return reader.Short(m_nHour, 0, kMaxHour) && reader.Short(m_nMinute, 0, kMaxMinute) &&
           m_Action.Load(file);
}

bool CKroSchEvent::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return writer.Short(m_nHour, 0, kMaxHour) && writer.Short(m_nMinute, 0, kMaxMinute) &&
           m_Action.Save(file);
}

// ---- Day ----

bool CKroSchDaily::Load(CUtlFFSFileExt& file) {
    // Emptied before the count is read, so a refused count leaves no events of the former day.
    m_Events.RemoveAll();
    CKroProgramReader reader(file);
    int32_t count = 0;
    // Checks the count against both the limit and the bytes left before the list is sized by it.
    if (!reader.Count(count, kMaxEvents, CKroSchEvent::kStoredBytes)) {
        return false;
    }
    m_Events.SetSize(count);
    for (int32_t i = 0; i < count; ++i) {
        CKroSchEvent& event = m_Events[i];
        // Starts from a default event, so nothing depends on what SetSize left in the slot.
        event = CKroSchEvent();
        if (!event.Load(file)) {
            return false;
        }
    }
    return true;
}

bool CKroSchDaily::Save(CUtlFFSFileExt& file) {
    return SaveCounted(file, m_Events);
}

// ---- Schedule ----

void CKroSchAbstSchedule::Reset() {
    for (int32_t i = 0; i < m_Days.GetSize(); ++i) {
        // Only the events go; the days stay, because Load and SetDaily depend on their number.
        m_Days[i].GetEvents().RemoveAll();
    }
}

CKroSchDaily& CKroSchAbstSchedule::getDaily(int32_t index) {
    // There is no day to return a reference to, so a bad index is reported and ends the process.
    if (index < 0 || index >= m_Days.GetSize()) {
        ReportError("Index error:: CKroSchAbstSchedule::getDaily()", index, true);
        fatalError();
    }
    return m_Days[index];
}

void CKroSchAbstSchedule::SetDaily(int32_t index, const CKroSchDaily& day) {
    // A bad index is ignored here, and a day given as its own source is skipped, since resizing
    // and copying it onto itself would do nothing useful.
    if (m_Days.IsValidIndex(index) && &m_Days[index] != &day) {
        CUtlObjArray<CKroSchEvent>& events = m_Days[index].GetEvents();
        const CUtlObjArray<CKroSchEvent>& source = day.GetEvents();
        events.SetSize(source.GetSize());
        for (int32_t i = 0; i < source.GetSize(); ++i) {
            events[i] = source[i];
        }
    }
}

bool CKroSchAbstSchedule::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    const int32_t days = m_Days.GetSize();
    int32_t count = 0;
    // Both limits are the same number, so a seven-day schedule accepts a stored 7 and refuses 6 or
    // 8 before reading a day.
    if (!reader.Int(count, days, days)) {
        return false;
    }
    for (int32_t i = 0; i < days; ++i) {
        if (!m_Days[i].Load(file)) {
            return false;
        }
    }
    return true;
}

bool CKroSchAbstSchedule::Save(CUtlFFSFileExt& file) {
    return SaveCounted(file, m_Days);
}

// ---- Execute schedule ----

CKroSchExecute::CKroSchExecute() : CKroSchAbstSchedule(1), m_Date(MakeStoredDate(1990, 1, 1)) {}

void CKroSchExecute::Reset() {
    CKroSchAbstSchedule::Reset();
    m_Date = MakeStoredDate(1990, 1, 1);
    m_nValue = 0;
}

bool CKroSchExecute::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    // The value comes last, so a refused date leaves both the date and the value as they were,
    // although the days are already replaced.
    return CKroSchAbstSchedule::Load(file) && reader.Date(m_Date) && reader.Int(m_nValue);
}

bool CKroSchExecute::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return CKroSchAbstSchedule::Save(file) && writer.Date(m_Date) && writer.Int(m_nValue);
}

// ---- Exception schedule ----

CKroSchException::CKroSchException() : CKroSchAbstSchedule(kDays) {
    // Gives the days their default names, so a new schedule equals a reset one.
    Reset();
}

void CKroSchException::Reset() {
    CKroSchAbstSchedule::Reset();
    const char16_t* const names[kDays] = {u"Ex1", u"Ex2", u"Ex3", u"Ex4", u"Ex5"};
    for (int32_t i = 0; i < kDays; ++i) {
        m_Names[i].SetText(names[i]);
    }
}

bool CKroSchException::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    // The names follow after all five days, not each behind its own day.
    return CKroSchAbstSchedule::Load(file) && TransferNames(reader, m_Names);
}

bool CKroSchException::Save(CUtlFFSFileExt& file) {
    CKroProgramWriter writer(file);
    return CKroSchAbstSchedule::Save(file) && TransferNames(writer, m_Names);
}
