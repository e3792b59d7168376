/*
 * Sets the starting common values of field points and overrides power-up and XML writing with
 * bodies that only take the semaphore.
 */
#include "points/kind/field_point.h"

#include "foundation/framework/semaphore.h"

CPntFieldPoint::CPntFieldPoint() {
    m_PCom.equipment_type = 1;
    m_PCom.ba_report_setting = 0;
    m_PCom.ba_malfunc_setting = 0;
}

void CPntFieldPoint::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntFieldPoint::WriteMgmtPointXml(CNcXmlBuf* /*buffer*/) {
    CUtlSemaphore guard(this);
}
