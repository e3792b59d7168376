// The hot-water tank (type 35), up to two per group at bus addresses 13 and
// 29.  When communication is restored it sends its settings, its schedule
// and its group's source states.
#pragma once

#include "managers/hws/points/hws_frames.h"
#include "managers/hws/points/pnt_xr_hws_abst.h"

class CPntXrHwsTank : public CPntXrHwsAbst {
public:
    CPntXrHwsTank() : CPntXrHwsAbst(kHwsTankKind) {}
    static CPntXrHwsTank* AddPoint(int32_t unit, int32_t group_no, int32_t index, int32_t mode);

private:
    void SendRestoreFrames() override;

    // The hourly tables of the schedule frame; nothing in this system fills
    // them.
    uint8_t m_HourTable1[kHwsHourlyTableSize] = {};
    uint8_t m_HourTable2[kHwsHourlyTableSize] = {};
};
