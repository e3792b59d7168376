/*
 * Packs a showcase event into 16 bytes, one field at each of the offsets 0, 4, 8 and 12, and posts
 * them to the showcase event channel.
 */
#include "points/io/showcase/showcase_event.h"

#include "points/core/requests/message_bytes.h"
#include "points/core/requests/task_channels.h"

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
