// The proxy messages that the main unit sends to the sub unit that serves a
// point: a 32-byte head, then the payload of the longer messages.
// Little-endian 32-bit fields.  The builders below are commands: each looks
// up the proxy request task first (fatalError when there is none), then
// hands its message to the framework's proxy task for the unit.
#pragma once

#include <cstdint>
#include <span>

#include "points/core/requests/unit_operation.h"

inline constexpr int32_t kProxyHeaderSize = 32;

// Message numbers.
inline constexpr int32_t kProxyMsgOnOff = 101;
inline constexpr int32_t kProxyMsgXrOperation = 104;
inline constexpr int32_t kProxyMsgAnalogValue = 107;
inline constexpr int32_t kProxyMsgXrAirhanSetting = 111;
inline constexpr int32_t kProxyMsgXrChillerSetting = 112;
inline constexpr int32_t kProxyMsgXrVentSetting = 114;
inline constexpr int32_t kProxyMsgPortComm = 12004;
inline constexpr int32_t kProxyMsgXrOuterValue = 12007;
inline constexpr int32_t kProxyMsgXrOuterData = 12008;

inline constexpr int32_t kXrOuterRecordSize = 24;

// The head of every proxy message: 0: total size of the message; 4: message
// number; 8: value (as a rule the point identifier); 12: time of making,
// seconds since 1970; 16..31: request data.
struct ProxyMsgHeader_t {
    int32_t size = kProxyHeaderSize;
    int32_t number = 0;
    int32_t value = 0;
    int32_t time = 0;
    int32_t data[4] = {};
};

// Size 32, number 0, value 0, the current time, request data 0.
void InitProxyMsgHeader(ProxyMsgHeader_t& header);

// Hands the message to the framework's proxy task for the unit: the head,
// then as much of the payload as the size field counts.  A null message, or
// one whose size field is below 32 or counts more bytes than the head and
// payload hold, is dropped without a report.  The caller has looked the
// proxy request task up first.
void PostProxyRequest(int32_t unit, const ProxyMsgHeader_t* message,
                      std::span<const uint8_t> payload = {});

// A 32-byte message of the number, a kind's own among them: 8: the point;
// 16: data0.
void PostProxyPointValue(int32_t unit, int32_t number, int32_t point_id, int32_t data0);
// 101 (32 bytes): 8: the point; 16: 1 when on is 1, else 0.
void PostProxyOnOff(int32_t unit, int32_t point_id, int32_t on);
// 104 (88 bytes): 32: the 56-byte operation record.
void PostProxyXrOperation(int32_t unit, int32_t point_id, const XrInnerOperation_t& operation);
// 107 (32 bytes): 16: the value as a 32-bit float.
void PostProxyAnalogValue(int32_t unit, int32_t point_id, float value);
// 111 (40 bytes): 32: the air-handling setting, its set flag then its set
// point in tenths.
void PostProxyXrAirhanSetting(int32_t unit, int32_t point_id, int32_t set_flag, int32_t set_point);
// 112 (36 bytes): 32: the chiller setting's four bytes, given as one
// little-endian integer.
void PostProxyXrChillerSetting(int32_t unit, int32_t point_id, int32_t setting);
// 114 (48 bytes): 32: the ventilation setting's four integers.
void PostProxyXrVentSetting(int32_t unit, int32_t point_id, const XrVentSetting_t& setting);
// 12004 (32 bytes): value 0; 16: the unit; 20: the port number; 24: 1 when
// on is 0 (communication off), else 0.
void PostProxyPortComm(int32_t unit, int32_t port_no, int32_t on);
// 12007 (32 bytes): 20: the value.
void PostProxyXrOuterValue(int32_t unit, int32_t point_id, int32_t value);
// 12008 (56 bytes): 32: the 24-byte outdoor unit record.
void PostProxyXrOuterData(int32_t unit, int32_t point_id,
                          const uint8_t (&record)[kXrOuterRecordSize]);
