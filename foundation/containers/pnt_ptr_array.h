// Growable arrays of untyped pointers that they do not own: CPntPtrArray
// (points, ports, groups) and CObjPtrArray (document-tree node lists, the
// point manager's tables).  New slots are null; destroying an array frees
// only the slot block.
#pragma once

#include <cstddef>

#include "foundation/containers/array_core.h"

namespace containers {

struct PntPtrArrayTraits {
    static constexpr char kName[] = "CPntPtrArray";
    static constexpr std::nullptr_t kNeutral = nullptr;
};

struct ObjPtrArrayTraits {
    static constexpr char kName[] = "CObjPtrArray";
    static constexpr std::nullptr_t kNeutral = nullptr;
};

}  // namespace containers

class CPntPtrArray : public containers::CUtlValueArray<void*, containers::PntPtrArrayTraits> {
public:
    using containers::CUtlValueArray<void*, containers::PntPtrArrayTraits>::CUtlValueArray;
};

class CObjPtrArray : public containers::CUtlValueArray<void*, containers::ObjPtrArrayTraits> {
public:
    using containers::CUtlValueArray<void*, containers::ObjPtrArrayTraits>::CUtlValueArray;
};
