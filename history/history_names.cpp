#include "history/history_names.h"

#include "foundation/strings/basic_str.h"
#include "history/history_info.h"
#include "history/point_queries.h"

namespace {

// The answers one export keeps; a longer history starts them anew.
constexpr size_t kMaxKeptNames = 16384;

}  // namespace

bool LookUpHistoryName(HistoryNameKind kind, int32_t id, CUtlName& name) {
    static const CBasicStr<char16_t> kEmpty;
    name.SetName(kEmpty);
    CBasicStr<char16_t> text;
    bool found = false;
    switch (kind) {
        case kHistoryNameUser:
            found = GetUserNameById(id, text);
            break;
        case kHistoryNameArea:
            return HistoryGetAreaName(id, &name);
        case kHistoryNamePoint:
            found = HistoryGetPointName(id, &text) != 0;
            break;
        case kHistoryNameHwsGroup:
            found = GetHwsGroupName(id, text);
            break;
        default:
            return false;
    }
    if (found) {
        name.SetName(text);
    }
    return found;
}

const CUtlName* CHistoryNamesNow::Find(HistoryNameKind kind, int32_t id) {
    return LookUpHistoryName(kind, id, name_) ? &name_ : nullptr;
}

const CUtlName* CHistoryNameMemo::Find(HistoryNameKind kind, int32_t id) {
    const uint64_t key = (uint64_t{static_cast<uint32_t>(kind)} << 32) | static_cast<uint32_t>(id);
    auto kept = answers_.find(key);
    if (kept == answers_.end()) {
        if (answers_.size() >= kMaxKeptNames) {
            answers_.clear();
        }
        kept = answers_.try_emplace(key).first;
        kept->second.found = LookUpHistoryName(kind, id, kept->second.name);
    }
    return kept->second.found ? &kept->second.name : nullptr;
}
