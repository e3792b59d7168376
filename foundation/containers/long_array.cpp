#include "foundation/containers/long_array.h"

int32_t CLongArray::Find(int32_t value) const {
    return FindFrom(value, 0);
}

void CLongArray::Remove(int32_t value) {
    // One pass that keeps the order of the remaining elements.
    int32_t kept = 0;
    for (int32_t k = 0; k < count_; ++k) {
        if (items_[k] != value) {
            items_[kept++] = items_[k];
        }
    }
    count_ = kept;
}

void CLongArray::RemoveArray(const CLongArray& other) {
    if (&other == this) {
        // Every value is one of the other's: nothing stays.
        RemoveAll(0);
        return;
    }
    for (int32_t k = 0; k < other.count_; ++k) {
        Remove(other.items_[k]);
    }
}

int32_t CIntArray::Find(int32_t value, int32_t start) const {
    if (count_ == 0) {
        return -1;
    }
    if (!IsValidIndex(start)) {
        Warn(containers::kIndexErr, "Find", start);
        return -1;
    }
    return FindFrom(value, start);
}
