#include "points/io/showcase/showcase_event.h"

#include "points/io/common/message_bytes.h"
#include "points/io/common/task_channels.h"

void PostShowcaseEvent(const ShowcaseEvent_t* record) {
    if (record == nullptr) {
        return;
    }
    uint8_t bytes[kShowcaseEventSize];
    PutMessageInt(bytes, record->time);
    PutMessageInt(bytes + 4, record->point_id);
    PutMessageInt(bytes + 8, record->kind);
    PutMessageInt(bytes + 12, record->value);
    PostCommand(TaskChannel::kShowcaseEvents, 0, bytes, kShowcaseEventSize);
}
