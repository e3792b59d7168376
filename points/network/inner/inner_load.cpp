// The indoor unit's construction, its record's settling and saving, and the
// after-load step of each form: registration, the RKK record and the
// restore by the Wat restore mode.
#include "foundation/framework/semaphore.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_options.h"
#include "points/network/unit_common/unit_restore.h"

CPntXrInner::CPntXrInner() {
    m_LimS.cooling_upper.SetInt(127);
    m_LimS.cooling_lower.SetInt(-127);
    m_LimS.heating_upper.SetInt(127);
    m_LimS.heating_lower.SetInt(-127);
    // The stored operation and the restore operation both give the RKK
    // items {2, 1, 1}.
    for (XrInnerOperation_t* op : {&m_StoredOp, &m_RestoreOp}) {
        for (int32_t k = 0; k < 3; ++k) {
            op->rkk_given[k] = 1;
            op->rkk_value[k] = kRkkDefault[k];
        }
    }
    m_StoredOp.set_point = 24.0f;
    m_RestoreOp.mode = 4;
    m_RestoreOp.set_point = 28.0f;
}

bool CPntXrInner::AcceptRecord() {
    m_Config.fan_control = m_Config.fan_control != 0 ? 1 : 0;
    m_nFanStepCap = 2;
    m_nIfAddr = m_Config.if_addr;
    return true;
}

int32_t CPntXrInner::SaveData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    m_Config.if_addr = m_nIfAddr;
    for (int32_t k = 0; k < 3; ++k) {
        m_StoredOp.rkk_given[k] = 1;
        m_StoredOp.rkk_value[k] = m_Rkk[k];
    }
    return CPntXrRecordPoint::SaveData(stream);
}

bool CPntXrInner::RegisterAndRestore() {
    CheckDailyDataTime();
    if (!AddToManager()) {
        return false;
    }
    LoadRkk();
    for (int32_t k = 0; k < 3; ++k) {
        m_RestoreOp.rkk_given[k] = 1;
        m_RestoreOp.rkk_value[k] = m_Rkk[k];
    }
    const int32_t request = ApplyWatRestoreMode(m_Wat.restore_mode, m_StoredOp, m_RestoreOp);
    if (request != kNoRestoreRequest) {
        SetRestoreRequest(request);
    }
    return true;
}

bool CPntXrInnerLocal::AfterLoad(int32_t /*periodic*/) {
    if (!RegisterAndRestore()) {
        return false;
    }
    LoadTempLimitFlag();
    LoadHeatOptFlag();
    InitTe();
    return true;
}

bool CPntXrInnerProxy::AfterLoad(int32_t /*periodic*/) {
    return RegisterAndRestore();
}

bool CPntXrInnerRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    SetRkk(kRkkDefault);
    return true;
}
