/*
 * Turns an operation record into its 56 message bytes. The fields up to byte 31 are written one by
 * one, which makes them independent of host byte order; the rest is copied as a block.
 */
#include "points/core/requests/operation_bytes.h"

#include <cstring>

#include "points/core/requests/message_bytes.h"

namespace {

void PutTemp(uint8_t* at, const TempValue_t& value) {
    at[0] = value.integer;
    at[1] = value.tenths;
}

}  // namespace

void PutXrInnerOperation(uint8_t* at, const XrInnerOperation_t& operation) {
    PutMessageInt(at + 0, operation.on_off);
    PutMessageInt(at + 4, operation.mode);
    PutMessageFloat(at + 8, operation.set_point);
    PutMessageInt(at + 12, operation.set_point_step);
    const LimS_t& limits = operation.limits;
    PutMessageInt(at + 16, limits.cooling_limit_on);
    PutMessageInt(at + 20, limits.heating_limit_on);
    PutTemp(at + 24, limits.cooling_upper);
    PutTemp(at + 26, limits.cooling_lower);
    PutTemp(at + 28, limits.heating_upper);
    PutTemp(at + 30, limits.heating_lower);
    // Bytes 32 to 55 are single bytes without padding between them.
    constexpr size_t kFirst = offsetof(XrInnerOperation_t, on_off_given);
    constexpr size_t kItems = sizeof(XrInnerOperation_t) - kFirst;
    // The block copy relies on the struct's own layout, so a field that shifts the start or
    // changes the length stops the build.
    static_assert(kFirst == 32 && kItems == 24);
    std::memcpy(at + 32, reinterpret_cast<const uint8_t*>(&operation) + kFirst, kItems);
}
