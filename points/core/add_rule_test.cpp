// Which add rules AddPoint can serve: each shape it cannot is named by its
// fault (and stops the build on a registry line, see
// cmake/add_rule_check_test.cmake), and every rule of the registry is one
// it can.
#include "points/core/add_rule.h"

#include <gtest/gtest.h>

#include "points/core/loader/point_kinds.h"

namespace {

// FaultOf only asks whether the name is null or empty, so one name serves the rows that are not
// about it.
constexpr const char* kOp = "CPntManager::AddNew";

// The rule is held by value, which lets the whole table be constexpr and serve both the
// static_asserts and the run-time loop.
struct FaultCase {
    const char* what;
    AddRule rule;
    AddRuleFault fault;
};

// FaultOf returns the first fault in its fixed order, so each faulty row has to pass the checks
// made before its own. The defaults row, for example, has a name, a type, no checks and the range
// -1..-1, and so gets as far as the missing list. The row past the last check uses bit 13, just
// above the known bits 0 to 12. The two Vistra checks are bits 6 and 7: 192 & 191 leaves 128, not
// 0, so more than one is set. The empty range relies on kInnerVent being above kInnerVentFanStep.
constexpr FaultCase kFaultCases[] = {
    // The defaults of a rule: filed on a list, with none named.
    {"the defaults", {.op = kOp, .type = kTypeCoreDi}, AddRuleFault::kListMissing},
    {"list then register without a list",
     {.op = kOp,
      .type = kTypeCoreDi,
      .checks = kAddChecksTyped,
      .filing = AddFiling::kListThenRegister},
     AddRuleFault::kListMissing},
    {"no operation name",
     {.op = nullptr, .type = kTypeCoreDi, .list = PointList::kCoreDi},
     AddRuleFault::kNoOp},
    {"an empty operation name",
     {.op = "", .type = kTypeCoreDi, .list = PointList::kCoreDi},
     AddRuleFault::kNoOp},
    {"no type code",
     {.op = kOp, .type = PointType{}, .list = PointList::kCoreDi},
     AddRuleFault::kNoType},
    {"a check past the last",
     {.op = kOp, .type = kTypeCoreDi, .checks = kAddCheckSlot << 1, .list = PointList::kCoreDi},
     AddRuleFault::kUnknownCheck},
    {"both physical checks",
     {.op = kOp,
      .type = kTypeXrOuter,
      .checks = kAddChecksPlaced | kAddCheckPhysical32,
      .list = PointList::kXrOuter},
     AddRuleFault::kShadowedCheck},
    {"both if-addr checks",
     {.op = kOp,
      .type = kTypeRS485,
      .checks = kAddCheckIfAddr | kAddCheckIfAddrUnit,
      .list = PointList::kRS485},
     AddRuleFault::kShadowedCheck},
    {"two Vistra checks",
     NetworkUnitRule(kOp, kInnerIndoor, kInnerIndoor, kAddCheckVistraUnit | kAddCheckVistraOuter),
     AddRuleFault::kShadowedCheck},
    {"the inner check without a range",
     {.op = kOp, .type = kTypeXrUnit, .checks = kAddChecksUnit, .filing = AddFiling::kNetwork},
     AddRuleFault::kInnerRange},
    {"an empty inner range", NetworkUnitRule(kOp, kInnerVent, kInnerVentFanStep),
     AddRuleFault::kInnerRange},
    {"an inner range without the check",
     {.op = kOp,
      .type = kTypeXrUnit,
      .inner_lo = kInnerIndoor,
      .inner_hi = kInnerIndoor,
      .checks = kAddChecksPlaced,
      .filing = AddFiling::kNetwork},
     AddRuleFault::kInnerRange},
    {"the network filing with a list",
     {.op = kOp, .type = kTypeXrDi, .filing = AddFiling::kNetwork, .list = PointList::kCoreDi},
     AddRuleFault::kListIgnored},
    {"the showcase filing with a list",
     {.op = kOp,
      .type = kTypeShowcase,
      .checks = kAddCheckSlot,
      .filing = AddFiling::kShowcase,
      .list = PointList::kCoreDi},
     AddRuleFault::kListIgnored},
    {"the showcase filing without the slot check",
     {.op = kOp, .type = kTypeShowcase, .checks = kAddChecksPlaced, .filing = AddFiling::kShowcase},
     AddRuleFault::kShowcaseNoSlot},
    // Shapes the loader serves.
    {"a list filing with its list",
     {.op = kOp, .type = kTypeCoreDi, .list = PointList::kCoreDi},
     AddRuleFault::kServable},
    {"a network point", NetworkPointRule(kOp, kTypeXrDi), AddRuleFault::kServable},
    {"a network unit of one inner type", NetworkUnitRule(kOp, kInnerArvena, kInnerArvena),
     AddRuleFault::kServable},
};

// Each fault is found at compile time as at run time.
static_assert(FaultOf(kFaultCases[0].rule) == AddRuleFault::kListMissing);
// The index follows the table's length, so a row added at the end is the one checked here and has
// to be servable; new faulty rows go further up.
static_assert(FaultOf(kFaultCases[std::size(kFaultCases) - 1].rule) == AddRuleFault::kServable);

TEST(AddRuleFaults, EachShapeTheLoaderCannotServeIsNamed) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all wrong rows by their
    // text.
    for (const FaultCase& c : kFaultCases) {
        EXPECT_EQ(FaultOf(c.rule), c.fault) << c.what;
    }
}

TEST(AddRuleFaults, EveryRegistryRuleIsServable) {
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        // ASSERT_NE ends the test at a kind without a rule, because the next statement
        // dereferences the pointer.
        ASSERT_NE(kinds[i].add, nullptr) << kinds[i].tag;
        EXPECT_EQ(FaultOf(*kinds[i].add), AddRuleFault::kServable) << kinds[i].tag;
    }
}

}  // namespace
