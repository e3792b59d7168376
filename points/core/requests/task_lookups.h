// The controller tasks that the point model's commands are handed to, as the
// points find them.  A lookup answers the task when its channel has one and
// otherwise ends the process through fatalError, before anything is posted;
// in this system no task exists, so a command that passes a point's checks
// ends there.  Registration posts do not look up: they go through
// PostAtRegistration and are skipped when the task is absent.
#pragma once

#include <cstdint>

#include "points/core/requests/task_channels.h"

// A task found by its lookup: the channel through which it is reached.
class CPntTask {
public:
    explicit CPntTask(TaskChannel channel) : m_Channel(channel) {}

    TaskChannel Channel() const { return m_Channel; }
    // Hands size bytes of data to the task as one message; the task copies
    // them.
    void postMsg(int32_t size, const void* data) const;

private:
    TaskChannel m_Channel;
};

// The task of the channel; fatalError when it has none.
CPntTask GetTask(TaskChannel channel);
// The operation task, which takes every operation request.
CPntTask GetOperationTask();
// The proxy request task, looked up before every proxy message.
CPntTask GetProxyRequestTask();
