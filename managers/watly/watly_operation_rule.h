// Operation rules of the energy management ("Failure to turn off",
// "Setpoint gap"): twelve weekly patterns of timed entries each (Sunday ..
// Saturday and five extra days) and a rotation calendar.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/strings/utl_name.h"
#include "managers/programs/kro_rot_calendar.h"
#include "managers/watly/watly_const.h"

class CUtlFFSFileExt;

// The timed entries of one pattern: ascending by start, never overlapping,
// at most 10.
class CWatlyDetailOperationRuleArray : public CFrmRootObject {
public:
    static constexpr int32_t kMaxEntries = 10;
    static constexpr int32_t kFull = -2;
    static constexpr int32_t kOverlap = -3;

    // Inserts the entry before the first one that starts at or after its
    // end; its index, kFull with 10 entries, kOverlap when it overlaps one.
    // Periods that only touch are accepted.
    int32_t AddRule(const CWatlyConst::OperationRuleInfo_t& entry);

    CUtlObjArray<CWatlyConst::OperationRuleInfo_t>& GetEntries() { return entries_; }
    const CUtlObjArray<CWatlyConst::OperationRuleInfo_t>& GetEntries() const { return entries_; }

private:
    // No room made ahead: most patterns stay empty, and the first entry
    // makes room for all ten.
    CUtlObjArray<CWatlyConst::OperationRuleInfo_t> entries_{0, kMaxEntries};
};

class CWatlyOperationRulePattern : public CFrmRootObject {
public:
    // Type 0 ("Sunday"), no entries.
    CWatlyOperationRulePattern() { SetType(0); }

    // Sets the type and the name it gives: 0 "Sunday", 1..6 "Monday" ..
    // "Saturday" (catalogue messages), 7..11 the texts "Ex1" .. "Ex5", any
    // other value "Sunday".
    void SetType(int32_t type);
    // The type i with its name and no entries.
    void Reset(int32_t type);

    int32_t GetType() const { return type_; }
    CUtlName& GetName() { return name_; }
    const CUtlName& GetName() const { return name_; }
    CWatlyDetailOperationRuleArray& GetDetails() { return details_; }
    const CWatlyDetailOperationRuleArray& GetDetails() const { return details_; }

private:
    int32_t type_ = 0;
    CUtlName name_;
    CWatlyDetailOperationRuleArray details_;
};

// The messages that name the two default rules.
inline constexpr int32_t kMsgFailureToTurnOff = 4024;
inline constexpr int32_t kMsgSetpointGap = 4025;

class CWatlyOperationRule : public CFrmRootObject {
public:
    static constexpr int32_t kPatternCount = 12;
    static constexpr int32_t kFailureToTurnOff = 1;
    static constexpr int32_t kSetpointGap = 2;

    // The reset rule.
    CWatlyOperationRule() { Reset(); }

    // Kind -1, name emptied, pattern i of type i without entries, calendar
    // emptied, byte 0.
    void Reset();

    // Reads one stored rule in place; false on a short read, an entry count
    // outside 0..10, a period that is no valid period, or a calendar that
    // does not load.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);

    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    uint8_t GetByte() const { return byte_; }
    CUtlName& GetName() { return name_; }
    const CUtlName& GetName() const { return name_; }
    CWatlyOperationRulePattern& GetPattern(int32_t i) { return patterns_[i]; }
    const CWatlyOperationRulePattern& GetPattern(int32_t i) const { return patterns_[i]; }
    const CKroRotCalendar& GetCalendar() const { return calendar_; }

private:
    int32_t kind_ = -1;
    CUtlName name_;
    CWatlyOperationRulePattern patterns_[kPatternCount];
    CKroRotCalendar calendar_;
    uint8_t byte_ = 0;
};
