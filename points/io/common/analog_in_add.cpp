/*
 * Packs an analog input's registration under the point's lock and returns what PostAtRegistration
 * reports.
 */
#include "points/io/common/analog_in_add.h"

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/io/common/message_bytes.h"
#include "points/io/common/task_channels.h"

bool ReqAnalogInAdd(CMiraPoint& point, const AiWat_t& watch) {
    CUtlSemaphore guard(&point);
    // Needs no initialiser, since the four writes below fill all 16 bytes.
    uint8_t message[kAnalogInAddSize];
    PutMessageInt(message, 0);
    PutMessageInt(message + 4, point.GetId());
    PutMessageInt(message + 8, watch.value1);
    PutMessageInt(message + 12, watch.value2);
    return PostAtRegistration(TaskChannel::kAnalogInput, message, kAnalogInAddSize);
}
