// The unit command frames of an indoor-type unit: the RKK byte that every
// one carries, the refresh frame, and the frame of an operation's mode, set
// point, RKK items and kept values.
#include "foundation/framework/semaphore.h"
#include "points/network/codec/xr_frame_codec.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/port/xr_frame.h"

namespace {

// Byte index within the unit frame. The senders write it after the other fields, so its value is
// final when the frame goes out.
constexpr int32_t kRkkByte = 15;
// Set in every byte built from the items, so "nothing restricted" (0x80) stays distinct from the
// plain 0 returned when the byte is not given.
constexpr uint8_t kRkkGiven = 0x80;

bool Has(int32_t mask, int32_t bit) {
    return (mask & bit) != 0;
}

void NoFill(std::span<uint8_t, kXrUnitFrameSize> /*frame*/, int32_t /*value*/) {}

}  // namespace

// Gives 0 when the unit is inhibited or its port has no RKK; otherwise each item adds its part if
// the mask allows it. With mask 15, items {0, 0, 0} give 0x80 + 3 + 8 + 4 = 0x8F, items {1, 1, 0}
// give 0x80 + 1 + 4 = 0x85, and {2, 1, 1} gives 0x80 alone.
uint8_t CPntXrInner::BuildXrRkkByte() {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 1 || IsRkkPort() == 0) {
        return 0;
    }
    uint8_t rkk[3];
    GetEffectiveRkk(rkk);
    const int32_t mask = GetRkkMask();
    uint8_t byte = kRkkGiven;
    if (Has(mask, 1)) {
        if (rkk[0] == 0) {
            // Item value 1 needs mask bit 2 as well as bit 1; without it the item adds nothing.
            byte += 3;
        } else if (rkk[0] == 1 && Has(mask, 2)) {
            byte += 1;
        }
    }
    if (Has(mask, 4) && rkk[1] == 0) {
        byte += 8;
    }
    if (Has(mask, 8) && rkk[2] == 0) {
        byte += 4;
    }
    return byte;
}

// The callback runs on a frame already holding the unit's common content, and before the RKK byte
// is written, so whatever it puts in that byte is replaced.
int32_t CPntXrInner::SendUnitFrame(void (*fill)(std::span<uint8_t, 27> frame, int32_t value),
                                   int32_t value) {
    CUtlSemaphore guard(this);
    uint8_t frame[kXrUnitFrameSize] = {};
    BuildXrUnitFrame(frame, *this);
    fill(std::span<uint8_t, kXrUnitFrameSize>(frame), value);
    frame[kRkkByte] = BuildXrRkkByte();
    return SendXrPointFrame(*this, frame);
}

int32_t CPntXrInner::SendRefreshFrame() {
    return SendUnitFrame(NoFill, 0);
}

int32_t CPntXrInnerProxy::SendRefreshFrame() {
    return kXrSendPosted;
}

void CPntXrInner::SendOperationFrame(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    uint8_t frame[kXrUnitFrameSize] = {};
    BuildXrUnitFrame(frame, *this);
    // Mode 64 is left out unless dry can be ordered; the set point, kept values and RKK byte still
    // go.
    if (operation.mode_given == 1 && (operation.mode != 64 || IsDryOrderable() == 1)) {
        EncodeXrMode(frame, operation.mode);
    }
    if (operation.set_point_given == 1) {
        EncodeXrSetPoint(frame, operation.set_point, GetSetPointStep());
    }
    if (operation.keep_values_given == 1) {
        frame[9] = static_cast<uint8_t>(GetXrPollValue15(this, GetPollBlock()));
        frame[10] = static_cast<uint8_t>(GetXrPollValue16(this, GetPollBlock()));
    }
    frame[kRkkByte] = BuildXrRkkByte();
    SendXrPointFrame(*this, frame);
}
