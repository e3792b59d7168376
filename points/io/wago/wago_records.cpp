// The records of the field-bus module points in ManagerData.mpd and the
// lines each prints when its record or its registration fails.
#include "points/io/wago/wago_analog.h"
#include "points/io/wago/wago_digital.h"
#include "points/io/wago/wago_pi.h"
#include "points/kind/analog_input_steps.h"
#include "points/kind/io_value_layouts.h"

namespace {

// "WagoDio", versions 0 and 1: PCom, WagoDioProp, Rep, Lim, Wat, the stored
// output and the sub-type, the daily-data count 4 and index, D, TT only
// with the trend flag, the repeat output and period, and from version 1 on
// the byte flag.
constexpr RecordStep kDioSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kSection, &kWagoDioProp},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kBinaryOutValues},
    {RecordPart::kSeriesHead},
    {RecordPart::kDaily},
    {RecordPart::kTrend},
    {RecordPart::kValues, &kBinaryRepeatValues},
    {RecordPart::kRecordFlag, nullptr, 1},
};

// "WagoDi": PCom, WagoDioProp, Rep, Lim, the daily-data count 4 and index,
// D, and TT only with the trend flag.
constexpr RecordStep kDiSteps[] = {
    {RecordPart::kPCom},       {RecordPart::kSection, &kWagoDioProp},
    {RecordPart::kRep},        {RecordPart::kLim},
    {RecordPart::kSeriesHead}, {RecordPart::kDaily},
    {RecordPart::kTrend},
};

// "WagoAo": PCom, AoCom and the stored value.
constexpr RecordStep kAoSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kAoCom},
    {RecordPart::kValues, &kAoStoredValue},
};

// "WagoAi": the analog input's steps, none of its own.
constexpr auto& kAiSteps = kAnalogInputSteps<>;

// "WagoPi": PCom, PiCom, the pulse-entry count 4 and index, P, and PT only
// with the trend flag.
constexpr RecordStep kPiSteps[] = {
    {RecordPart::kPCom},  {RecordPart::kPiCom},      {RecordPart::kSeriesHead},
    {RecordPart::kPulse}, {RecordPart::kPulseTrend},
};

constexpr FormTexts kDioTexts{"WagoDio", "Illegal Data Version of WagoDio",
                              "ReportData Size Error WagoDio", "Illegal End Name of WagoDio",
                              "Could not Add to Manager WagoDio"};
constexpr FormTexts kDiTexts{"WagoDi", "Illegal Data Version of WagoDi",
                             "ReportData Size Error WagoDi", "Illegal End Name of WagoDi",
                             "Could not Add to Manager WagoDi"};
constexpr FormTexts kAoTexts{"WagoAo", "Illegal Data Vaersion of WagoAoLocal", nullptr,
                             "Illegal End Name of WagoAoLocal",
                             "Could not Add to Manager WagoAoLocal"};
constexpr FormTexts kAiTexts{"WagoAi", "Illegal Data Vaersion of WagoAiLocal", nullptr,
                             "Illegal End Name of AiLocal", "Could not Add to Manager WagoAiLocal"};
constexpr FormTexts kPiTexts{"WagoPi", "Illegal Version of WagoPi", "PulseData Size Error WagoPi",
                             "Illegal End Name of WagoPi", "Could not Add to Manager WagoPi"};

IO_POINT_RECORD_UP_TO(kDioRecord, kDioTexts, kDioSteps, 1);
IO_POINT_RECORD(kDiRecord, kDiTexts, kDiSteps);
IO_POINT_RECORD(kAoRecord, kAoTexts, kAoSteps);
IO_POINT_RECORD(kAiRecord, kAiTexts, kAiSteps);
IO_POINT_RECORD(kPiRecord, kPiTexts, kPiSteps);

}  // namespace

const PointRecord& CPntWagoDioLocal::Record() const {
    return kDioRecord;
}

const PointRecord& CPntWagoDiLocal::Record() const {
    return kDiRecord;
}

const PointRecord& CPntWagoAoLocal::Record() const {
    return kAoRecord;
}

const PointRecord& CPntWagoAiLocal::Record() const {
    return kAiRecord;
}

const PointRecord& CPntWagoPiLocal::Record() const {
    return kPiRecord;
}
