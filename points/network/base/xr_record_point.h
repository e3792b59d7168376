// The base of the network kinds whose record is described by steps
// (points/kind/point_record.h): the record-point pattern of the
// input/output kinds over the network point base.
#pragma once

#include "points/kind/record_point.h"
#include "points/network/base/pnt_xr_abst.h"

using CPntXrRecordPoint = CPntRecordForm<CPntXrAbst>;
