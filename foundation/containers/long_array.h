// Growable arrays of 32-bit integers whose empty slots hold -1: CLongArray
// and its twin CIntArray, which follows the same rules and reports under its
// own name.
#pragma once

#include <cstdint>

#include "foundation/containers/array_core.h"

namespace containers {

struct LongArrayTraits {
    static constexpr char kName[] = "CLongArray";
    static constexpr int32_t kNewSlot = -1;
    static constexpr int32_t kNeutral = -1;
};

struct IntArrayTraits {
    static constexpr char kName[] = "CIntArray";
    static constexpr int32_t kNewSlot = -1;
    static constexpr int32_t kNeutral = -1;
};

}  // namespace containers

class CLongArray : public containers::CUtlValueArray<int32_t, containers::LongArrayTraits> {
public:
    using containers::CUtlValueArray<int32_t, containers::LongArrayTraits>::CUtlValueArray;

    // Index of the first element equal to the value, -1 when none.
    int32_t Find(int32_t value) const;

    // Removes every element equal to the value.
    void Remove(int32_t value);

    // Removes every element equal to any value of the other array.
    void RemoveArray(const CLongArray& other);
};

class CIntArray : public containers::CUtlValueArray<int32_t, containers::IntArrayTraits> {
public:
    using containers::CUtlValueArray<int32_t, containers::IntArrayTraits>::CUtlValueArray;

    // Index of the first element at or after start equal to the value, -1
    // when none or the array is empty; a start that is no valid index is
    // reported and gives -1.
    int32_t Find(int32_t value, int32_t start) const;
};
