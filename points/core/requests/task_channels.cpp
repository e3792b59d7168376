/*
 * Sends the points' messages through one process-wide registry pointer and falls back to a
 * registry without tasks while that pointer is null. Both ways of posting ask HasTask first and
 * differ in the answer to a missing task: PostAtRegistration returns false, while PostCommand goes
 * through RequireTask into fatalError.
 */
#include "points/core/requests/task_channels.h"

#include <atomic>

#include "foundation/base/error_report.h"

namespace {

// No controller task runs in this system.
class CNoTasks : public CTaskChannelRegistry {
public:
    bool HasTask(TaskChannel /*channel*/) override { return false; }
    void Post(TaskChannel /*channel*/, int32_t /*unit*/, const void* /*data*/,
              int32_t /*size*/) override {}
};

CNoTasks g_no_tasks;
// The pointer does not own its registry, so whoever installs one must keep it alive until it is
// replaced.
std::atomic<CTaskChannelRegistry*> g_registry{nullptr};

}  // namespace

void SetTaskChannels(CTaskChannelRegistry* registry) {
    g_registry.store(registry);
}

CTaskChannelRegistry& TaskChannels() {
    CTaskChannelRegistry* registry = g_registry.load();
    return registry != nullptr ? *registry : g_no_tasks;
}

bool PostAtRegistration(TaskChannel channel, const void* data, int32_t size) {
    // One lookup serves both the question and the post, so they reach the same registry even if
    // another is installed in between.
    CTaskChannelRegistry& registry = TaskChannels();
    if (!registry.HasTask(channel)) {
        return false;
    }
    registry.Post(channel, 0, data, size);
    return true;
}

void RequireTask(TaskChannel channel) {
    if (!TaskChannels().HasTask(channel)) {
        fatalError();
    }
}

void PostCommand(TaskChannel channel, int32_t unit, const void* data, int32_t size) {
    RequireTask(channel);
    TaskChannels().Post(channel, unit, data, size);
}
