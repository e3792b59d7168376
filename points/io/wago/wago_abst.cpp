#include "points/io/wago/wago_abst.h"

#include "foundation/framework/semaphore.h"

CPntWagoAbst::CPntWagoAbst() {
    m_PCom.equipment_type = 1;
    m_PCom.ba_report_setting = 0;
    m_PCom.ba_malfunc_setting = 0;
}

void CPntWagoAbst::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntWagoAbst::WriteMgmtPointXml(CNcXmlBuf* /*buffer*/) {
    CUtlSemaphore guard(this);
}

void CPntWagoAbst::OnRawReport(int32_t /*raw*/) {
    CUtlSemaphore guard(this);
}

void CPntWagoAbst::OnInputReport(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

void CPntWagoAbst::OnCountReport(uint32_t /*low*/, uint32_t /*high*/) {
    CUtlSemaphore guard(this);
}
