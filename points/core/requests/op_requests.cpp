/*
 * Builds each operation request in a fixed zeroed buffer and posts it to a task as one message. A
 * table gives every kind its size; the constructor takes the size from it and writes the kind and
 * the point, and each later write is checked against that size. The request functions then place
 * their fields, from byte 8 on, and post last. The overloads without a task parameter look up the
 * operation task and pass it to the ones that have it.
 */
#include "points/core/requests/op_requests.h"

#include <cstring>

#include "points/core/requests/message_bytes.h"
#include "points/core/requests/operation_bytes.h"

namespace {

struct OpReqKind {
    int32_t kind;
    int32_t size;
};

// A size here may not exceed kOpReqMaxSize: the writes are checked against this size, not against
// the buffer. Where a source is carried it ends the request, as in 24 + 12 = 36 and 8 + 56 + 12 =
// 76.
constexpr OpReqKind kOpReqKinds[] = {
    {kOpReqOnOffKind, kOpReqOnOffSize},
    {kOpReqXrOperationKind, 76},
    {kOpReqNLightValueKind, 36},
    {kOpReqXrOuterCmdKind, 36},
    {kOpReqXrInnerModeKind, 36},
    {kOpReqAnalogOutputKind, 36},
    {kOpReqXrVentSettingKind, 24},
    {kOpReqXrChillerSettingKind, 12},
    {kOpReqXrAirhanSettingKind, 16},
    {kOpReqXrArvenaSettingKind, 8 + kXrArvenaSettingSize},
    {kOpReqXrArvenaValueCmdKind, 8 + kXrArvenaValueCmdSize},
};

// The source of the value requests: the default {0, 0, 1}.
constexpr int32_t kValueSourceOffset = 24;

// Serves the kinds with an integer value. Of the default source only the flag is nonzero, so past
// the value just byte 32 is set, to 1.
void PostValueRequest(const CPntTask& task, int32_t kind, int32_t point_id, int32_t value) {
    PntOpReq_t request(kind, point_id);
    request.PutInt(8, value);
    request.PutSource(kValueSourceOffset, OpSource_t{});
    request.Post(task);
}

}  // namespace

int32_t PntOpReqSize(int32_t kind) {
    for (const OpReqKind& entry : kOpReqKinds) {
        if (entry.kind == kind) {
            return entry.size;
        }
    }
    return 0;
}

// The size is set before the body runs, because PutInt checks against it. An unknown kind has size
// 0, so even these two fields are refused.
PntOpReq_t::PntOpReq_t(int32_t kind, int32_t point_id) : m_nSize(PntOpReqSize(kind)) {
    PutInt(0, kind);
    PutInt(4, point_id);
}

// Subtracting avoids the overflow that offset + count could have, and testing count first keeps
// the difference from going negative. In a 12-byte request an int fits at 8 (8 <= 12 - 4) but not
// at 9.
bool PntOpReq_t::Fits(int32_t offset, int32_t count) const {
    return offset >= 0 && count >= 0 && count <= m_nSize && offset <= m_nSize - count;
}

void PntOpReq_t::PutInt(int32_t offset, int32_t value) {
    if (Fits(offset, 4)) {
        PutMessageInt(m_Bytes + offset, value);
    }
}

void PntOpReq_t::PutFloat(int32_t offset, float value) {
    if (Fits(offset, 4)) {
        PutMessageFloat(m_Bytes + offset, value);
    }
}

void PntOpReq_t::PutSource(int32_t offset, const OpSource_t& source) {
    if (Fits(offset, kOpSourceSize)) {
        PutOpSource(m_Bytes + offset, source);
    }
}

// The copy is all or nothing: null data or a count that passes the end leaves the bytes as they
// were.
void PntOpReq_t::PutBytes(int32_t offset, const uint8_t* data, int32_t count) {
    if (data != nullptr && Fits(offset, count)) {
        std::memcpy(m_Bytes + offset, data, static_cast<size_t>(count));
    }
}

void PntOpReq_t::PutOperation(int32_t offset, const XrInnerOperation_t& operation) {
    if (Fits(offset, kXrInnerOperationSize)) {
        PutXrInnerOperation(m_Bytes + offset, operation);
    }
}

void PntOpReq_t::Post(const CPntTask& task) const {
    task.postMsg(m_nSize, m_Bytes);
}

void ReqPointOnOff(int32_t point_id, const OpSource_t& source, const CPntTask& task, int32_t on_off,
                   int32_t code, int32_t sequence) {
    PntOpReq_t request(kOpReqOnOffKind, point_id);
    request.PutInt(8, on_off);
    request.PutInt(12, code);
    request.PutInt(16, sequence);
    request.PutSource(24, source);
    request.Post(task);
}

// The task is looked up while the arguments are evaluated, so without one the process ends before
// a request is built.
void ReqPointOnOff(int32_t point_id, const OpSource_t& source, int32_t on_off, int32_t code,
                   int32_t sequence) {
    ReqPointOnOff(point_id, source, GetOperationTask(), on_off, code, sequence);
}

void ReqXrOperation(const CPntTask& task, int32_t point_id, const XrInnerOperation_t& operation,
                    const OpSource_t& source) {
    PntOpReq_t request(kOpReqXrOperationKind, point_id);
    request.PutOperation(8, operation);
    // The record ends at 8 + 56 = 64 and the 12-byte source fills the request exactly to 76.
    request.PutSource(8 + kXrInnerOperationSize, source);
    request.Post(task);
}

void ReqNLightValue(const CPntTask& task, int32_t point_id, int32_t value) {
    PostValueRequest(task, kOpReqNLightValueKind, point_id, value);
}

void ReqXrOuterCmd(const CPntTask& task, int32_t point_id, int32_t value) {
    PostValueRequest(task, kOpReqXrOuterCmdKind, point_id, value);
}

void ReqXrInnerMode(const CPntTask& task, int32_t point_id, int32_t value) {
    PostValueRequest(task, kOpReqXrInnerModeKind, point_id, value);
}

// Does not go through PostValueRequest, whose integer parameter would cut -2.5 to -2. PutFloat
// keeps the bit pattern, here 0xC0200000.
void ReqAnalogOutput(const CPntTask& task, int32_t point_id, float value) {
    PntOpReq_t request(kOpReqAnalogOutputKind, point_id);
    request.PutFloat(8, value);
    request.PutSource(kValueSourceOffset, OpSource_t{});
    request.Post(task);
}

void ReqNLightValue(int32_t point_id, int32_t value) {
    ReqNLightValue(GetOperationTask(), point_id, value);
}

void ReqAnalogOutput(int32_t point_id, float value) {
    ReqAnalogOutput(GetOperationTask(), point_id, value);
}

// Kinds 9 to 13 carry no source: their sizes end with the last setting field, here 20 + 4 = 24.
void ReqXrVentSetting(const CPntTask& task, int32_t point_id, const XrVentSetting_t& setting) {
    PntOpReq_t request(kOpReqXrVentSettingKind, point_id);
    request.PutInt(8, setting.mode_set);
    request.PutInt(12, setting.mode);
    request.PutInt(16, setting.amount_set);
    request.PutInt(20, setting.amount);
    request.Post(task);
}

void ReqXrChillerSetting(const CPntTask& task, int32_t point_id, int32_t value) {
    PntOpReq_t request(kOpReqXrChillerSettingKind, point_id);
    request.PutInt(8, value);
    request.Post(task);
}

void ReqXrAirhanSetting(const CPntTask& task, int32_t point_id, int32_t first, int32_t second) {
    PntOpReq_t request(kOpReqXrAirhanSettingKind, point_id);
    request.PutInt(8, first);
    request.PutInt(12, second);
    request.Post(task);
}

// The array reference fixes the length at compile time, so the count given to PutBytes matches the
// caller's data.
void ReqXrArvenaSetting(const CPntTask& task, int32_t point_id,
                        const uint8_t (&setting)[kXrArvenaSettingSize]) {
    PntOpReq_t request(kOpReqXrArvenaSettingKind, point_id);
    request.PutBytes(8, setting, kXrArvenaSettingSize);
    request.Post(task);
}

void ReqXrArvenaValueCmd(const CPntTask& task, int32_t point_id,
                         const uint8_t (&command)[kXrArvenaValueCmdSize]) {
    PntOpReq_t request(kOpReqXrArvenaValueCmdKind, point_id);
    request.PutBytes(8, command, kXrArvenaValueCmdSize);
    request.Post(task);
}
