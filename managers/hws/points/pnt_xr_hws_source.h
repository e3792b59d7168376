// The heat source (type 36), up to twelve per group at bus addresses
// 0..11.  It sends nothing: it is never operable.
#pragma once

#include "managers/hws/points/pnt_xr_hws_abst.h"

class CPntXrHwsSource : public CPntXrHwsAbst {
public:
    CPntXrHwsSource() : CPntXrHwsAbst(kHwsSourceKind) {}
    static CPntXrHwsSource* AddPoint(int32_t unit, int32_t group_no, int32_t index, int32_t mode);

    bool IsOperable() override { return false; }
};
