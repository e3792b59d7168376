// The on/off commands of an indoor-type unit: the source memory and the
// failure timer of the execute stage, and the indoor unit's own steps around
// the Local form's stages (CPntXrVentOnOffForm).
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/kind/on_off_watch.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_ms_clock.h"

void CPntXrInner::RememberOnOffSource(int32_t on_off, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    m_LastOnOff = XrOnOffCommand_t{PointNow(), on_off, source};
}

void CPntXrInner::ArmFailureTimer(int32_t on_off) {
    COnOffWatch::ArmAnswerBack(*this, on_off);
}

// ---- Local ----

void CPntXrInnerLocal::BeforeOnOffRequest(int32_t on_off) {
    CUtlSemaphore guard(this);
    if (on_off == 1 && !m_bKeepTeTime) {
        m_Auto.te_time = 0;
    }
    if (on_off == 0) {
        ClearHeatOptActive();
    }
    ClearTempLimitActive();
}

void CPntXrInnerLocal::AfterOnOffExec() {
    CUtlSemaphore guard(this);
    m_Auto.last_exec_ms = XrNowMs();
}
