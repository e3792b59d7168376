// Records by place in blocks of a few, each block made at the first record
// stored in it: a store that keeps few records holds few, and a record stays
// where it was stored.  A place never stored reads as an empty record.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "history/history_info.h"

template <int32_t kBlocks, int32_t kPerBlock>
class CHistoryRecordBlocks {
public:
    static constexpr int32_t kPlaces = kBlocks * kPerBlock;

    // The record at place (0 <= place < kPlaces).
    const CKroHistoryInfo& Get(int32_t place) const {
        const std::unique_ptr<CKroHistoryInfo[]>& block = blocks_[place / kPerBlock];
        return block != nullptr ? block[place % kPerBlock] : Empty();
    }

    // Stores a copy of record at place; false, nothing stored, when its
    // block cannot be made.
    [[nodiscard]] bool Store(int32_t place, const CKroHistoryInfo& record) {
        std::unique_ptr<CKroHistoryInfo[]>& block = blocks_[place / kPerBlock];
        if (block == nullptr) {
            block.reset(new (std::nothrow) CKroHistoryInfo[kPerBlock]);
            if (block == nullptr) {
                return false;
            }
        }
        block[place % kPerBlock] = record;
        return true;
    }

private:
    static const CKroHistoryInfo& Empty() {
        static const CKroHistoryInfo empty;
        return empty;
    }

    std::unique_ptr<CKroHistoryInfo[]> blocks_[kBlocks];
};
