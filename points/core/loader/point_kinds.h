// A line of the point factory's table of kind tags, which the kind registry
// holds (points/kind_registry.cpp): for each tag of a point record in
// "BlockPnt", the class it makes, the unit role that may hold it, the maker
// of its objects and its points' add rule, the one its AfterLoad hands to
// CPntManager::AddPoint (the rule's type code is what GetType of the class
// returns).  The factory compares the tags in table order.  Every kind has a
// maker.
#pragma once

#include <cstdint>

#include "points/core/add_rule.h"

class CMiraPoint;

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
    UnitRole role;
    PointMaker make;
    const AddRule* add;
};

// A line of the table: a rule that AddPoint cannot serve stops the build,
// the fault named (FaultOf).
template <const AddRule& Add>
constexpr PointKind KindLine(const char* tag, const char* class_name, UnitRole role,
                             PointMaker make) {
    static_assert(kAddRuleServed<FaultOf(Add)>, "an add rule that AddPoint cannot serve");
    return {tag, class_name, role, make, &Add};
}

// The table, GetPointKindCount entries in the factory's order; it is the
// kind registry's (points/kind_registry.cpp), the one place that names the
// kinds.
const PointKind* GetPointKinds();
int32_t GetPointKindCount();

// The kind of a kind line (the tag and its LF, nothing else), null when the
// line names no kind.
const PointKind* FindPointKind(const char* kind_line);
// The kind of a tag ("XrIn-P"), null when no kind has it.
const PointKind* FindPointKindOfTag(const char* tag);

// Whether a unit of that zor-no may hold records of the role.
inline bool IsRoleAllowed(UnitRole role, int32_t zor_no) {
    return (role == UnitRole::kMain) == (zor_no == 0);
}
