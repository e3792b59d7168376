// The record steps of the controller's binary inputs with values of their
// own (the digital input and the computed digital point): the Local and
// Proxy forms hold PCom, Rep, Lim, the kind's values, the daily-data count
// 4 and index, D, and TT only with the trend flag; the Remote form holds
// PCom, Rep, Lim and the values.  `Values` is the kind's values layout.
#pragma once

#include "points/kind/point_record.h"

template <const SectionLayout* Values>
inline constexpr RecordStep kBinaryInputSteps[] = {
    {RecordPart::kPCom},           {RecordPart::kRep},        {RecordPart::kLim},
    {RecordPart::kValues, Values}, {RecordPart::kSeriesHead}, {RecordPart::kDaily},
    {RecordPart::kTrend},
};

template <const SectionLayout* Values>
inline constexpr RecordStep kBinaryInputRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kValues, Values},
};
