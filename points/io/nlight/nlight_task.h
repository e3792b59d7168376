// The lighting task's two messages (16 bytes each, little-endian): a point
// registers its address, and a switch request turns a registered address
// on or off.  The lighting task keeps the addresses it has registered; this
// system keeps them here, as the add-point requests it posted, so that a
// switch request goes only to an address the task knows.
#pragma once

#include <cstdint>

class CNLightTask {
public:
    // Whether the lighting task exists.
    static bool Exists();
    // {3, address, dimmable, the point's identifier} when the address is
    // 1..399 (a dimmable point 257..272); false when the request is refused
    // for its address.  Without the task nothing is posted and the request
    // is not refused.
    static bool ReqAddPoint(int32_t address, int32_t dimmable, int32_t point_id);
    // {5, address, on/off, the value in the low byte of the last int (the
    // upper bytes 0)} for an on/off other than 2, when the address is 1..399
    // and registered.
    static void ReqSwitch(int32_t address, int32_t on_off, int32_t value);

    // Forgets the registered addresses (a new model).
    static void ResetAddresses();
};
