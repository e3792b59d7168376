/*
 * Applies a polled block's error code and contact to a point, touching the stored code only when
 * it differs.
 */
#include "points/network/xr_dio/xr_digital_poll.h"

void ChangeXrDigitalErrorCode(CPntXrAbst& point, int32_t code) {
    CUtlSemaphore guard(&point);
    if (code == point.GetErrorCode()) {
        return;
    }
    point.SetErrorCode(code);
    // The code is stored first, so this notification runs with the error already cleared.
    if (code == 0) {
        point.NotifyStatusBitChanges(point.GetSavedStatusBits());
    }
}

int32_t XrDigitalContact(CPntXrAbst& point, XrPollBlock block, bool invert) {
    const int32_t contact = CPntXrAbst::GetOnOffFromStatus(&point, block);
    // An unknown contact (the unread own block) stays unknown.
    if (!invert || contact == 2) {
        return contact;
    }
    return contact == 1 ? 0 : 1;
}
