/*
 * Writes one element into the caller's buffer, holding the point's semaphore from start tag to end
 * tag.
 */
#include "points/kind/fixed_port_xml.h"

#include "foundation/framework/semaphore.h"
#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"
#include "points/core/mira_point.h"

void WriteFixedPortMgmtPoint(CMiraPoint& point, CNcXmlBuf* buffer, int32_t vistra_address) {
    // A null buffer returns before the semaphore is taken, with nothing written.
    if (buffer == nullptr) {
        return;
    }
    CUtlSemaphore guard(&point);
    buffer->StartTag("management-point");
    point.WriteMgmtPtCommonFixedPort(buffer);
    XmlWriteInt(buffer, "mgmtpt-subtype", 0);
    XmlWriteInt(buffer, "vistra-addr", vistra_address);
    buffer->EndTag("management-point");
}
