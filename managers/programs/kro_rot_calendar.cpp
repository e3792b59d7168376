/*
 * Reads and writes the calendar as a count followed by its entries. One table lists an entry's
 * fields in file order with their ranges; Load checks each value against it and Save uses the
 * order alone, so a change to the table alters both. A load that fails inside an entry leaves the
 * calendar with the new size and the entries accepted so far.
 */
#include "managers/programs/kro_rot_calendar.h"

#include <limits>

#include "foundation/files/utl_ffs_file_ext.h"
#include "managers/programs/program_io.h"

namespace {

// One field of an entry with the values it accepts.
struct FieldRange {
    int32_t CKroRotCalendar::CEntry::*field;
    // False means low and high are ignored, as for field6.
    bool limited;
    int32_t low;
    int32_t high;
};

constexpr FieldRange kFields[] = {
    {&CKroRotCalendar::CEntry::field1, true, 0, 2},
    {&CKroRotCalendar::CEntry::field2, true, 0, 12},
    {&CKroRotCalendar::CEntry::field3, true, 1, 31},
    {&CKroRotCalendar::CEntry::field4, true, 0, 4},
    {&CKroRotCalendar::CEntry::field5, true, 0, 6},
    {&CKroRotCalendar::CEntry::field6, false, 0, 0},
};

constexpr int32_t kEntryBytes = 6 * 4;

}  // namespace

CKroRotCalendar::CKroRotCalendar() = default;

CKroRotCalendar& CKroRotCalendar::operator=(const CKroRotCalendar& other) {
    if (this != &other) {
        entries_.SetSize(other.entries_.GetSize());
        for (int32_t i = 0; i < other.entries_.GetSize(); ++i) {
            entries_[i] = other.entries_[i];
        }
    }
    return *this;
}

bool CKroRotCalendar::Load(CUtlFFSFileExt& file) {
    CKroProgramReader reader(file);
    int32_t count = 0;
    // The limit is the largest int32, so the bytes left in the file, at 24 per entry, are what
    // bounds the count.
    if (!reader.Count(count, std::numeric_limits<int32_t>::max(), kEntryBytes)) {
        return false;
    }
    entries_.SetSize(count);
    for (int32_t i = 0; i < count; ++i) {
        // Filled apart and stored only once all six fields have passed, so a refused entry never
        // lands in the list.
        CEntry entry;
        for (const FieldRange& f : kFields) {
            int32_t value = 0;
            if (!file.ReadInt32(&value) || (f.limited && (value < f.low || value > f.high))) {
                return false;
            }
            entry.*f.field = value;
        }
        entries_[i] = entry;
    }
    return true;
}

bool CKroRotCalendar::Save(CUtlFFSFileExt& file) const {
    if (!file.WriteInt32(entries_.GetSize())) {
        return false;
    }
    for (int32_t i = 0; i < entries_.GetSize(); ++i) {
        for (const FieldRange& f : kFields) {
            if (!file.WriteInt32(entries_[i].*f.field)) {
                return false;
            }
        }
    }
    return true;
}
