// Decoders of what the indoor-type units report, shared by every
// indoor-type kind: the fan step of the 18-byte status by the unit's
// fan-step capability, the capability that a capability reply or a
// 22-byte status report gives, the side a unit runs on and the summary
// mode of a polled block, and the unit's set-point range.
//
// A fan-step capability is 0 (none), 1 (two steps) or 2 (three steps),
// plus 100 when the unit also has an automatic step (101, 102).  A fan
// step is 0, 1, 2, 100 (automatic) or 255 (unknown).
#pragma once

#include <cstdint>
#include <span>

#include "foundation/time/temp_value.h"
#include "points/network/base/pnt_xr_abst.h"

inline constexpr uint8_t kXrFanStepAuto = 100;
inline constexpr uint8_t kXrFanStepUnknown = 255;
inline constexpr int32_t kXrFanCapAutoStep = 100;

// The fan step of fan code c (18-byte status byte 16 bits 4-6) by the
// capability: 2: c <= 2 gives 0, 3 or 4 gives 1, else 2; 1: c <= 2 gives
// 0, else 2; 102: 0 gives 100, 1 or 2 gives 0, 3 or 4 gives 1, else 2;
// 101: 0 gives 100, 1 or 2 gives 0, else 2; any other capability 255.
uint8_t DecodeXrFanStep(int32_t capability, int32_t code);

// The capability of a capability reply's byte 6: when bit 7 is set and
// n = bits 4-6 is above 1, 1 for n = 2 and else 2, plus 100 when the
// 22-byte report's byte 6 bit 3 is set; otherwise 0.
int32_t DecodeXrCapsReplyFanCap(uint8_t reply_byte6, uint8_t status22_byte6);

// The capability after a 22-byte report whose byte 6 bit 3 (the automatic
// step) is `automatic`: it gains or loses its 100; 0 stays 0.
int32_t ApplyXrAutoFanStep(int32_t capability, bool automatic);

// The side a unit runs on by its polled block, whatever block it is: mode
// code c of byte 7 bits 0-3: 1 gives 2 (heating), 2 gives 1 (cooling), 6
// decides by byte 8 bits 0-3 in the same way (else 0); any other code 0.
int32_t DecodeXrHeatCoolState(XrPollBlock block);

// The mode of a unit's summary: 1 for mode code 0 of byte 7, 32 for code
// 4, else by byte 8 bits 0-3: 1 gives 2, 2 gives 4, any other 4096.
int32_t DecodeXrSummaryMode(XrPollBlock block);

// The unit's set-point range from the 22-byte report, bytes 8 to 11
// (cooling upper, cooling lower, heating upper, heating lower), each bit 7
// a sign and bits 0-6 whole degrees.
void DecodeXrSetPointRange(XrStatus22 status, std::span<TempValue_t, 4> range);
// The range without a report: 127, -127, 127, -127.
void DefaultXrSetPointRange(std::span<TempValue_t, 4> range);
