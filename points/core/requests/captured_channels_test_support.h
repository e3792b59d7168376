// Test-side task channels: every task is present and keeps what is posted
// to it, so tests read the messages that points post byte by byte.  While
// an object lives it is the registry of the points (task_channels.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "foundation/files/little_endian.h"
#include "points/core/requests/task_channels.h"

struct PostedMessage {
    TaskChannel channel;
    int32_t unit;
    std::vector<uint8_t> bytes;

    int32_t Size() const { return static_cast<int32_t>(bytes.size()); }
    // The little-endian int at the byte offset (0 beyond the message).
    int32_t Int(size_t offset) const {
        if (offset + 4 > bytes.size()) {
            return 0;
        }
        return static_cast<int32_t>(GetLE32(bytes.data() + offset));
    }
    uint8_t Byte(size_t offset) const { return offset < bytes.size() ? bytes[offset] : 0; }
};

class CCapturedChannels : public CTaskChannelRegistry {
public:
    CCapturedChannels() { SetTaskChannels(this); }
    ~CCapturedChannels() override { SetTaskChannels(nullptr); }
    CCapturedChannels(const CCapturedChannels&) = delete;
    CCapturedChannels& operator=(const CCapturedChannels&) = delete;

    // The channel's task is absent from now on.
    void Remove(TaskChannel channel) { absent_.insert(channel); }

    bool HasTask(TaskChannel channel) override { return absent_.count(channel) == 0; }
    void Post(TaskChannel channel, int32_t unit, const void* data, int32_t size) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        messages.push_back({channel, unit, std::vector<uint8_t>(bytes, bytes + size)});
    }

    // The messages posted to one channel, in order.
    std::vector<PostedMessage> On(TaskChannel channel) const {
        std::vector<PostedMessage> found;
        for (const PostedMessage& m : messages) {
            if (m.channel == channel) {
                found.push_back(m);
            }
        }
        return found;
    }

    std::vector<PostedMessage> messages;

private:
    std::set<TaskChannel> absent_;
};
