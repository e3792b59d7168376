// Records of the sections nested in the blocks that are not points: ports,
// sequencer and Modbus ports, groups, areas and hot-water-supply groups.
#pragma once

#include <cstdint>

// Identity of a network port ("Port").
struct XrPortIdent_t {
    int32_t unit = 0;      // mira-no of the owning unit
    int32_t port_no = 0;   // 0..7
    int32_t spare = 0;     // kept, never interpreted
    int32_t comm_off = 0;  // 1: communication off

    bool operator==(const XrPortIdent_t&) const = default;
};

// The three values of a Modbus port ("ModbusPort").
struct ModbusPortRec_t {
    int32_t unit = 0;
    int32_t port_no = 0;  // 0..29
    int32_t value3 = 0;

    bool operator==(const ModbusPortRec_t&) const = default;
};

// The record of a sequencer port ("SeqPort").
struct SeqPortRec_t {
    int32_t value1 = 0;
    int32_t port_no = 0;  // 0..19
    char name[16] = {};   // not terminated when all 16 are used
    uint16_t value = 0;

    bool operator==(const SeqPortRec_t&) const = default;
};

// The group common record ("GCom").
struct GCom_t {
    int32_t values[5] = {};
    char16_t name[32] = {};
    char16_t short_name[8] = {};

    bool operator==(const GCom_t&) const = default;
};

// The area common record ("ACom").
struct ACom_t {
    int32_t area_id = 0;
    int32_t common_value = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    char16_t name[32] = {};
    char16_t text[50] = {};

    bool operator==(const ACom_t&) const = default;
};

// The property of a hot-water-supply group ("PHwsPrp").
struct PHwsPrp_t {
    char16_t name[32] = {};
    char16_t text[50] = {};
    int32_t group_no = 0;  // 0..7
    int32_t group_id = 0;
    int32_t value3 = 0;
    int32_t tank_count = 0;
    int32_t source_count = 0;
    int32_t post_heater_count = 0;
    uint8_t flag = 0;  // 0 or 1

    bool operator==(const PHwsPrp_t&) const = default;
};
