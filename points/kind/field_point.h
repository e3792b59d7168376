// The base of the points on field devices that the controller reads over a
// bus of its own (the field-bus modules and the BACnet objects): they take
// no part in the management-point XML and start nothing at power-up, and
// every such point starts as equipment of bit 0 without a
// building-automation report or malfunction report (the record read
// replaces them).
#pragma once

#include <cstdint>

#include "points/kind/record_point.h"

class CPntFieldPoint : public CPntRecordPoint {
public:
    void PowerUp(int32_t flag) override;
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;

protected:
    CPntFieldPoint();
};
