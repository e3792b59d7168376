/*
 * Packs messages for the analog I/O and analog-input tasks and posts them. Registrations go
 * through PostAtRegistration, output values through PostCommand. Messages to the analog I/O task
 * share one 12-byte layout, in which the kind decides whether the last integer is a point
 * identifier or a raw count.
 */
#include "points/io/core_ai/analog_io.h"

#include "points/core/mira_point.h"
#include "points/core/requests/message_bytes.h"
#include "points/core/requests/task_channels.h"

namespace {

constexpr int32_t kAnalogIoRegister = 2;
constexpr int32_t kAnalogIoOutput = 4;
constexpr int32_t kAnalogIoMessageSize = 12;
constexpr int32_t kMaxAnalogChannel = 100;

struct AnalogIoMessage {
    AnalogIoMessage(int32_t kind, int32_t channel, int32_t value) {
        PutMessageInt(bytes, kind);
        PutMessageInt(bytes + 4, channel);
        PutMessageInt(bytes + 8, value);
    }
    uint8_t bytes[kAnalogIoMessageSize];
};

}  // namespace

void RegisterAnalogChannel(CMiraPoint& point, int32_t channel) {
    // Channel 100 is still registered; 101 returns without a post.
    if (channel > kMaxAnalogChannel) {
        return;
    }
    const AnalogIoMessage message(kAnalogIoRegister, channel, point.GetId());
    PostAtRegistration(TaskChannel::kAnalogIo, message.bytes, kAnalogIoMessageSize);
}

void RegisterAnalogInput(CMiraPoint& point, int32_t value1, int32_t value2) {
    constexpr int32_t kSize = 16;
    // The first integer has no write of its own and keeps the 0 from this initialiser.
    uint8_t message[kSize] = {};
    PutMessageInt(message + 4, point.GetId());
    PutMessageInt(message + 8, value1);
    PutMessageInt(message + 12, value2);
    PostAtRegistration(TaskChannel::kAnalogInput, message, kSize);
}

void PostAnalogOutput(int32_t channel, int32_t raw) {
    if (channel > kMaxAnalogChannel) {
        return;
    }
    const AnalogIoMessage message(kAnalogIoOutput, channel, raw);
    PostCommand(TaskChannel::kAnalogIo, 0, message.bytes, kAnalogIoMessageSize);
}
