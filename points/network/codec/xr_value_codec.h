// The value encodings of the network units: temperatures in whole degrees
// and tenths, 17-bit values in 256ths, the set-point step of the 22-byte
// status report, and the rounding of a value to that step.  All in single
// precision.
#pragma once

#include <cstdint>
#include <span>

#include "points/network/base/pnt_xr_abst.h"

// b0 + 0.1 x (b1 bits 0-3), negated when b1 bit 6 is set (bit 7 is not
// looked at): 0x19 0x85 is 25.5, 0x03 0xC0 is -3.0.
float DecodeXrTemp(uint8_t b0, uint8_t b1);

// A value in 256ths: invalid (out 0.0, result 0) when b0 bit 7 is set; else
// ((b0 bit 0) << 16 | b1 << 8 | b2) / 256, negated when b0 bit 6 is set
// (result 1).
int32_t DecodeXrValue256(std::span<const uint8_t, 3> bytes, float& out);
// The same value in tenths, rounded half away from zero (out 0, result 0
// when invalid).
int32_t DecodeXrValue256x10(std::span<const uint8_t, 3> bytes, int32_t& out);

// The unit's set-point step: byte 7 of the 22-byte report in tenths.
float GetXrSetPointStep(XrStatus22 status);

// The value rounded half away from zero to a multiple of the step.  A step
// that is not a positive finite number counts as 1.0.
float RoundToStep(float value, float step);
