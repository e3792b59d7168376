// The ventilator's construction, its record's settling and saving, and the
// after-load step of each form: registration, the RKK record and the
// restore by the Wat restore mode.
#include "foundation/framework/semaphore.h"
#include "points/network/unit_common/unit_restore.h"
#include "points/network/vent/pnt_xr_vent.h"

namespace {

// Keeps the low byte on loading and on saving: 102 stays 102, while 256 would become 0.
constexpr int32_t kFanCapByte = 0xFF;

}  // namespace

CPntXrVent::CPntXrVent() {
    m_Config.rkk_mask = m_Vent.rkk_mask;
    m_Config.direction_cap = 0;
    m_Config.caps_option2 = 0;
    m_nFanStepCap = 0;
    m_LimS = LimS_t{};
}

// Only variant 1 selects the fan-step type; other values, such as 2 or -1, count as the plain
// ventilator.
int32_t CPntXrVent::GetInnerType() {
    CUtlSemaphore guard(this);
    return m_Vent.variant == 1 ? kInnerVentFanStep : kInnerVent;
}

// Copies the record's values into the fields used at run time; SaveData copies them back. The
// variant flag and the mode and amount capabilities live in m_Vent alone and need no copy.
bool CPntXrVent::AcceptRecord() {
    m_Vent.fan_cap &= kFanCapByte;
    m_Config.rkk_mask = m_Vent.rkk_mask;
    m_Config.warning_pair = m_Vent.warning_pair;
    m_nFanStepCap = m_Vent.fan_cap;
    return true;
}

int32_t CPntXrVent::SaveData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    // These copies must precede the base class's SaveData, since the record's values part points
    // at m_Vent and would otherwise write what was loaded.
    m_Vent.rkk_mask = m_Config.rkk_mask;
    m_Vent.fan_cap = m_nFanStepCap & kFanCapByte;
    m_Vent.warning_pair = m_Config.warning_pair;
    return CPntXrInner::SaveData(stream);
}

bool CPntXrVent::RegisterVent() {
    CheckDailyDataTime();
    return AddToManager();
}

bool CPntXrVent::RegisterAndRestoreVent() {
    if (!RegisterVent()) {
        return false;
    }
    // Marks all three RKK items as given, whatever the restore mode, so that the restore operation
    // carries the saved ones.
    for (int32_t k = 0; k < 3; ++k) {
        m_RestoreOp.rkk_given[k] = 1;
        m_RestoreOp.rkk_value[k] = m_StoredOp.rkk_value[k];
    }
    LoadRkk();
    const int32_t request = ApplyWatRestoreMode(m_Wat.restore_mode, m_StoredOp, m_RestoreOp);
    // Only mode 0 brings back the saved setting; in the other modes m_PendingSetting stays as it
    // was.
    if (m_Wat.restore_mode == 0) {
        m_PendingSetting = m_RestoreSetting;
    }
    if (request != kNoRestoreRequest) {
        SetRestoreRequest(request);
    }
    return true;
}

bool CPntXrVentLocal::AfterLoad(int32_t /*periodic*/) {
    return RegisterAndRestoreVent();
}

// This form's record holds no ventilation setting, so nothing is restored and the RKK starts from
// the default.
bool CPntXrVentRemote::AfterLoad(int32_t /*periodic*/) {
    if (!RegisterVent()) {
        return false;
    }
    SetRkk(kRkkDefault);
    return true;
}

// ---- Read access ----

XrVentValues_t CPntXrVent::GetVentValues() {
    CUtlSemaphore guard(this);
    // m_Vent is brought up to date only on saving, so the run-time fields are laid over the copy.
    XrVentValues_t values = m_Vent;
    values.rkk_mask = m_Config.rkk_mask;
    values.fan_cap = m_nFanStepCap;
    values.warning_pair = m_Config.warning_pair;
    return values;
}

XrVentSetting_t CPntXrVent::GetRestoreSetting() {
    CUtlSemaphore guard(this);
    return m_RestoreSetting;
}

XrVentSetting_t CPntXrVent::GetPendingSetting() {
    CUtlSemaphore guard(this);
    return m_PendingSetting;
}

void CPntXrVent::GetLastReportedSetting(int32_t& mode, int32_t& amount) {
    CUtlSemaphore guard(this);
    mode = m_nReportedMode;
    amount = m_nReportedAmount;
}
