// The record steps of the indoor-type units (the indoor unit, the
// air-handling unit, the chiller, the ventilator and the desiccant
// ventilator): every form's record opens with PCom, Rep, Lim, Wat and InS,
// followed by the kind's own steps (kUnitSteps).  The forms that keep daily
// data go on with the daily-data count 4 and index and D before the kind's
// own steps (kUnitDailySteps); the ventilator, whose VentS comes first,
// names them itself.
#pragma once

#include "points/kind/point_record.h"
#include "points/network/inner/inner_sections.h"

template <RecordStep... Own>
inline constexpr RecordStep kUnitSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kSection, &kInS},
    Own...,
};

template <RecordStep... Own>
inline constexpr auto& kUnitDailySteps =
    kUnitSteps<RecordStep{RecordPart::kSeriesHead}, RecordStep{RecordPart::kDaily}, Own...>;
