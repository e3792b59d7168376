/*
 * Holds one constant row for each hot-water point kind, which the shared point code reads instead
 * of branching on the kind. The values are positional, so their order must follow the members of
 * HwsKind_t. The rows only view the address arrays, which therefore have static storage.
 */
#include "managers/hws/points/hws_kind.h"

#include <new>

#include "managers/hws/mdl_hws_group.h"
#include "managers/hws/points/pnt_xr_hws_post_heater.h"
#include "managers/hws/points/pnt_xr_hws_source.h"
#include "managers/hws/points/pnt_xr_hws_tank.h"
#include "points/core/textblock/holder_records.h"

namespace {

// The position is the equipment index: 0 gives 13 and 1 gives 29. Index 2 would fall back to 13
// and be refused by AddHwsPoint as a duplicate while tank 0 is filed.
constexpr uint8_t kTankAddresses[] = {13, 29};
constexpr uint8_t kSourceAddresses[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr uint8_t kPostHeaterAddresses[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

}  // namespace

const HwsKind_t kHwsTankKind{
    kTypeHwsTank,
    "Tank",
    "CPntXrHwsTank",
    0,
    kTankAddresses,
    30,
    16,
    0x80,
    0xD1,
    &CMdlHwsGroup::AttachTank,
    &CMdlHwsGroup::DetachTank,
    [](const PHwsPrp_t& data) { return data.tank_count; },
    []() -> CPntXrHwsAbst* { return new (std::nothrow) CPntXrHwsTank(); },
};

// This kind's 45 status bytes fill kHwsStatusRoom exactly, so a longer block needs a larger room
// first.
const HwsKind_t kHwsSourceKind{
    kTypeHwsSource,
    "Source",
    "CPntXrHwsSource",
    1,
    kSourceAddresses,
    45,
    10,
    0x87,
    0xD0,
    &CMdlHwsGroup::AttachSource,
    &CMdlHwsGroup::DetachSource,
    [](const PHwsPrp_t& data) { return data.source_count; },
    []() -> CPntXrHwsAbst* { return new (std::nothrow) CPntXrHwsSource(); },
};

// The post-heater's status block comes by its own report, not by a frame
// of OnFrame.
const HwsKind_t kHwsPostHeaterKind{
    kTypeHwsPostHeater,
    "PostHeater",
    "CPntXrHwsPostHeater",
    20,
    kPostHeaterAddresses,
    29,
    9,
    -1,
    0xD2,
    &CMdlHwsGroup::AttachPostHeater,
    &CMdlHwsGroup::DetachPostHeater,
    [](const PHwsPrp_t& data) { return data.post_heater_count; },
    []() -> CPntXrHwsAbst* { return new (std::nothrow) CPntXrHwsPostHeater(); },
};
