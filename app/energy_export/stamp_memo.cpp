/*
 * Handles a stamp that is not the one expected next: it is found by hash, or read by the reader
 * and added. Either way next_ ends one past it, so the stamps after it match at the first try
 * again.
 */
#include "app/energy_export/stamp_memo.h"

namespace {

// Stamps kept before the memo starts afresh (an export of that many hours
// reads stamps of the hours beyond them as they come).
constexpr size_t kMostStamps = size_t{1} << 16;

size_t Hash(uint64_t low, uint64_t high) {
    return static_cast<size_t>(((low * 0x9E3779B97F4A7C15ull) ^ high) * 0xC2B2AE3D27D4EB4Full >>
                               32);
}

}  // namespace

bool CStampMemo::LookUp(CTimeStampReader& reader, const char* text, uint64_t low, uint64_t high,
                        int32_t* seconds) {
    if (!slots_.empty()) {
        const size_t slot = SlotOf(low, high);
        if (slots_[slot] != 0) {
            // An entry is the index plus one, hence already the index of the following stamp:
            // entry 5 is stamps_[4], and stamps_[5] is tried next.
            next_ = slots_[slot];
            *seconds = stamps_[next_ - 1].seconds;
            return true;
        }
    }
    if (!reader.ReadDigits(text, seconds)) {
        return false;
    }
    Remember({low, high, *seconds});
    return true;
}

size_t CStampMemo::SlotOf(uint64_t low, uint64_t high) const {
    // The mask needs a power-of-two size, kept by doubling from 1024. The probe ends because half
    // the slots or more are empty.
    const size_t mask = slots_.size() - 1;
    for (size_t slot = Hash(low, high) & mask;; slot = (slot + 1) & mask) {
        const uint32_t entry = slots_[slot];
        if (entry == 0 || (stamps_[entry - 1].low == low && stamps_[entry - 1].high == high)) {
            return slot;
        }
    }
}

void CStampMemo::Remember(const Stamp& stamp) {
    if (stamps_.size() >= kMostStamps) {
        stamps_.clear();
        slots_.clear();
    }
    // The look-up stays at most half full.
    if ((stamps_.size() + 1) * 2 > slots_.size()) {
        // The 513th stamp makes 1026 exceed 1024, so the table grows to 2048; places depend on the
        // mask, so every stamp is entered anew.
        slots_.assign(slots_.empty() ? size_t{1024} : slots_.size() * 2, 0);
        for (size_t i = 0; i < stamps_.size(); ++i) {
            slots_[SlotOf(stamps_[i].low, stamps_[i].high)] = static_cast<uint32_t>(i + 1);
        }
    }
    stamps_.push_back(stamp);
    slots_[SlotOf(stamp.low, stamp.high)] = static_cast<uint32_t>(stamps_.size());
    next_ = stamps_.size();
}
