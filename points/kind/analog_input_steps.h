// The record steps of the analog inputs (the controller's analog input, the
// computed analog point, the network adaptor's, sequencer's, field-bus and
// BACnet analog inputs): the Local and Remote forms hold PCom, AiCom, AiWat,
// the kind's own steps, then the sample count, the trend position and T; the
// Proxy form holds the same without the trend.  `Own` are the kind's steps
// after AiWat (its values, its watched object, its link), none for a kind
// without any.
#pragma once

#include "points/kind/point_record.h"

template <RecordStep... Own>
inline constexpr RecordStep kAnalogInputSteps[] = {
    {RecordPart::kPCom}, {RecordPart::kAiCom}, {RecordPart::kAiWat}, Own..., {RecordPart::kAiTrend},
};

template <RecordStep... Own>
inline constexpr RecordStep kAnalogInputProxySteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kAiCom},
    {RecordPart::kAiWat},
    Own...,
};
