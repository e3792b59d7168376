// The post-heater (type 37), up to twelve per group at bus addresses
// 16..27.  Its status block comes by its own report; when communication is
// restored it sends its set point.
#pragma once

#include "managers/hws/points/pnt_xr_hws_abst.h"

class CPntXrHwsPostHeater : public CPntXrHwsAbst {
public:
    CPntXrHwsPostHeater() : CPntXrHwsAbst(kHwsPostHeaterKind) {}
    static CPntXrHwsPostHeater* AddPoint(int32_t unit, int32_t group_no, int32_t index,
                                         int32_t mode);

    // The first 29 bytes become the status block; a shorter report is
    // ignored.
    void OnStatusFrame(std::span<const uint8_t> frame);

private:
    void SendRestoreFrames() override;
};
