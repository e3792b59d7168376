// A line of the point factory's table of kind tags, which the kind registry
// holds (points/kind_registry.cpp): for each tag of a point record in
// "BlockPnt", the class it makes, the type code of that class, the unit role
// that may hold it, the maker of its objects and its points' add rule, the
// one its AfterLoad hands to CPntManager::AddPoint.  The factory compares
// the tags in table order.  Every kind has a maker.
#pragma once

#include <cstdint>

class CMiraPoint;
struct AddRule;

enum class UnitRole : uint8_t {
    kMain,  // plain and "-P" tags: the main unit
    kSub,   // "-R" tags: a sub unit
};

// A new point of the kind with the defaults of its constructor; null when
// none can be had.
using PointMaker = CMiraPoint* (*)();

struct PointKind {
    const char* tag;         // "XrIn", without the LF of its line
    const char* class_name;  // "CPntXrInnerLocal", for the failure line
    int32_t type;            // what GetType of the class returns
    UnitRole role;
    PointMaker make;
    const AddRule* add;
};

// The table, GetPointKindCount entries in the factory's order; it is the
// kind registry's (points/kind_registry.cpp), the one place that names the
// kinds.
const PointKind* GetPointKinds();
int32_t GetPointKindCount();

// The kind of a kind line (the tag and its LF, nothing else), null when the
// line names no kind.
const PointKind* FindPointKind(const char* kind_line);

// Whether a unit of that zor-no may hold records of the role.
inline bool IsRoleAllowed(UnitRole role, int32_t zor_no) {
    return (role == UnitRole::kMain) == (zor_no == 0);
}
