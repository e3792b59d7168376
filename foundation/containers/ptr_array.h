// CUtlPtrArray<T>: the growable array of pointers to T that it does not own;
// new slots are null and destroying the array frees only the slot block.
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
};
