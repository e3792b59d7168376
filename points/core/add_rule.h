// The add rule of a point kind: what CPntManager::AddPoint checks before it
// files a point of the kind, in a fixed order (the first check that fails
// prints its line and refuses the point), and how it files the point.  Each
// kind's folder defines the rules of its kinds beside their makers; the
// kind registry (points/kind_registry.cpp) names the rule of every tag, and
// a rule that AddPoint cannot serve stops the build there (KindLine).
#pragma once

#include <cstdint>

#include "points/core/mira_point.h"

// The checks, in the order in which they are made.
enum AddCheck : uint32_t {
    kAddCheckNull = 1u << 0,         // the point is absent
    kAddCheckType = 1u << 1,         // GetType differs from the rule's type
    kAddCheckInner = 1u << 2,        // the unit's inner type is not the rule's
    kAddCheckId = 1u << 3,           // the identifier is filed already
    kAddCheckPhysical = 1u << 4,     // a point is filed at the physical address
    kAddCheckPhysical32 = 1u << 5,   // the same, except at concent-addr 32
    kAddCheckVistraUnit = 1u << 6,   // a unit with the same non-zero Vistra address
    kAddCheckVistraOuter = 1u << 7,  // an outdoor unit with the same non-zero address
    kAddCheckVistraPulse = 1u << 8,  // a virtual pulse point with the same address
    kAddCheckIfAddrUnit = 1u << 9,   // the same if-addr, unless it is a multiple of 100
    kAddCheckIfAddr = 1u << 10,      // the same if-addr
    kAddCheckMiraNo = 1u << 11,      // mira-no is not 0
    kAddCheckSlot = 1u << 12,        // the showcase slot is not valid (no line)
};

// The checks most kinds make.
inline constexpr uint32_t kAddChecksTyped = kAddCheckNull | kAddCheckType;
inline constexpr uint32_t kAddChecksTypedId = kAddChecksTyped | kAddCheckId;
inline constexpr uint32_t kAddChecksPlaced = kAddChecksTypedId | kAddCheckPhysical;
inline constexpr uint32_t kAddChecksUnit = kAddChecksPlaced | kAddCheckInner;

// How a point is filed once its checks passed.
enum class AddFiling : uint8_t {
    kRegisterThenList,  // RegisterPoint, then the rule's list
    kListThenRegister,  // the rule's list ("Add Error" when it fails), then RegisterPoint
    kNetwork,           // RegisterPoint, IndexXrPoint, the network list
    kShowcase,          // the showcase slot, then RegisterPoint
};

// The manager's lists that the lookups by type and address search.
enum class PointList : uint8_t {
    kNone,  // the filing names its own place
    kCoreDi,
    kCoreAi,
    kXrOuter,
    kNLight,
    kRS485,
    kPAi,
    kPDi,
    kVirtualPi,
    kBACnet,
    kSeq,
    kWago,
};

// The inner-type range of a rule without kAddCheckInner.
inline constexpr int32_t kAddNoInner = -1;

struct AddRule {
    const char* op;                  // the name the refusal lines print
    PointType type;                  // the type code the kind's points answer
    int32_t inner_lo = kAddNoInner;  // inner types accepted by kAddCheckInner
    int32_t inner_hi = kAddNoInner;
    uint32_t checks = 0;
    AddFiling filing = AddFiling::kRegisterThenList;
    PointList list = PointList::kNone;
};

// The rules that the network's kinds share: a point of the type, placed and
// filed on the network list; a unit (type 9) of the inner types lo..hi, with
// the unit's checks and any more.
constexpr AddRule NetworkPointRule(const char* op, PointType type) {
    return {.op = op, .type = type, .checks = kAddChecksPlaced, .filing = AddFiling::kNetwork};
}
constexpr AddRule NetworkUnitRule(const char* op, int32_t inner_lo, int32_t inner_hi,
                                  uint32_t more_checks = 0) {
    return {.op = op,
            .type = kTypeXrUnit,
            .inner_lo = inner_lo,
            .inner_hi = inner_hi,
            .checks = kAddChecksUnit | more_checks,
            .filing = AddFiling::kNetwork};
}

// What keeps AddPoint from serving a rule, the first found in this order;
// kServable when nothing does.
enum class AddRuleFault : uint8_t {
    kServable,
    kNoOp,            // no operation name: the refusal lines print the name
    kNoType,          // no type code: the type check refuses every point
    kUnknownCheck,    // a check bit that AddPoint does not know
    kShadowedCheck,   // a check that another of the rule's checks makes void (the
                      // physical check with its concent-addr-32 form, the if-addr check
                      // with its unit form, two address checks of the Vistra kind)
    kInnerRange,      // the inner check without a range of inner types, or a range
                      // without the check (it would never be read)
    kListMissing,     // a list filing without its list: the point would be filed on none
    kListIgnored,     // a filing that names its own place, with a list it never files on
    kShowcaseNoSlot,  // the showcase filing without the slot check: a slot outside the
                      // showcase table would be filed
};

constexpr AddRuleFault FaultOf(const AddRule& rule) {
    constexpr uint32_t kKnownChecks = (kAddCheckSlot << 1) - 1;
    constexpr uint32_t kVistraChecks =
        kAddCheckVistraUnit | kAddCheckVistraOuter | kAddCheckVistraPulse;
    const auto has = [&rule](uint32_t checks) { return (rule.checks & checks) == checks; };
    const uint32_t vistra = rule.checks & kVistraChecks;
    const bool own_place =
        rule.filing == AddFiling::kNetwork || rule.filing == AddFiling::kShowcase;
    if (rule.op == nullptr || rule.op[0] == '\0') {
        return AddRuleFault::kNoOp;
    }
    if (rule.type <= 0) {
        return AddRuleFault::kNoType;
    }
    if ((rule.checks & ~kKnownChecks) != 0) {
        return AddRuleFault::kUnknownCheck;
    }
    if (has(kAddCheckPhysical | kAddCheckPhysical32) ||
        has(kAddCheckIfAddr | kAddCheckIfAddrUnit) || (vistra & (vistra - 1)) != 0) {
        return AddRuleFault::kShadowedCheck;
    }
    const bool ranged = rule.inner_lo >= 0 && rule.inner_lo <= rule.inner_hi;
    const bool unranged = rule.inner_lo == kAddNoInner && rule.inner_hi == kAddNoInner;
    if (has(kAddCheckInner) ? !ranged : !unranged) {
        return AddRuleFault::kInnerRange;
    }
    if (!own_place && rule.list == PointList::kNone) {
        return AddRuleFault::kListMissing;
    }
    if (own_place && rule.list != PointList::kNone) {
        return AddRuleFault::kListIgnored;
    }
    if (rule.filing == AddFiling::kShowcase && !has(kAddCheckSlot)) {
        return AddRuleFault::kShowcaseNoSlot;
    }
    return AddRuleFault::kServable;
}

// Whether AddPoint serves a rule of that fault: the registry's lines assert
// it of their rules (KindLine), so the compiler names the fault it finds.
template <AddRuleFault Fault>
inline constexpr bool kAddRuleServed = Fault == AddRuleFault::kServable;
