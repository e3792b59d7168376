// The two active flags of an indoor-type unit's automatic functions kept in
// CXrInnerGlbDB, so that a start by the temperature limit and a hold by the
// heating optimisation outlive a restart.
#include "foundation/framework/semaphore.h"
#include "points/core/unit_stores/xr_inner_glb_db.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_options.h"

void CPntXrInner::LoadTempLimitFlag() {
    CUtlSemaphore guard(this);
    if (XrIsType2Model2x()) {
        return;
    }
    CXrInnerGlbDB* store = CXrInnerGlbDB::getObj();
    if (XrOptionTempLimit()) {
        m_Auto.temp_limit_active = store->GetTempLimitFlag(m_PCom.mgmtpt_id);
    } else {
        store->SetTempLimitFlag(m_PCom.mgmtpt_id, 0);
    }
}

void CPntXrInner::LoadHeatOptFlag() {
    CUtlSemaphore guard(this);
    if (XrIsType2Model2x()) {
        return;
    }
    CXrInnerGlbDB* store = CXrInnerGlbDB::getObj();
    if (XrOptionHmo()) {
        m_Auto.heat_opt_active = store->GetHmoFlag(m_PCom.mgmtpt_id);
    } else {
        store->SetHmoFlag(m_PCom.mgmtpt_id, 0);
    }
}

void CPntXrInner::SaveTempLimitFlag() {
    CUtlSemaphore guard(this);
    if (!XrIsType2Model2x()) {
        CXrInnerGlbDB::getObj()->SetTempLimitFlag(m_PCom.mgmtpt_id,
                                                  m_Auto.temp_limit_active == 1 ? 1 : 0);
    }
}

void CPntXrInner::SaveHeatOptFlag() {
    CUtlSemaphore guard(this);
    if (!XrIsType2Model2x()) {
        CXrInnerGlbDB::getObj()->SetHmoFlag(m_PCom.mgmtpt_id, m_Auto.heat_opt_active == 1 ? 1 : 0);
    }
}
