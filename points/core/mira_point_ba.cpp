// The point base's malfunction reports to the building-automation network.
// A point keeps one report: a malfunction of another kind replaces it, the
// same malfunction again only renews its time, and a resend that finds its
// condition gone clears it.  Reports are made only on the main unit; the
// report state changes whether or not the network task takes the message.
// The description elements are in mgmt_xml/mgmt_point_xml.cpp.
#include "foundation/framework/semaphore.h"
#include "points/core/loader/point_config.h"
#include "points/core/mgmt_xml/ba_malfunc.h"
#include "points/core/mira_point.h"
#include "points/core/point_clock.h"

void CMiraPoint::ResendBaReport() {
    CUtlSemaphore guard(this);
    ResendPendingMalfunc();
}

void CMiraPoint::ReportEquipMalfunc(int32_t code) {
    CUtlSemaphore guard(this);
    NotifyEquipMalfunc(code);
}

void CMiraPoint::NotifyComMalfunc() {
    CUtlSemaphore guard(this);
    if (!IsMainUnit() || (m_PCom.ba_malfunc_setting & kBaMalfuncCom) == 0) {
        return;
    }
    m_BaReport.time = PointNow();
    if (m_BaReport.kind == kBaMalfuncCom) {
        return;
    }
    m_BaReport.kind = kBaMalfuncCom;
    SendBaComMalfunc(m_PCom.mgmtpt_id, m_BaReport.time, 0);
    m_BaReport.pending = 0;
}

void CMiraPoint::NotifyEquipMalfunc(int32_t code) {
    CUtlSemaphore guard(this);
    if (!IsMainUnit() || (m_PCom.ba_malfunc_setting & kBaMalfuncEquipment) == 0) {
        return;
    }
    m_BaReport.time = PointNow();
    if (m_BaReport.kind == kBaMalfuncEquipment && m_BaReport.error_code == code) {
        return;
    }
    m_BaReport.kind = kBaMalfuncEquipment;
    m_BaReport.error_code = code;
    SendBaEquipmentMalfunc(m_PCom.mgmtpt_id, m_BaReport.time, 0, code, GetType());
    m_BaReport.pending = 0;
}

void CMiraPoint::NotifyOnOffMalfunc(int32_t mask) {
    CUtlSemaphore guard(this);
    if (!IsMainUnit()) {
        return;
    }
    const int32_t kind = MalfuncKindOfStatusBit(mask);
    if ((m_PCom.ba_malfunc_setting & static_cast<uint32_t>(kind)) == 0) {
        return;
    }
    m_BaReport.time = PointNow();
    if (m_BaReport.kind == kind) {
        return;
    }
    m_BaReport.kind = kind;
    const BaStatusMalfunc_t& report = *FindStatusMalfunc(kind);
    if (kind == kBaMalfuncOverRunning) {
        SendBaOverRunningMalfunc(m_PCom.mgmtpt_id, m_BaReport.time, 0, m_Lim);
    } else {
        SendBaOnOffMalfunc(m_PCom.mgmtpt_id, m_BaReport.time, 0, report.on_off_type, m_Wat);
    }
    m_BaReport.pending = 0;
}

void CMiraPoint::ResendPendingMalfunc() {
    CUtlSemaphore guard(this);
    const int32_t id = m_PCom.mgmtpt_id;
    const int32_t time = m_BaReport.time;
    const BaStatusMalfunc_t* status = FindStatusMalfunc(m_BaReport.kind);
    if (m_BaReport.kind == kBaMalfuncCom && !IsCommNormal()) {
        SendBaComMalfunc(id, time, 1);
    } else if (m_BaReport.kind == kBaMalfuncEquipment && m_nErrorCode == m_BaReport.error_code) {
        SendBaEquipmentMalfunc(id, time, 1, m_BaReport.error_code, GetType());
    } else if (status != nullptr && (m_nStatus & status->status_bit) != 0) {
        if (status->kind == kBaMalfuncOverRunning) {
            SendBaOverRunningMalfunc(id, time, 1, m_Lim);
        } else {
            SendBaOnOffMalfunc(id, time, 1, status->on_off_type, m_Wat);
        }
    } else {
        ResetBaReport();
        return;
    }
    m_BaReport.pending = 0;
}

void CMiraPoint::ResetBaReport() {
    CUtlSemaphore guard(this);
    m_BaReport = BaReportState_t{};
}
