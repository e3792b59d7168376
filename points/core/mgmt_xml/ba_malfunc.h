// The malfunction reports of the building-automation link: each report is
// one XML message built in a buffer of its own and handed to the
// building-automation network task (CBANetTask::ReqSendErr).  A report is
// sent first with send-type 1 and again, on the task's request, with
// send-type 2 and its first occurrence time.
#pragma once

#include <cstdint>

#include "points/core/pcom.h"

class CNcXmlBuf;

// Report kinds: each equals its bit of the ba-malfunc setting.
inline constexpr int32_t kBaMalfuncNone = 0;
inline constexpr int32_t kBaMalfuncCom = 1;
inline constexpr int32_t kBaMalfuncEquipment = 2;
inline constexpr int32_t kBaMalfuncOverRunning = 16;
inline constexpr int32_t kBaMalfuncIllegalOn = 32;
inline constexpr int32_t kBaMalfuncIllegalOff = 64;
inline constexpr int32_t kBaMalfuncOnFailure = 128;
inline constexpr int32_t kBaMalfuncOffFailure = 256;

// A watched status bit with the report it raises.
struct BaStatusMalfunc_t {
    int32_t status_bit;
    int32_t kind;
    int32_t on_off_type;  // "type" of ba-on-off-malfunc; 0 for over-running
};

// The report kind of a status bit (4, 8, 16, 32, 64); 0 for any other value.
int32_t MalfuncKindOfStatusBit(int32_t status_bit);
// The status bit and "type" behind a report kind; null for the kinds that
// no status bit raises.
const BaStatusMalfunc_t* FindStatusMalfunc(int32_t kind);

// "malfunc-common-data": occur-dt, mgmtpt-id and send-type (1 first, 2 resend).
void WriteMalfuncCommonData(CNcXmlBuf* buffer, int32_t time, int32_t point_id, int32_t resend);
// "malfunc-cd", the two-character text of the error code, for points of
// type 9 only; nothing for any other type.
void WriteXrMalfuncCode(int32_t code, CNcXmlBuf* buffer, int32_t type);

// Each builds its message and hands it to the task; each returns 0.
int32_t SendBaComMalfunc(int32_t point_id, int32_t time, int32_t resend);
int32_t SendBaEquipmentMalfunc(int32_t point_id, int32_t time, int32_t resend, int32_t code,
                               int32_t type);
int32_t SendBaOnOffMalfunc(int32_t point_id, int32_t time, int32_t resend, int32_t on_off_type,
                           const Wat_t& watch);
int32_t SendBaOverRunningMalfunc(int32_t point_id, int32_t time, int32_t resend,
                                 const Lim_t& limits);
int32_t SendBaBufferOverflowMalfunc(int32_t mira_no, int32_t port_no);
