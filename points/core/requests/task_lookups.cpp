/*
 * Turns a channel into a CPntTask only after RequireTask has found its task, so a lookup that
 * returns has a task behind it.
 */
#include "points/core/requests/task_lookups.h"

// Posts for unit 0 and does not ask for the task again.
void CPntTask::postMsg(int32_t size, const void* data) const {
    TaskChannels().Post(m_Channel, 0, data, size);
}

CPntTask GetTask(TaskChannel channel) {
    RequireTask(channel);
    return CPntTask(channel);
}

CPntTask GetOperationTask() {
    return GetTask(TaskChannel::kOperation);
}

CPntTask GetProxyRequestTask() {
    return GetTask(TaskChannel::kProxyRequest);
}
