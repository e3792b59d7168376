// The records of the BACnet points in ManagerData.mpd and the lines each
// prints when its record or its registration fails.
#include "points/io/bacnet/bacnet_analog.h"
#include "points/io/bacnet/bacnet_digital.h"
#include "points/io/bacnet/bacnet_multi_state.h"
#include "points/kind/analog_input_steps.h"
#include "points/kind/io_value_layouts.h"

namespace {

// "BACnetDi": PCom, Rep, Lim, the seven integers, the daily-data count 4
// and index, D, and TT only with the trend flag.
constexpr RecordStep kDiSteps[] = {
    {RecordPart::kPCom},       {RecordPart::kRep},
    {RecordPart::kLim},        {RecordPart::kSection, &kBACnetBinaryProp},
    {RecordPart::kSeriesHead}, {RecordPart::kDaily},
    {RecordPart::kTrend},
};

// "BACnetDio", versions 0 and 1: PCom, Rep, Lim, Wat, the stored output and
// the sub-type, the seven integers, the daily-data count 4 and index, D, TT
// only with the trend flag, the repeat output and period, and from version
// 1 on the byte flag.
constexpr RecordStep kDioSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kBinaryOutValues},
    {RecordPart::kSection, &kBACnetBinaryProp},
    {RecordPart::kSeriesHead},
    {RecordPart::kDaily},
    {RecordPart::kTrend},
    {RecordPart::kValues, &kBinaryRepeatValues},
    {RecordPart::kRecordFlag, nullptr, 1},
};

// "BACnetAi": the analog input's steps with BACnetAi, the watched object,
// as its own.
constexpr RecordStep kWatchedObjectStep{RecordPart::kSection, &kBACnetAi};
constexpr auto& kAiSteps = kAnalogInputSteps<kWatchedObjectStep>;

// "BACnetAo": PCom, AoCom, BACnetAo and the stored value.
constexpr RecordStep kAoSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kAoCom},
    {RecordPart::kSection, &kBACnetAo},
    {RecordPart::kValues, &kAoStoredValue},
};

// "BACnetMi", "BACnetMo": PCom, MsProp and the object.
constexpr RecordStep kMiSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kSection, &kMsProp},
    {RecordPart::kSection, &kBACnetMi},
};
constexpr RecordStep kMoSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kSection, &kMsProp},
    {RecordPart::kSection, &kBACnetMo},
};

constexpr FormTexts kDiTexts{"BACnetDi", "Illegal Data Version of BACnetDi",
                             "ReportData Size Error BACnetDi", "Illegal End Name of BACnetDi",
                             "Could not Add to Manager BACnetDi"};
constexpr FormTexts kDioTexts{"BACnetDio", "Illegal Data Version of BACnetDio",
                              "ReportData Size Error BACnetDio", "Illegal End Name of BACnetDio",
                              "Could not Add to Manager BACnetDio"};
constexpr FormTexts kAiTexts{"BACnetAi", "Illegal Data Vaersion of BACnetAiLocal", nullptr,
                             "Illegal End Name of BACnetAiLocal",
                             "Could not Add to Manager BACnetAiLocal"};
constexpr FormTexts kAoTexts{"BACnetAo", "Illegal Data Vaersion of BACnetAoLocal", nullptr,
                             "Illegal End Name of BACnetAoLocal",
                             "Could not Add to Manager BACnetAoLocal"};
constexpr FormTexts kMiTexts{"BACnetMi", "Illegal Data Vaersion of BACnetMiLocal", nullptr,
                             "Illegal End Name of BACnetMiLocal",
                             "Could not Add to Manager BACnetMiLocal"};
constexpr FormTexts kMoTexts{"BACnetMo", "Illegal Data Vaersion of BACnetMoLocal", nullptr,
                             "Illegal End Name of BACnetMoLocal",
                             "Could not Add to Manager BACnetMoLocal"};

IO_POINT_RECORD(kDiRecord, kDiTexts, kDiSteps);
IO_POINT_RECORD_UP_TO(kDioRecord, kDioTexts, kDioSteps, 1);
IO_POINT_RECORD(kAiRecord, kAiTexts, kAiSteps);
IO_POINT_RECORD(kAoRecord, kAoTexts, kAoSteps);
IO_POINT_RECORD(kMiRecord, kMiTexts, kMiSteps);
IO_POINT_RECORD(kMoRecord, kMoTexts, kMoSteps);

}  // namespace

const PointRecord& CPntBACnetDiLocal::Record() const {
    return kDiRecord;
}

const PointRecord& CPntBACnetDioLocal::Record() const {
    return kDioRecord;
}

const PointRecord& CPntBACnetAiLocal::Record() const {
    return kAiRecord;
}

const PointRecord& CPntBACnetAoLocal::Record() const {
    return kAoRecord;
}

const PointRecord& CPntBACnetMiLocal::Record() const {
    return kMiRecord;
}

const PointRecord& CPntBACnetMoLocal::Record() const {
    return kMoRecord;
}
