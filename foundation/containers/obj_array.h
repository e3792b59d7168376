// CUtlObjArray<T>: the growable array of objects held by value.  Every slot
// of a storage block is a constructed T (destroying the array destroys every
// slot, not only those in use); elements are copied in by T's assignment.
// Plain-number instances (short int, unsigned long long) get zeroed slots.
#pragma once

#include <cstdint>

#include "foundation/containers/array_core.h"

namespace containers {

struct ObjArrayTraits {
    static constexpr char kName[] = "CUtlObjArray";
};

}  // namespace containers

template <class T>
class CUtlObjArray : public containers::CUtlArrayCore<T, containers::ObjArrayTraits> {
    using Core = containers::CUtlArrayCore<T, containers::ObjArrayTraits>;

public:
    using Core::Core;

    // Element i; a bad index ends the process.
    T& GetAt(int32_t i) {
        if (!this->IsValidIndex(i)) {
            Core::Fatal(containers::kIndexErr, "GetAt", i);
        }
        return this->items_[i];
    }
    const T& GetAt(int32_t i) const {
        if (!this->IsValidIndex(i)) {
            Core::Fatal(containers::kIndexErr, "GetAt", i);
        }
        return this->items_[i];
    }

    // Index of the first element equal to the value, -1 when none.
    int32_t Find(const T& value) const { return this->FindFrom(value, 0); }
};
