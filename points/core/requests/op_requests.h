// The operation requests (PntOpReq_t) that points post to the operation
// task: a command's first stage.  The task hands each back to the point it
// names for execution.  Little-endian 32-bit fields; the first is the
// request kind, the second the posting point's 32-bit identifier.  Each
// builder makes its request and posts it to the given task as one message
// of the request's size; the callers take the task from GetOperationTask.
#pragma once

#include <cstdint>

#include "points/core/point_base_records.h"
#include "points/core/requests/task_lookups.h"
#include "points/core/requests/unit_operation.h"

// Request kinds.
inline constexpr int32_t kOpReqOnOffKind = 0;
inline constexpr int32_t kOpReqXrOperationKind = 3;
inline constexpr int32_t kOpReqNLightValueKind = 5;
inline constexpr int32_t kOpReqXrOuterCmdKind = 6;
inline constexpr int32_t kOpReqXrInnerModeKind = 7;
inline constexpr int32_t kOpReqAnalogOutputKind = 8;
inline constexpr int32_t kOpReqXrVentSettingKind = 9;
inline constexpr int32_t kOpReqXrChillerSettingKind = 10;
inline constexpr int32_t kOpReqXrAirhanSettingKind = 11;
inline constexpr int32_t kOpReqXrArvenaSettingKind = 12;
inline constexpr int32_t kOpReqXrArvenaValueCmdKind = 13;

inline constexpr int32_t kOpReqOnOffSize = 36;
inline constexpr int32_t kOpReqMaxSize = 76;
inline constexpr int32_t kXrArvenaSettingSize = 16;
inline constexpr int32_t kXrArvenaValueCmdSize = 24;

// The source of a point's own on/off request.
inline constexpr OpSource_t kPointRequestSource{255, 0, 1};

// The size of a request of the kind; 0 for a kind that is never posted.
int32_t PntOpReqSize(int32_t kind);

// One request in its byte form: zero-filled to its kind's size, with the
// kind at byte 0 and the point at byte 4.  A field that would pass the end
// of the request is not written.
class PntOpReq_t {
public:
    PntOpReq_t(int32_t kind, int32_t point_id);

    void PutInt(int32_t offset, int32_t value);
    void PutFloat(int32_t offset, float value);
    void PutSource(int32_t offset, const OpSource_t& source);
    void PutBytes(int32_t offset, const uint8_t* data, int32_t count);
    void PutOperation(int32_t offset, const XrInnerOperation_t& operation);

    const uint8_t* Bytes() const { return m_Bytes; }
    int32_t Size() const { return m_nSize; }
    // Posts the request to the task as one message of its size.
    void Post(const CPntTask& task) const;

private:
    bool Fits(int32_t offset, int32_t count) const;

    uint8_t m_Bytes[kOpReqMaxSize] = {};
    int32_t m_nSize;
};

// Kind 0 (36 bytes): 8: on/off; 12: the source code; 16: the sequence
// number; 20: 0; 24: the source.
void ReqPointOnOff(int32_t point_id, const OpSource_t& source, const CPntTask& task, int32_t on_off,
                   int32_t code, int32_t sequence);
// The same to the operation task: fatalError when there is none.
void ReqPointOnOff(int32_t point_id, const OpSource_t& source, int32_t on_off, int32_t code,
                   int32_t sequence);

// Kind 3 (76 bytes): 8: the 56-byte operation record; 64: the source.
void ReqXrOperation(const CPntTask& task, int32_t point_id, const XrInnerOperation_t& operation,
                    const OpSource_t& source);

// Kinds 5, 6 and 7 (36 bytes): 8: the value; 12..23: 0; 24: the source
// {0, 0, 1}.
void ReqNLightValue(const CPntTask& task, int32_t point_id, int32_t value);
void ReqXrOuterCmd(const CPntTask& task, int32_t point_id, int32_t value);
void ReqXrInnerMode(const CPntTask& task, int32_t point_id, int32_t value);
// Kind 8 (36 bytes): as kind 5, the value at 8 a 32-bit float.
void ReqAnalogOutput(const CPntTask& task, int32_t point_id, float value);
// Kinds 5 and 8 to the operation task: fatalError when there is none.
void ReqNLightValue(int32_t point_id, int32_t value);
void ReqAnalogOutput(int32_t point_id, float value);

// Kind 9 (24 bytes): 8..23: the four integers of the setting as given.
void ReqXrVentSetting(const CPntTask& task, int32_t point_id, const XrVentSetting_t& setting);
// Kind 10 (12 bytes): 8: the value (a chiller setting's four bytes as one
// little-endian integer).
void ReqXrChillerSetting(const CPntTask& task, int32_t point_id, int32_t value);
// Kind 11 (16 bytes): 8 and 12: the two integers as given (set flag and set
// point in tenths).
void ReqXrAirhanSetting(const CPntTask& task, int32_t point_id, int32_t first, int32_t second);
// Kind 12 (24 bytes): 8: the 16-byte setting request of a desiccant unit.
void ReqXrArvenaSetting(const CPntTask& task, int32_t point_id,
                        const uint8_t (&setting)[kXrArvenaSettingSize]);
// Kind 13 (32 bytes): 8: the 24-byte value command of a desiccant unit.
void ReqXrArvenaValueCmd(const CPntTask& task, int32_t point_id,
                         const uint8_t (&command)[kXrArvenaValueCmdSize]);
