/*
 * Finds the present name of a user, area, point or group by kind and id, either afresh or from
 * remembered answers. CHistoryNamesNow asks each time and reuses one name object, so its result
 * lasts until its next Find(). CHistoryNameMemo asks once per key and remembers failures too, so
 * it does not notice later renames; its results must not be used after it has emptied itself.
 */
#include "history/history_names.h"

#include <algorithm>

#include "foundation/strings/basic_str.h"
#include "history/history_info.h"
#include "history/point_queries.h"

namespace {

// The answers one export keeps; a longer history starts them anew.  The
// table starts small and doubles while it is more than half full.
constexpr size_t kMaxKeptNames = 16384;
constexpr size_t kFirstSlots = 16;
// An answer's low bits: the place of its name plus one.  Above them the
// key plus one: the kind (two bits) and the id (32 bits).
constexpr int kNameBits = 29;
static_assert(kMaxKeptNames < (size_t{1} << kNameBits), "every kept name has a place");
// The largest key is 2^34 - 1, so the key plus one can need 35 bits.
static_assert(kNameBits + 35 <= 64, "the key plus one fits above the name");

// The mask works only while the number of slots is a power of two, which doubling from 16 keeps.
size_t SlotOf(uint64_t key, size_t slots) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
}

}  // namespace

bool LookUpHistoryName(HistoryNameKind kind, int32_t id, CUtlName& name) {
    static const CBasicStr<char16_t> kEmpty;
    // Emptied first, so a failed lookup does not leave an earlier name behind.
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
    std::vector<uint64_t> old = std::move(answers_);
    answers_ = std::vector<uint64_t>(old.empty() ? kFirstSlots : 2 * old.size());
    for (const uint64_t answer : old) {
        if (answer != 0) {
            // Taking the one off again gives back the key. Each answer is placed anew, since its
            // slot depends on the table size.
            size_t at = SlotOf((answer >> kNameBits) - 1, answers_.size());
            while (answers_[at] != 0) {
                at = (at + 1) & (answers_.size() - 1);
            }
            answers_[at] = answer;
        }
    }
}

const CUtlName* CHistoryNameMemo::Find(HistoryNameKind kind, int32_t id) {
    if (static_cast<uint32_t>(kind) > kHistoryNameHwsGroup) {
        return nullptr;  // no lookup has names of it
    }
    const uint64_t key = (uint64_t{static_cast<uint32_t>(kind)} << 32) | static_cast<uint32_t>(id);
    // At most half the slots are used, so the search below always meets a free one. With 16 slots
    // the ninth answer makes the table grow to 32.
    if (2 * (kept_ + 1) > answers_.size()) {
        if (kept_ >= kMaxKeptNames) {
            std::fill(answers_.begin(), answers_.end(), 0);
            names_.clear();
            kept_ = 0;
        } else {
            Grow();
        }
    }
    size_t at = SlotOf(key, answers_.size());
    // The key plus one is never 0, so a free slot cannot pass for key 0.
    while (answers_[at] >> kNameBits != key + 1) {
        if (answers_[at] == 0) {
            CUtlName name;
            const bool found = LookUpHistoryName(kind, id, name);
            if (found) {
                names_.push_back(std::move(name));
            }
            // After the push, the size is the new name's place plus one; 0 records that there is
            // no name.
            answers_[at] = (key + 1) << kNameBits | (found ? names_.size() : 0);
            ++kept_;
            break;
        }
        at = (at + 1) & (answers_.size() - 1);
    }
    const uint64_t name = answers_[at] & ((uint64_t{1} << kNameBits) - 1);
    return name != 0 ? &names_[static_cast<size_t>(name - 1)] : nullptr;
}
