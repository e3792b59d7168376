// The bus frames that the indoor-type units share beyond the unit command
// frame: the 8-byte airflow frame with its fan codes, and the 10-byte frame
// 0x50.
//
// Airflow frame (special frame 0x41, 8 bytes): byte 6 0x16; byte 7 bits 0-2
// the airflow direction, bit 3 direction given, bits 4-6 the fan code, bit
// 7 fan given.
// Frame 0x50: 0xBD, own address, unit address, 0x14, 0x05, 0x50, 0x91, 0x00,
// 0xFF, 0x00.
#pragma once

#include <cstdint>
#include <span>

class CMiraPoint;

inline constexpr int32_t kXrAirflowFrameSize = 8;
inline constexpr int32_t kXrFrame50Size = 10;

// The parts of an airflow command.
struct XrAirflow_t {
    bool direction_given = false;
    uint8_t direction = 0;
    bool fan_given = false;
    uint8_t fan_code = 0;
};

// 1 when built (see BuildXrFrameHeader).
int32_t BuildXrAirflowFrame(std::span<uint8_t, kXrAirflowFrameSize> frame, CMiraPoint& point,
                            const XrAirflow_t& airflow);
// The frame as sent: byte 6 already 0x91.  1 when built.
int32_t BuildXrFrame50(std::span<uint8_t, kXrFrame50Size> frame, CMiraPoint& point);

// The fan code of fan step f on a unit of fan-step capability c (the
// execute stage of a unit that drives its own port); the step of a
// two-step unit is rewritten from 1 to 2:
//   c 2 and 102: 0 gives 1, 1 gives 3, 2 gives 5; c 1 and 101: 0 gives 1,
//   1 and 2 give 5; 100 gives 0 when c is above 100, else 1; any other f 1;
//   any other c 4.
uint8_t XrLocalFanCode(int32_t capability, uint8_t& fan_step);
// The fan code on the sub unit's side, without the capability: 1 gives 3,
// 2 gives 5, 100 gives 0, any other 1.
uint8_t XrRemoteFanCode(uint8_t fan_step);
