// The bus frames that network points send: every frame begins with the same
// six-byte header, built here once for all of them.
//
//   byte 0  start mark 0xA5 (0xBD for the indoor unit's 0x50 frame)
//   byte 1  source: this unit's own address on the point's port
//   byte 2  destination: the low byte of the point's concent-addr (0xFF: all)
//   byte 3  0x14
//   byte 4  number of bytes after byte 4 (length - 5) unless the frame's
//           table entry gives another value
//   byte 5  command code
//   6 on    command data, zero unless set
//
// Frames are built in a zero-filled buffer of their full length, at most 52
// bytes.
#pragma once

#include <cstdint>
#include <span>

#include "points/network/port/xr_port_driver.h"

class CMiraPoint;

inline constexpr uint8_t kXrStartMark = 0xA5;
inline constexpr uint8_t kXrStartMarkBd = 0xBD;
inline constexpr uint8_t kXrHeaderByte3 = 0x14;
inline constexpr int32_t kXrHeaderSize = 6;
inline constexpr uint8_t kXrAllUnits = 0xFF;

// The frames of the system by command code: their length and byte 4.
struct XrFrameKind {
    uint8_t command;
    int32_t length;  // 0: any length (byte 4 is then length - 5)
    uint8_t byte4;
};

inline constexpr XrFrameKind kXrUnitCommand{0x40, 27, 0x16};    // indoor-type units, digital in/out
inline constexpr XrFrameKind kXrSpecial{0x41, 0, 0};            // indoor unit, ventilator
inline constexpr XrFrameKind kXrVentCommand{0x44, 22, 0x11};    // ventilator
inline constexpr XrFrameKind kXrHwsGroupState{0x44, 29, 0x18};  // hot-water tank
inline constexpr XrFrameKind kXrArvenaCommand{0x45, 10, 0x05};  // desiccant ventilator
inline constexpr XrFrameKind kXrAirhanCommand{0x4A, 18, 0x0D};  // air-handling unit
inline constexpr XrFrameKind kXrChillerCommand{0x4E, 14, 0x09};  // chiller
inline constexpr XrFrameKind kXrIndoorBd{0x50, 10, 0x05};    // indoor unit: mark 0xBD, byte 6 0x91
inline constexpr XrFrameKind kXrDefrost{0x83, 11, 0x0B};     // defrost point
inline constexpr XrFrameKind kXrHwsTank25{0xCF, 25, 0x14};   // hot-water tank
inline constexpr XrFrameKind kXrHwsTank40{0xCF, 40, 0x23};   // hot-water tank
inline constexpr XrFrameKind kXrAnalogOut{0xF5, 11, 0x16};   // network analog output
inline constexpr XrFrameKind kXrArvenaQuery{0xF7, 9, 0x04};  // desiccant ventilator

// Clears the frame and writes the header for the point: byte 1 from its
// port number, byte 2 from its concent-addr.  A frame of any length keeps
// length - 5 in byte 4; a kind of fixed length takes its own byte 4.  1 when
// written; 0 (nothing written) when the frame is shorter than the header,
// longer than 52 bytes or not of the kind's length.
int32_t BuildXrFrameHeader(std::span<uint8_t> frame, CMiraPoint& point, const XrFrameKind& kind,
                           uint8_t start_mark = kXrStartMark);

// The unit command frame 0x40 (27 bytes) of the point.
inline constexpr int32_t kXrUnitFrameSize = 27;
void BuildXrUnitFrame(std::span<uint8_t, kXrUnitFrameSize> frame, CMiraPoint& point);
// A special frame 0x41 of the frame's length, under the point's lock; 1
// when built (see BuildXrFrameHeader).
int32_t BuildXrSpecialFrame(std::span<uint8_t> frame, CMiraPoint& point);

// Sends a frame of the point to the driver of its port: SendXrFrame's
// result.  The process ends through fatalError when the port has no driver.
int32_t SendXrPointFrame(CMiraPoint& point, std::span<const uint8_t> frame);
