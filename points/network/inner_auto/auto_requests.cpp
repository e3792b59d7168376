// How the automatic functions of an indoor-type unit act: through the
// request stage with a source of their own kind, and after each poll.
#include "foundation/framework/semaphore.h"
#include "points/network/inner/pnt_xr_inner.h"

void CPntXrInnerLocal::RequestOwnOnOff(int32_t on_off, uint8_t kind) {
    CUtlSemaphore guard(this);
    const OpSource_t source = OwnSource(kind);
    RequestOnOffFrom(on_off, 0, &source);
}

void CPntXrInnerLocal::RequestOwnMode(int32_t mode, uint8_t kind) {
    CUtlSemaphore guard(this);
    XrInnerOperation_t operation;
    operation.mode = mode;
    operation.mode_given = 1;
    RequestOperation(operation, OwnSource(kind));
}

void CPntXrInnerLocal::ClearTempLimitActive() {
    CUtlSemaphore guard(this);
    if (m_Auto.temp_limit_active != 0) {
        m_Auto.temp_limit_active = 0;
        SaveTempLimitFlag();
    }
}

void CPntXrInnerLocal::ClearHeatOptActive() {
    CUtlSemaphore guard(this);
    if (m_Auto.heat_opt_active != 0) {
        m_Auto.heat_opt_active = 0;
        SaveHeatOptFlag();
    }
}

void CPntXrInnerLocal::AfterPoll(int32_t side_before) {
    CUtlSemaphore guard(this);
    EnforceSetPointLimits();
    RestartShift(side_before);
    UpdateSetbackAfterPoll();
}
