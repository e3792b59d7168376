// The polled block of the network adaptor's digital points (input and
// in/out, Local and Proxy forms): the unit's error and the contact.  A stop
// error (kind 3) takes its code as the point's error code and reads the
// contact as off; any other block reads the contact (inverted for an
// inverted output) and then clears the error code.  An error code that
// changes to 0 notifies the status bits changed since the loss.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/network/base/pnt_xr_abst.h"
#include "points/network/codec/xr_poll_codec.h"

void ChangeXrDigitalErrorCode(CPntXrAbst& point, int32_t code);

// The contact of the block: byte 6 bit 0, inverted when asked (1 gives 0,
// anything else 1).
int32_t XrDigitalContact(CPntXrAbst& point, XrPollBlock block, bool invert);

template <class SetState>
void TakeXrDigitalPoll(CPntXrAbst& point, XrPollBlock block, bool invert, SetState set_state) {
    CUtlSemaphore guard(&point);
    const XrErrorPair_t error = DecodeXrError(&point, block);
    if (error.kind == 3) {
        ChangeXrDigitalErrorCode(point, error.code);
        set_state(0);
    } else {
        set_state(XrDigitalContact(point, block, invert));
        ChangeXrDigitalErrorCode(point, 0);
    }
}
