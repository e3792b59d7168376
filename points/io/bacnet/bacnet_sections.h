// The BACnet points' own sections in their records: the watched object of
// each analog and multistate kind ("BACnetAi", "BACnetAo", "BACnetMi",
// "BACnetMo"), the multistate property ("MsProp"), each a block of version
// 0, and the seven unframed integers of the digital kinds.
#pragma once

#include <cstdint>

#include "points/kind/point_record.h"

// The BACnet object that a BACnet point watches.
struct BACnetObjRef_t {
    int32_t device_instance = 0;
    int32_t object_type = 0;
    int32_t object_instance = 0;

    bool operator==(const BACnetObjRef_t&) const = default;
};

// The multistate property of the BACnet multistate points ("MsProp").
struct BACnetMsProp_t {
    int32_t value = 0;
    char16_t state_texts[10][25] = {};

    bool operator==(const BACnetMsProp_t&) const = default;
};

// The seven integers of the BACnet digital points; the second, fourth and
// sixth are object types, 0xffff meaning not used.
struct BACnetBinaryProp_t {
    int32_t values[7] = {};

    bool operator==(const BACnetBinaryProp_t&) const = default;
};

inline constexpr LineStep kBACnetObjRefSteps[] = {
    TB_STEP(BACnetObjRef_t, device_instance, kInt32, 0),
    TB_STEP(BACnetObjRef_t, object_type, kInt32, 0),
    TB_STEP(BACnetObjRef_t, object_instance, kInt32, 0),
};
IO_SECTION(kBACnetAi, BACnetObjRef_t, "BACnetAi", kBACnetObjRefSteps);
IO_SECTION(kBACnetAo, BACnetObjRef_t, "BACnetAo", kBACnetObjRefSteps);
IO_SECTION(kBACnetMi, BACnetObjRef_t, "BACnetMi", kBACnetObjRefSteps);
IO_SECTION(kBACnetMo, BACnetObjRef_t, "BACnetMo", kBACnetObjRefSteps);

// An int, then the ten state texts of 25 units.
inline constexpr LineStep kMsPropSteps[] = {
    TB_STEP(BACnetMsProp_t, value, kInt32, 0),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 0, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 1, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 2, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 3, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 4, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 5, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 6, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 7, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 8, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 9, kHex, 25),
};
IO_SECTION(kMsProp, BACnetMsProp_t, "MsProp", kMsPropSteps);

// Seven integer lines and nothing else: no head, name, version or end line,
// so nothing is checked (a missing line shifts the lines after it).
inline constexpr LineStep kBACnetBinaryPropSteps[] = {
    TB_STEP_AT(BACnetBinaryProp_t, values, 0, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 1, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 2, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 3, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 4, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 5, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 6, kInt32, 0),
};
IO_UNFRAMED_SECTION(kBACnetBinaryProp, BACnetBinaryProp_t, kBACnetBinaryPropSteps);
