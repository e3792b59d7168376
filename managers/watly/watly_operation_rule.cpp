/*
 * Keeps timed entries in order within each weekly pattern, names patterns by their type, and reads
 * a whole rule from a stored file. CWatlyOperationRule::Load reads the rule's head, hands each
 * pattern to LoadPattern, which reads its entries through LoadEntry, and reads the calendar last.
 * Loading works on the live object, so a false result can leave it partly replaced.
 */
#include "managers/watly/watly_operation_rule.h"

#include <string_view>

#include "foundation/files/utl_ffs_file_ext.h"

namespace {

constexpr int32_t kMsgSunday = 3646;
constexpr int32_t kMsgMonday = 3640;  // .. 3645 Saturday
constexpr std::u16string_view kExtraDayNames[] = {u"Ex1", u"Ex2", u"Ex3", u"Ex4", u"Ex5"};

constexpr int32_t kRuleNameChars = 16;
constexpr int32_t kPatternNameChars = 15;
constexpr int32_t kNameModeCatalogue = 1;

// Hour 24 is usable as an end: 24:00 gives 1440, one past the last minute of the day.
int32_t MinuteOfDay(uint8_t hour, uint8_t minute) {
    return hour * 60 + minute;
}

int32_t StartOf(const CWatlyConst::OperationRuleInfo_t& e) {
    return MinuteOfDay(e.period.GetStartHour(), e.period.GetStartMinute());
}

int32_t EndOf(const CWatlyConst::OperationRuleInfo_t& e) {
    return MinuteOfDay(e.period.GetEndHour(), e.period.GetEndMinute());
}

bool ReadByte(CUtlFFSFileExt& file, uint8_t* value) {
    return file.ReadInt8(value);
}

// One stored entry: the period's four bytes, two temperatures of 4 bytes,
// three bytes.
bool LoadEntry(CUtlFFSFileExt& file, CWatlyConst::OperationRuleInfo_t* entry) {
    uint8_t period[4];
    if (file.Read(4, period) != 4 || !entry->period.TrySet(period)) {
        return false;
    }
    return entry->first_temp.Read(file) && entry->second_temp.Read(file) &&
           ReadByte(file, &entry->value1) && ReadByte(file, &entry->value2) &&
           ReadByte(file, &entry->value3);
}

bool LoadPattern(CUtlFFSFileExt& file, CWatlyOperationRulePattern* pattern) {
    int32_t type = 0;
    CBasicStr<char16_t> stored_name;
    if (!file.ReadInt32(&type) || !file.ReadWStr(kPatternNameChars, stored_name)) {
        return false;
    }
    // The type must be set before the name is looked at, since it decides whether the name comes
    // from the catalogue. A stored name is read in either case, to reach the count behind it.
    pattern->SetType(type);
    if (!pattern->GetName().IsFromCatalogue()) {
        pattern->GetName().SetName(stored_name);
    }
    uint32_t count = 0;
    if (!file.ReadInt32(&count) || count > CWatlyDetailOperationRuleArray::kMaxEntries) {
        return false;
    }
    auto& entries = pattern->GetDetails().GetEntries();
    entries.SetSize(static_cast<int32_t>(count));
    for (int32_t i = 0; i < entries.GetSize(); ++i) {
        if (!LoadEntry(file, &entries[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

int32_t CWatlyDetailOperationRuleArray::AddRule(const CWatlyConst::OperationRuleInfo_t& entry) {
    // Tested before the overlap, so a full list answers kFull even for an entry that would also
    // overlap.
    if (entries_.GetSize() >= kMaxEntries) {
        return kFull;
    }
    const int32_t start = StartOf(entry);
    const int32_t end = EndOf(entry);
    for (int32_t i = 0; i < entries_.GetSize(); ++i) {
        const CWatlyConst::OperationRuleInfo_t& existing = entries_[i];
        // The scan relies on ascending entries. With 12:00-14:00 present, 8:00-12:00 goes in front
        // because 720 >= 720.
        if (StartOf(existing) >= end) {
            entries_.InsertAt(i, entry);
            return i;
        }
        // The existing entry starts before the new end, so they overlap unless it has ended by the
        // new start: 13:00-15:00 against 12:00-14:00 gives 780 < 840.
        if (start < EndOf(existing)) {
            return kOverlap;
        }
    }
    return entries_.Add(entry);
}

void CWatlyOperationRulePattern::SetType(int32_t type) {
    type_ = type;
    if (type >= 1 && type <= 6) {
        // Type 3 gives 3640 + 3 - 1 = 3642; Sunday's number lies after Saturday's, so type 0 takes
        // the last branch.
        name_.SetStringId(kMsgMonday + type - 1);
    } else if (type >= 7 && type <= 11) {
        const std::u16string_view name = kExtraDayNames[type - 7];
        name_.SetName(name.data(), static_cast<int32_t>(name.size()));
    } else {
        name_.SetStringId(kMsgSunday);
    }
}

void CWatlyOperationRulePattern::Reset(int32_t type) {
    SetType(type);
    details_.GetEntries().RemoveAll();
}

void CWatlyOperationRule::Reset() {
    kind_ = -1;
    name_.SetName(u"", 0);
    for (int32_t i = 0; i < kPatternCount; ++i) {
        patterns_[i].Reset(i);
    }
    calendar_.RemoveAll();
    byte_ = 0;
}

bool CWatlyOperationRule::Load(CUtlFFSFileExt& file) {
    int32_t name_mode = 0;
    CBasicStr<char16_t> stored_name;
    if (!file.ReadInt32(&kind_) || !ReadByte(file, &byte_) || !file.ReadInt32(&name_mode) ||
        !file.ReadWStr(kRuleNameChars, stored_name)) {
        return false;
    }
    // The catalogue mode counts only together with one of the two known kinds; any other pairing
    // uses the stored text.
    if (name_mode == kNameModeCatalogue && kind_ == kFailureToTurnOff) {
        name_.SetStringId(kMsgFailureToTurnOff);
    } else if (name_mode == kNameModeCatalogue && kind_ == kSetpointGap) {
        name_.SetStringId(kMsgSetpointGap);
    } else {
        name_.SetName(stored_name);
    }
    // Each pattern takes its type from the file, not from its position as in Reset.
    for (CWatlyOperationRulePattern& pattern : patterns_) {
        if (!LoadPattern(file, &pattern)) {
            return false;
        }
    }
    return calendar_.Load(file);
}
