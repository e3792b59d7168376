// The timer extension: a unit switched on outside its schedule runs for the
// configured duration, counted on each 20-second cycle, and is then asked
// to switch off, again on every following cycle while it still runs.
#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "history/history_manager.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_options.h"

namespace {

constexpr int32_t kCycleSeconds = 20;

}  // namespace

void CPntXrInnerLocal::InitTe() {
    CUtlSemaphore guard(this);
    m_Config.te_duration = XrTeDuration();
    m_Auto.te_time = 0;
}

void CPntXrInnerLocal::SetTeEnabled(int32_t enable, int32_t /*quiet*/) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || enable == m_Auto.te_enable) {
        return;
    }
    m_Auto.te_enable = enable;
    InitTe();
}

void CPntXrInnerLocal::OnObservedOff() {
    CUtlSemaphore guard(this);
    if (m_Auto.te_enable != 0 && m_Auto.heat_opt_active == 0) {
        m_Auto.te_time = 0;
    }
}

void CPntXrInnerLocal::RunTimerExtension() {
    CUtlSemaphore guard(this);
    const bool running = GetOnOff() != 0 || m_Auto.heat_opt_active != 0;
    if (m_Auto.te_enable == 0 || !running || IsSetbackActive() || !IsCommNormal() ||
        IsDataCtrlOff()) {
        return;
    }
    if (m_Auto.te_time == 0) {
        PostHistoryTimerStartC071(m_PCom.mgmtpt_id);
    }
    // Held below the 32-bit limit: the time keeps growing while the unit
    // runs on past its duration.
    m_Auto.te_time =
        m_Auto.te_time > INT32_MAX - kCycleSeconds ? INT32_MAX : m_Auto.te_time + kCycleSeconds;
    if (m_Auto.te_time >= m_Config.te_duration) {
        RequestOwnOnOff(0, kSrcTimerExt);
        PostHistoryTimerExtStopC072(m_PCom.mgmtpt_id);
    }
}
