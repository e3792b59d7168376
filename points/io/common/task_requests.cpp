/*
 * Builds the fixed-size messages that ask the operation task, or a sub unit through the proxy
 * channel, to act on a point. Operation requests are written field by field into a zeroed buffer
 * and posted with unit 0. Proxy messages are first filled as a struct, then PostProxyRequest turns
 * them into bytes for the given unit. Float values travel as their bit pattern in an integer
 * field.
 */
#include "points/io/common/task_requests.h"

#include <bit>

#include "points/io/common/message_bytes.h"
#include "points/io/common/point_clock.h"
#include "points/io/common/task_channels.h"

void ReqPointOnOff(int32_t point_id, const OpSource_t& source, int32_t on_off, int32_t code,
                   int32_t sequence) {
    RequireTask(TaskChannel::kOperation);
    // Zeroed because bytes 20 to 23 and the gaps after the single-byte fields at 24 and 32 are not
    // written below.
    uint8_t request[kOpReqOnOffSize] = {};
    PutMessageInt(request + 0, kOpReqOnOffKind);
    PutMessageInt(request + 4, point_id);
    PutMessageInt(request + 8, on_off);
    PutMessageInt(request + 12, code);
    PutMessageInt(request + 16, sequence);
    request[24] = source.kind;
    PutMessageInt(request + 28, source.id);
    request[32] = source.flag;
    TaskChannels().Post(TaskChannel::kOperation, 0, request, kOpReqOnOffSize);
}

namespace {

void ReqPointValue(int32_t kind, int32_t point_id, int32_t value_bits) {
    RequireTask(TaskChannel::kOperation);
    uint8_t request[kOpReqOnOffSize] = {};
    PutMessageInt(request + 0, kind);
    PutMessageInt(request + 4, point_id);
    PutMessageInt(request + 8, value_bits);
    request[32] = 1;  // the default source {0, 0, 1}
    TaskChannels().Post(TaskChannel::kOperation, 0, request, kOpReqOnOffSize);
}

}  // namespace

void ReqNLightValue(int32_t point_id, int32_t value) {
    ReqPointValue(kOpReqNLightValueKind, point_id, value);
}

void ReqAnalogOutput(int32_t point_id, float value) {
    // The bits are kept, not the rounded number: 12.5 is sent as 0x41480000, not as 12.
    ReqPointValue(kOpReqAnalogOutputKind, point_id, std::bit_cast<int32_t>(value));
}

void InitProxyMsgHeader(ProxyMsgHeader_t& header) {
    header = ProxyMsgHeader_t{};
    header.time = PointNow();
}

void PostProxyRequest(int32_t unit, const ProxyMsgHeader_t* message) {
    // A message that states less than the header size is dropped without a report, so callers
    // start from InitProxyMsgHeader, which restores the default size.
    if (message == nullptr || message->size < kProxyHeaderSize) {
        return;
    }
    uint8_t bytes[kProxyHeaderSize] = {};
    PutMessageInt(bytes + 0, message->size);
    PutMessageInt(bytes + 4, message->number);
    PutMessageInt(bytes + 8, message->value);
    PutMessageInt(bytes + 12, message->time);
    for (int32_t k = 0; k < 4; ++k) {
        PutMessageInt(bytes + 16 + 4 * k, message->data[k]);
    }
    TaskChannels().Post(TaskChannel::kProxyRequest, unit, bytes, kProxyHeaderSize);
}

void PostProxyPointValue(int32_t unit, int32_t number, int32_t point_id, int32_t data0) {
    RequireTask(TaskChannel::kProxyRequest);
    ProxyMsgHeader_t message;
    InitProxyMsgHeader(message);
    message.number = number;
    message.value = point_id;
    message.data[0] = data0;
    PostProxyRequest(unit, &message);
}

void PostProxyOnOff(int32_t unit, int32_t point_id, int32_t on) {
    // Only 1 means on; a value such as 2 is sent as 0.
    PostProxyPointValue(unit, kProxyMsgOnOff, point_id, on == 1 ? 1 : 0);
}

void PostProxyAnalogValue(int32_t unit, int32_t point_id, float value) {
    PostProxyPointValue(unit, kProxyMsgAnalogValue, point_id, std::bit_cast<int32_t>(value));
}
