// Where a linked computed analog point (subtype 32768) takes its value: a
// status value of a unit of the air-conditioner network, named by the
// point's source name and scaled by a fixed table.  The network driver's
// status object and device store are not part of this system; the point
// reads them through one replaceable seam (null: no network driver, so
// nothing is looked up).
#pragma once

#include <cstdint>
#include <vector>

// What the evaluation reads of one unit of the device store, copied under
// the unit's lock.
struct PseudoAiSourceUnit_t {
    int32_t device_type = 0;
    int32_t address = 0;
    int32_t device_kind = 0;
    int16_t main_status[8] = {};
    int16_t sub_status1[8] = {};
    int16_t sub_status2[8] = {};
    bool has_sub_status2 = false;
    uint32_t data_flags = 0;  // bit 7 set: the unit's data is not valid
};

class CPseudoAiNetwork {
public:
    virtual ~CPseudoAiNetwork() = default;
    // The network status object's state; while it is 1 or 2 nothing is
    // looked up.
    virtual int32_t GetStatus() = 0;
    // The device list of the unit for the port, in store order.
    virtual std::vector<PseudoAiSourceUnit_t> GetDevices(int32_t unit, int32_t port) = 0;
};

// Null: no network driver.
void SetPseudoAiNetwork(CPseudoAiNetwork* network);
CPseudoAiNetwork* PseudoAiNetwork();

// The source name, compared over at most 16 characters with the table's
// names in order, gives an array, an element and a scale; out = element x
// scale.  No value (a name in no row, or a second sub-status row on a unit
// without one): false and out unchanged.  Else true when the unit's data
// is valid, false when not (out is written all the same).
bool LookupPseudoAiSource(const PseudoAiSourceUnit_t& unit, const char* source_name, float& out);

// The first unit of the list with a source device type (22, 26, 32, 33,
// 34, 38, 39 or 41) whose address equals the byte of concent-addr; null
// when none.
const PseudoAiSourceUnit_t* FindPseudoAiSourceUnit(const std::vector<PseudoAiSourceUnit_t>& units,
                                                   int32_t concent_addr);
