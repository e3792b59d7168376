// The "management-point" element of the network kinds that give their own
// sub-type and Vistra address (the digital in/out and the outdoor unit).
#pragma once

#include <cstdint>

class CMiraPoint;
class CNcXmlBuf;

// The start tag, the point's common children, "mgmtpt-subtype",
// "vistra-addr" and the end tag; nothing without a buffer.
void WriteXrMgmtPointXml(CMiraPoint& point, CNcXmlBuf* buffer, int32_t sub_type,
                         int32_t vistra_address);
