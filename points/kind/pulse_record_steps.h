// The record steps every pulse input kind shares, the controller's and the
// network adaptor's alike: the Local and Proxy forms hold PCom, PiCom, the
// pulse-entry count 4 and index, "P", and "PT" only with the trend flag; the
// Remote form holds PCom and PiCom.
#pragma once

#include "points/kind/point_record.h"

inline constexpr RecordStep kPulseRecordSteps[] = {
    {RecordPart::kPCom},  {RecordPart::kPiCom},      {RecordPart::kSeriesHead},
    {RecordPart::kPulse}, {RecordPart::kPulseTrend},
};

inline constexpr RecordStep kPulseRemoteRecordSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kPiCom},
};
