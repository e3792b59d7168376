// CIntPairArray: two parallel integer arrays, keys and values; entry i of
// the pair is element i of each.  Both arrays are created with the pair and
// deleted with it (keys first), and kept the same length.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/long_array.h"

class CIntPairArray : public CFrmRootObject {
public:
    CIntPairArray();
    ~CIntPairArray() override;
    CIntPairArray(const CIntPairArray&) = delete;
    CIntPairArray& operator=(const CIntPairArray&) = delete;

    // Appends the key and, only when that succeeded, the value; returns the
    // index of the new entry, or -1.
    int32_t Add(int32_t key, int32_t value);

    // Removes entry i from the keys and, only when that succeeded, from the
    // values; returns 1, or 0 for a bad index (reported by the keys).
    int RemoveAt(int32_t i);

    // Empties both arrays and frees their storage.
    void RemoveAll();

    int32_t GetSize() const { return keys_->GetSize(); }
    const CIntArray& GetKeys() const { return *keys_; }
    const CIntArray& GetValues() const { return *values_; }

private:
    CIntArray* keys_;
    CIntArray* values_;
};
