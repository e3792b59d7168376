// The records of the three digital output forms in ManagerData.mpd and the
// lines each form prints when its record or its registration fails.
#include "points/io/core_dio/core_do.h"

namespace {

constexpr LineStep kValueSteps[] = {
    TB_STEP(CoreDoValues_t, stop_exemption, kInt32, 0),
};
IO_VALUES_LAYOUT(kValues, CoreDoValues_t, kValueSteps);

// "Do", "Do-P": PCom, Rep, Lim, Wat, stop exemption, the daily-data count
// 4 and index, D, and TT only with the trend flag.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kValues},
    {RecordPart::kSeriesHead},
    {RecordPart::kDaily},
    {RecordPart::kTrend},
};

// "Do-R": PCom, Rep, Lim, Wat, stop exemption.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kValues},
};

constexpr FormTexts kLocalTexts{"Do", "Illegal Data Version of Do", "Illegal DailyDataNum Do",
                                "Illegal End Name of Do", "Could not Add to Manager Do"};
constexpr FormTexts kProxyTexts{"Do-P", "Illegal Data Version of Do-P", "Illegal DailyDataNum Do-P",
                                "Illegal End Name of Do-P", "Could not Add to Manager Do"};
constexpr FormTexts kRemoteTexts{"Do-R", "Illegal Data Version of Do-R", nullptr,
                                 "Illegal End Name of Do-R", "Could not Add to Manager Do"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

const PointRecord& CPntCoreDoLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntCoreDoProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntCoreDoRemote::Record() const {
    return kRemoteRecord;
}
