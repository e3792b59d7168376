/*
 * Gives the sequencer points their shared start, management-point XML and registration, leaving
 * the type, the sub-type and the extra start work to virtual calls. The raw and input reports do
 * nothing here beyond taking the lock.
 */
#include "points/io/seq/seq_abst.h"

#include "foundation/framework/semaphore.h"
#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"
#include "points/io/seq/seq_tasks.h"

void CPntSeqAbst::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    AfterPowerUp();
}

void CPntSeqAbst::WriteMgmtPointXml(CNcXmlBuf* buffer) {
    if (buffer == nullptr) {
        return;
    }
    CUtlSemaphore guard(this);
    buffer->StartTag("management-point");
    // GetMgmtPointType takes the point's lock again while this method holds it, so the lock must
    // be re-enterable by its holder.
    WriteMgmtPtCommon(buffer, GetMgmtPointType(), 0);
    XmlWriteInt(buffer, "mgmtpt-subtype", GetMgmtPointSubtype());
    XmlWriteInt(buffer, "vistra-addr", 0);
    buffer->EndTag("management-point");
}

void CPntSeqAbst::OnRawReport(int32_t /*raw*/) {
    CUtlSemaphore guard(this);
}

void CPntSeqAbst::OnInputReport(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

int32_t CPntSeqAbst::GetMgmtPointType() {
    CUtlSemaphore guard(this);
    return GetType();
}

void CPntSeqAbst::RequestRegistration() {
    CUtlSemaphore guard(this);
    RequestSeqRegistration(m_PCom.concent_addr, *this, m_PCom.port_no);
}
