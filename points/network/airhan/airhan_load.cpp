// The air-handling unit's construction, its record's settling and saving,
// and the after-load step of each form.
#include "foundation/framework/semaphore.h"
#include "points/network/airhan/pnt_xr_airhan.h"

CPntXrAirhan::CPntXrAirhan() {
    // The five measured values of the second block read as invalid until a
    // report arrives.
    for (const int32_t k : {6, 9, 12, 15, 18}) {
        m_Second[k] = 0x80;
    }
}

CPntXrAirhanLocal::CPntXrAirhanLocal() = default;

bool CPntXrAirhan::AcceptRecord() {
    m_Config.rkk_mask = m_Values.rkk_mask;
    m_Config.caps_option1 = m_Values.caps_option1;
    m_Config.warning_pair = m_Values.warning_pair;
    m_Config.caps_option2 = m_Values.caps_option2;
    return CPntXrInner::AcceptRecord();
}

int32_t CPntXrAirhan::SaveData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    m_Values.rkk_mask = m_Config.rkk_mask;
    m_Values.caps_option1 = m_Config.caps_option1;
    m_Values.warning_pair = m_Config.warning_pair;
    m_Values.caps_option2 = m_Config.caps_option2;
    return CPntXrInner::SaveData(stream);
}

bool CPntXrAirhanLocal::AfterLoad(int32_t /*periodic*/) {
    return RegisterWithRestore();
}

bool CPntXrAirhanRemote::AfterLoad(int32_t /*periodic*/) {
    return RegisterRemote();
}
