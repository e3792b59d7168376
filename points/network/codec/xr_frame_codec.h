// Encoders of the requested values into a unit command frame: on/off in
// byte 6, the mode in bytes 7 and 8, the set point in bytes 11 and 12.  Each
// sets the frame's "given" bit of its value and ORs its bits into the
// zero-filled frame.  A frame too short for the bytes is left as it is.
#pragma once

#include <cstdint>
#include <span>

// Byte 6 bit 1 (on/off given) and, when on is 1, bit 0.
void EncodeXrOnOff(std::span<uint8_t> frame, int32_t on);
// Byte 7 bit 4 (mode given), the mode code in byte 7 bits 0-2 and the side
// bits of byte 8; a mode without a code leaves only bit 4.
void EncodeXrMode(std::span<uint8_t> frame, int32_t mode);
// Byte 12 bit 7 (set point given); the magnitude rounded to the step and
// held at 127.9 as whole degrees in byte 11 and tenths in byte 12 bits 0-3;
// byte 12 bit 6 for a negative value.
void EncodeXrSetPoint(std::span<uint8_t> frame, float value, float step);
