// The rotation calendar that the controller's programs, the energy operation
// rules and the hot-water schedules embed: a list of entries of six integers
// read from a stored record.  Nothing in this system interprets the entries.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"

class CUtlFFSFileExt;

class CKroRotCalendar : public CFrmRootObject {
public:
    struct CEntry {
        int32_t field1 = 0;  // 0..2
        int32_t field2 = 0;  // 0..12
        int32_t field3 = 1;  // 1..31
        int32_t field4 = 0;  // 0..4
        int32_t field5 = 0;  // 0..6
        int32_t field6 = 0;  // any
    };

    // No entries, and no room made for them: a load or a copy makes room for
    // as many as it holds.
    CKroRotCalendar();
    CKroRotCalendar(const CKroRotCalendar& other) = default;
    // The count and the entries of the other.
    CKroRotCalendar& operator=(const CKroRotCalendar& other);

    // Reads an int32 count and that many entries of six int32, each field
    // checked against its range as soon as it is read.  True only when
    // everything was read and accepted; a count below 0 or beyond what the
    // file still holds is refused before anything is made for it.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);
    // The same form: the count and every entry's six fields.
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) const;

    // No entries.
    void RemoveAll() { entries_.RemoveAll(); }
    int32_t GetSize() const { return entries_.GetSize(); }
    const CEntry& GetAt(int32_t i) const { return entries_.GetAt(i); }

private:
    CUtlObjArray<CEntry> entries_{0, 40};
};
