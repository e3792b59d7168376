// The point base's side of the building-automation network: its
// description elements and its malfunction reports.  The network task that
// would receive them does not exist here; until the reports are built with
// the management-point XML, the base keeps its report state unchanged.
#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"

void CMiraPoint::WriteMgmtPointXml(CNcXmlBuf* /*buffer*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::WriteDailyDataXml(CNcXmlBuf* /*buffer*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::ResendBaReport() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::ReportEquipMalfunc(int32_t code) {
    CUtlSemaphore guard(this);
    NotifyEquipMalfunc(code);
}

void CMiraPoint::NotifyComMalfunc() {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyEquipMalfunc(int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::NotifyOnOffMalfunc(int32_t /*mask*/) {
    CUtlSemaphore guard(this);
}

void CMiraPoint::ResetBaReport() {
    CUtlSemaphore guard(this);
    m_BaReport = BaReportState_t{};
}
