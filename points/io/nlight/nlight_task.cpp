/*
 * Builds the lighting task's 16-byte messages and posts them to its channel. An accepted add
 * request records its address in a process-wide set under a lock. A switch request is posted when
 * that set holds its address, so a point must be added before it can be switched.
 */
#include "points/io/nlight/nlight_task.h"

#include <mutex>
#include <set>

#include "points/core/requests/message_bytes.h"
#include "points/core/requests/task_channels.h"

namespace {

constexpr int32_t kAddPoint = 3;
constexpr int32_t kSwitch = 5;
constexpr int32_t kMessageSize = 16;
constexpr int32_t kMaxAddress = 399;
constexpr int32_t kFirstDimmable = 257;
constexpr int32_t kLastDimmable = 272;

std::mutex g_lock;
std::set<int32_t> g_registered;

void Post(int32_t kind, int32_t address, int32_t value, int32_t last) {
    uint8_t message[kMessageSize];
    PutMessageInt(message, kind);
    PutMessageInt(message + 4, address);
    PutMessageInt(message + 8, value);
    PutMessageInt(message + 12, last);
    TaskChannels().Post(TaskChannel::kLighting, 0, message, kMessageSize);
}

}  // namespace

bool CNLightTask::Exists() {
    return TaskChannels().HasTask(TaskChannel::kLighting);
}

bool CNLightTask::ReqAddPoint(int32_t address, int32_t dimmable, int32_t point_id) {
    if (!Exists()) {
        return true;
    }
    // The dimmable range is narrower: address 300 is refused with dimmable 1 but accepted with 0.
    const bool in_range = dimmable != 0 ? address >= kFirstDimmable && address <= kLastDimmable
                                        : address >= 1 && address <= kMaxAddress;
    if (!in_range) {
        return false;
    }
    {
        // The lock covers the set alone and is released before the message is posted.
        std::lock_guard<std::mutex> guard(g_lock);
        g_registered.insert(address);
    }
    Post(kAddPoint, address, dimmable, point_id);
    return true;
}

void CNLightTask::ReqSwitch(int32_t address, int32_t on_off, int32_t value) {
    if (on_off == 2 || address < 1 || address > kMaxAddress || !Exists()) {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(g_lock);
        if (g_registered.count(address) == 0) {
            return;
        }
    }
    // Just the low byte travels: 255 goes out as 255, 256 as 0.
    Post(kSwitch, address, on_off, value & 0xFF);
}

void CNLightTask::ResetAddresses() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_registered.clear();
}
