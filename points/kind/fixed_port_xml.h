// The "management-point" element of the computed digital and the virtual
// pulse points: the common children with the port type "07", then
// "mgmtpt-subtype" 0 and the point's Vistra address.
#pragma once

#include <cstdint>

class CMiraPoint;
class CNcXmlBuf;

void WriteFixedPortMgmtPoint(CMiraPoint& point, CNcXmlBuf* buffer, int32_t vistra_address);
