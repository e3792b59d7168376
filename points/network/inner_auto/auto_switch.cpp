// The automatic mode change: a running unit whose room has passed its set
// point by more than the threshold changes to the other side, keeping its
// set point.
#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/network/inner/pnt_xr_inner.h"

// Takes the new setting only when enable differs or, with enable 1, the threshold differs; a new
// threshold sent with an unchanged enable of 0 is dropped.
void CPntXrInnerLocal::SetAutoSwitch(const XrAutoSwitch_t& setting) {
    CUtlSemaphore guard(this);
    XrAutoSwitch_t& kept = m_Auto.auto_switch;
    if (setting.enable != kept.enable ||
        (setting.enable == 1 && setting.threshold != kept.threshold)) {
        kept = setting;
    }
}

void CPntXrInnerLocal::RunAutoSwitch() {
    CUtlSemaphore guard(this);
    const XrAutoSwitch_t& setting = m_Auto.auto_switch;
    // Without a valid room value the comparison below means nothing: a room of 0.0 against a set
    // point of 26 would look like 260 tenths.
    if (setting.enable != 1 || !IsCommNormal() || m_nErrorCode != 0 || GetOnOff() != 1 ||
        m_nRoomValid != 1) {
        return;
    }
    const XrInnerStatus_t status = GetStatusRecord();
    const int32_t flags = GetCapsRecord().flags;
    const double room = status.room_value;
    const double set_point = status.set_point;
    int32_t target = 0;
    // Tenths are cut to a whole number and must exceed the threshold: with 40, set point 26 and
    // room 21.9375 give 40 and no change, room 21.75 gives 42 and heating.
    if (status.mode == 4 && (flags & kXrCapsToHeat) != 0 &&
        setting.threshold < TruncToInt32((set_point - room) * 10.0)) {
        target = 2;
    } else if (status.mode == 2 && (flags & kXrCapsToCool) != 0 &&
               setting.threshold < TruncToInt32((room - set_point) * 10.0)) {
        target = 4;
    } else {
        return;
    }
    XrInnerOperation_t operation;
    operation.mode = target;
    operation.mode_given = 1;
    operation.set_point = status.set_point;
    operation.set_point_given = 1;
    // Goes through the request stage, so the bus frame is left to the execute stage.
    RequestOperationDefault(operation);
}
