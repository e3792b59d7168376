// The codes of a ventilator on the wire: the ventilation mode in the unit
// command frame and the polled status, the ventilation amount in the amount
// frames and the 18-byte status, and the fan step of the variant unit.
//
// Frames (header bytes 0 to 5 as every network frame):
//   - unit command frame (27 bytes, 0x40): byte 8 bits 4-5 the mode;
//   - short amount frame (8 bytes, 0x41): byte 7 the amount code;
//   - long amount frame (10 bytes, 0x41): byte 7 as the short one, byte 8
//     0x02, or 0x03 for the fresh-up amounts 8, 16 and 32;
//   - fan-step frame (22 bytes, 0x44): byte 16 low nibble the fan code.
#pragma once

#include <cstdint>
#include <span>

class CMiraPoint;

inline constexpr int32_t kXrVentShortAmountSize = 8;
inline constexpr int32_t kXrVentLongAmountSize = 10;
inline constexpr int32_t kXrVentFanStepSize = 22;
// The amount capability bit that selects the long amount frame and the
// fresh-up flag of the 18-byte status.
inline constexpr int32_t kXrVentLongAmountCap = 0x10;

// Mode 1 gives 0x10, 2 gives 0x20, 4 gives 0x30, any other 0.
uint8_t XrVentModeCode(int32_t mode);
// Bits 4-5 of the polled block's byte 8: 0x10 gives 1, 0x20 gives 2, 0x30
// gives 4, 0 gives 4096.
int32_t DecodeXrVentMode(uint8_t byte8);

// Amount 1 or 8 gives 0x80, 2 or 16 gives 0x90, 4 or 32 gives 0xF0, any
// other 0x80.
uint8_t XrVentAmountCode(int32_t amount);
// The long frame's byte 8: 0x03 for the fresh-up amounts 8, 16 and 32, else
// 0x02.
uint8_t XrVentAmountKind(int32_t amount);
// The amount of code c (18-byte status byte 16 bits 4-6): 0 gives 1, 1 to 3
// give 2, 4 to 7 give 4; each times 8 with the fresh-up flag.
int32_t DecodeXrVentAmount(int32_t code, bool fresh_up);

// Fan step 0 gives code 1, 2 gives 8, any other 4.
uint8_t XrVentFanStepCode(uint8_t fan_step);
// The fan step of code c (the same bits as the amount): 0 to 2 give 0, 3
// or 4 give 1, 5 to 7 give 2.
uint8_t DecodeXrVentFanStep(int32_t code);

// The frames for the point; 1 when built.
int32_t BuildXrVentAmountFrame(std::span<uint8_t> frame, CMiraPoint& point, int32_t amount);
int32_t BuildXrVentFanStepFrame(std::span<uint8_t, kXrVentFanStepSize> frame, CMiraPoint& point,
                                uint8_t fan_step);
