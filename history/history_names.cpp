#include "history/history_names.h"

#include "foundation/strings/basic_str.h"
#include "history/history_info.h"
#include "history/point_queries.h"

namespace {

// The answers one export keeps; a longer history starts them anew.  The
// table starts small and doubles while it is more than half full.
constexpr size_t kMaxKeptNames = 16384;
constexpr size_t kFirstSlots = 16;

size_t SlotOf(uint64_t key, size_t slots) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
}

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

void CHistoryNameMemo::Grow() {
    std::vector<Answer> old = std::move(answers_);
    answers_ = std::vector<Answer>(old.empty() ? kFirstSlots : 2 * old.size());
    for (Answer& answer : old) {
        if (answer.key != kNoKey) {
            size_t at = SlotOf(answer.key, answers_.size());
            while (answers_[at].key != kNoKey) {
                at = (at + 1) & (answers_.size() - 1);
            }
            answers_[at] = answer;
        }
    }
}

const CUtlName* CHistoryNameMemo::Find(HistoryNameKind kind, int32_t id) {
    const uint64_t key = (uint64_t{static_cast<uint32_t>(kind)} << 32) | static_cast<uint32_t>(id);
    if (2 * (kept_ + 1) > answers_.size()) {
        if (kept_ >= kMaxKeptNames) {
            for (Answer& answer : answers_) {
                answer.key = kNoKey;
            }
            names_.clear();
            kept_ = 0;
        } else {
            Grow();
        }
    }
    size_t at = SlotOf(key, answers_.size());
    while (answers_[at].key != key) {
        if (answers_[at].key == kNoKey) {
            CUtlName name;
            const bool found = LookUpHistoryName(kind, id, name);
            if (found) {
                names_.push_back(std::move(name));
            }
            answers_[at].key = key;
            answers_[at].name = found ? static_cast<int64_t>(names_.size()) - 1 : -1;
            ++kept_;
            break;
        }
        at = (at + 1) & (answers_.size() - 1);
    }
    const int64_t name = answers_[at].name;
    return name >= 0 ? &names_[static_cast<size_t>(name)] : nullptr;
}
