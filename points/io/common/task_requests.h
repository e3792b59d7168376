// The messages that points post to the controller's tasks: the operation
// request of an on/off command (kind 0) and the proxy messages to a sub
// unit.  Little-endian, 32-bit fields.  Where a message carries the point
// it carries the point's 32-bit identifier; the task finds the point by it.
#pragma once

#include <cstdint>

#include "points/core/point_base_records.h"

// ---- Operation requests ----

inline constexpr int32_t kOpReqOnOffKind = 0;
inline constexpr int32_t kOpReqOnOffSize = 36;

// The source of a point's own on/off request.
inline constexpr OpSource_t kPointRequestSource{255, 0, 1};

// Kind 0 to the operation task: 0: 0; 4: the point; 8: on/off; 12: the
// source code; 16: the sequence number; 20: 0; 24: the source {kind byte,
// 3 bytes 0, id, flag byte, 3 bytes 0}.  A command: the process ends
// through fatalError when there is no operation task.
void ReqPointOnOff(int32_t point_id, const OpSource_t& source, int32_t on_off, int32_t code,
                   int32_t sequence);

// Kinds 5 (a lighting point's dimming value, an int) and 8 (an analog
// output's value, a 32-bit float) to the operation task, 36 bytes: 0: the
// kind; 4: the point; 8: the value; 12..23: 0; 24: the default source
// {0, 0, 1}.  Commands: fatalError when there is no operation task.
inline constexpr int32_t kOpReqNLightValueKind = 5;
inline constexpr int32_t kOpReqAnalogOutputKind = 8;
void ReqNLightValue(int32_t point_id, int32_t value);
void ReqAnalogOutput(int32_t point_id, float value);

// ---- Proxy messages ----

inline constexpr int32_t kProxyHeaderSize = 32;
inline constexpr int32_t kProxyMsgOnOff = 101;
inline constexpr int32_t kProxyMsgAnalogValue = 107;

// The head of every proxy message: 0: total size; 4: message number; 8:
// value (as a rule the point identifier); 12: time of making; 16..31:
// request data.
struct ProxyMsgHeader_t {
    int32_t size = kProxyHeaderSize;
    int32_t number = 0;
    int32_t value = 0;
    int32_t time = 0;
    int32_t data[4] = {};
};

// Size 32, number 0, value 0, the current time, request data 0.
void InitProxyMsgHeader(ProxyMsgHeader_t& header);

// Hands a 32-byte message to the proxy request task for the unit; a null
// message or one whose size field is below 32 is dropped without a report.
// The caller has looked the task up first (RequireTask).
void PostProxyRequest(int32_t unit, const ProxyMsgHeader_t* message);

// Message 101 to the unit: the point and at byte 16 1 for on (on is 1),
// else 0.  A command: fatalError when there is no proxy request task.
void PostProxyOnOff(int32_t unit, int32_t point_id, int32_t on);

// Message 107 to the unit: the point and at byte 16 the value as a 32-bit
// float.  A command: fatalError when there is no proxy request task.
void PostProxyAnalogValue(int32_t unit, int32_t point_id, float value);

// A command's message of the number to the unit: the point as the value and
// `data0` at byte 16.  fatalError when there is no proxy request task.
void PostProxyPointValue(int32_t unit, int32_t number, int32_t point_id, int32_t data0);
