/*
 * Passes a malfunction report to the network task as a pointer to a heap copy, so the caller's
 * buffer need not outlive the call.
 */
#include "points/core/mgmt_xml/ba_net_task.h"

#include <new>

#include "foundation/base/error_report.h"
#include "foundation/xml/nc_xml_buf.h"
#include "points/core/requests/task_channels.h"

void CBANetTask::ReqSendErr(const CNcXmlBuf& buffer) {
    CTaskChannelRegistry& tasks = TaskChannels();
    // Checked before copying, since without a task nobody would free the copy.
    if (!tasks.HasTask(TaskChannel::kBaNet)) {
        PrintLine("No object CBANetTask::ReqSendErr");
        return;
    }
    auto* copy = new (std::nothrow) CNcXmlBuf();
    if (copy == nullptr) {
        fatalError();
    }
    copy->CopyFrom(buffer);
    const BaNetMsg_t message{kBaNetSendErr, copy};
    tasks.Post(TaskChannel::kBaNet, 0, &message, static_cast<int32_t>(sizeof message));
}
