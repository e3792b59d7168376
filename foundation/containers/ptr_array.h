// CUtlPtrArray<T>: the growable array of pointers to T that it does not own;
// new slots are null and destroying the array frees only the slot block.
// An owner of the objects deletes them through DeleteEach.
#pragma once

#include <cstddef>

#include "foundation/containers/array_core.h"

namespace containers {

struct PtrArrayTraits {
    static constexpr char kName[] = "CUtlPtrArray";
    static constexpr std::nullptr_t kNeutral = nullptr;
};

}  // namespace containers

template <class T>
class CUtlPtrArray : public containers::CUtlValueArray<T*, containers::PtrArrayTraits> {
public:
    using containers::CUtlValueArray<T*, containers::PtrArrayTraits>::CUtlValueArray;

    // Deletes the object of every slot and nulls the slot; the count stays.
    void DeleteEach() {
        for (int32_t k = 0; k < this->GetSize(); ++k) {
            delete this->GetAt(k);
            this->SetAt(k, nullptr);
        }
    }
};
