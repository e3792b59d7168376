/*
 * Writes one XML element for a point, holding the point's lock from start tag to end tag so that
 * its common children describe a single state. A null buffer returns before the lock is taken.
 */
#include "points/network/xr_link/xr_mgmt_point.h"

#include "foundation/framework/semaphore.h"
#include "foundation/xml/nc_xml_buf.h"
#include "foundation/xml/xml_writers.h"
#include "points/core/mira_point.h"

void WriteXrMgmtPointXml(CMiraPoint& point, CNcXmlBuf* buffer, int32_t sub_type,
                         int32_t vistra_address) {
    if (buffer == nullptr) {
        return;
    }
    CUtlSemaphore guard(&point);
    buffer->StartTag("management-point");
    point.WriteMgmtPtCommon(buffer);
    XmlWriteInt(buffer, "mgmtpt-subtype", sub_type);
    XmlWriteInt(buffer, "vistra-addr", vistra_address);
    buffer->EndTag("management-point");
}
