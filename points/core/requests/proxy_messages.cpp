/*
 * Builds the proxy messages and hands them to the proxy request channel. A builder makes a head
 * stamped with the current time, fills in request data or a separate payload, and sends both
 * through one helper that insists on the task. PostProxyRequest then checks the size field against
 * the payload and writes the head field by field in little-endian form before posting.
 */
#include "points/core/requests/proxy_messages.h"

#include <bit>
#include <cstring>
#include <vector>

#include "points/core/point_clock.h"
#include "points/core/requests/message_bytes.h"
#include "points/core/requests/operation_bytes.h"
#include "points/core/requests/task_lookups.h"

namespace {

// The head of a message of that number for the point, counting the payload
// in its size.
ProxyMsgHeader_t MakeHeader(int32_t number, int32_t value, int32_t payload_size = 0) {
    ProxyMsgHeader_t header;
    // This resets the whole head, so it must come before the fields are set.
    InitProxyMsgHeader(header);
    header.size = kProxyHeaderSize + payload_size;
    header.number = number;
    header.value = value;
    return header;
}

// A command's message: the proxy request task is looked up first.
void SendProxyMessage(int32_t unit, const ProxyMsgHeader_t& header,
                      std::span<const uint8_t> payload = {}) {
    // Called for its effect alone: it ends the process when the task is absent. PostProxyRequest
    // makes no such check.
    GetProxyRequestTask();
    PostProxyRequest(unit, &header, payload);
}

}  // namespace

void InitProxyMsgHeader(ProxyMsgHeader_t& header) {
    header = ProxyMsgHeader_t{};
    header.time = PointNow();
}

void PostProxyRequest(int32_t unit, const ProxyMsgHeader_t* message,
                      std::span<const uint8_t> payload) {
    // The order matters: null is ruled out before the size is read, and sizes below 32 before the
    // subtraction, which would otherwise turn into a huge unsigned number. A size of 88 needs at
    // least 56 payload bytes; extra ones are not sent.
    if (message == nullptr || message->size < kProxyHeaderSize ||
        static_cast<size_t>(message->size - kProxyHeaderSize) > payload.size()) {
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(message->size));
    PutMessageInt(&bytes[0], message->size);
    PutMessageInt(&bytes[4], message->number);
    PutMessageInt(&bytes[8], message->value);
    PutMessageInt(&bytes[12], message->time);
    for (int32_t k = 0; k < 4; ++k) {
        PutMessageInt(&bytes[16 + 4 * k], message->data[k]);
    }
    // A message of the head alone skips the copy, as an empty payload may have a null pointer and
    // there is no byte 32 to copy to.
    if (bytes.size() > kProxyHeaderSize) {
        std::memcpy(&bytes[kProxyHeaderSize], payload.data(), bytes.size() - kProxyHeaderSize);
    }
    TaskChannels().Post(TaskChannel::kProxyRequest, unit, bytes.data(), message->size);
}

void PostProxyPointValue(int32_t unit, int32_t number, int32_t point_id, int32_t data0) {
    ProxyMsgHeader_t header = MakeHeader(number, point_id);
    header.data[0] = data0;
    SendProxyMessage(unit, header);
}

// Only 1 counts as on: a value of 2 is sent as 0.
void PostProxyOnOff(int32_t unit, int32_t point_id, int32_t on) {
    PostProxyPointValue(unit, kProxyMsgOnOff, point_id, on == 1 ? 1 : 0);
}

void PostProxyXrOperation(int32_t unit, int32_t point_id, const XrInnerOperation_t& operation) {
    uint8_t payload[kXrInnerOperationSize];
    PutXrInnerOperation(payload, operation);
    // Size and payload come from the same array, so the size check holds: 32 + 56 = 88.
    SendProxyMessage(unit, MakeHeader(kProxyMsgXrOperation, point_id, sizeof payload), payload);
}

// The bits are carried over unconverted, so 1.0 travels as 0x3F800000 and fractions survive.
void PostProxyAnalogValue(int32_t unit, int32_t point_id, float value) {
    PostProxyPointValue(unit, kProxyMsgAnalogValue, point_id, std::bit_cast<int32_t>(value));
}

void PostProxyXrAirhanSetting(int32_t unit, int32_t point_id, int32_t set_flag, int32_t set_point) {
    uint8_t payload[8];
    PutMessageInt(payload + 0, set_flag);
    PutMessageInt(payload + 4, set_point);
    SendProxyMessage(unit, MakeHeader(kProxyMsgXrAirhanSetting, point_id, sizeof payload), payload);
}

void PostProxyXrChillerSetting(int32_t unit, int32_t point_id, int32_t setting) {
    uint8_t payload[4];
    PutMessageInt(payload, setting);
    SendProxyMessage(unit, MakeHeader(kProxyMsgXrChillerSetting, point_id, sizeof payload),
                     payload);
}

void PostProxyXrVentSetting(int32_t unit, int32_t point_id, const XrVentSetting_t& setting) {
    uint8_t payload[16];
    PutMessageInt(payload + 0, setting.mode_set);
    PutMessageInt(payload + 4, setting.mode);
    PutMessageInt(payload + 8, setting.amount_set);
    PutMessageInt(payload + 12, setting.amount);
    SendProxyMessage(unit, MakeHeader(kProxyMsgXrVentSetting, point_id, sizeof payload), payload);
}

// The unit is both the destination and a field of the message. Here any nonzero value counts as
// on, so 2 gives 0 at byte 24.
void PostProxyPortComm(int32_t unit, int32_t port_no, int32_t on) {
    ProxyMsgHeader_t header = MakeHeader(kProxyMsgPortComm, 0);
    header.data[0] = unit;
    header.data[1] = port_no;
    header.data[2] = on == 0 ? 1 : 0;
    SendProxyMessage(unit, header);
}

void PostProxyXrOuterValue(int32_t unit, int32_t point_id, int32_t value) {
    ProxyMsgHeader_t header = MakeHeader(kProxyMsgXrOuterValue, point_id);
    // The value goes into the second data field, at 16 + 4 = 20, and the first stays 0;
    // PostProxyPointValue fills the first, so it cannot serve here.
    header.data[1] = value;
    SendProxyMessage(unit, header);
}

void PostProxyXrOuterData(int32_t unit, int32_t point_id,
                          const uint8_t (&record)[kXrOuterRecordSize]) {
    SendProxyMessage(unit, MakeHeader(kProxyMsgXrOuterData, point_id, kXrOuterRecordSize), record);
}
