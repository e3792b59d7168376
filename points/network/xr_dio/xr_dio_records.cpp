// The records of the three network contact output forms in ManagerData.mpd
// and the lines each form prints when its record or its registration fails.
#include "points/network/xr_dio/xr_dio.h"

namespace {

// After "Wat": the restore value and the sub-type.
constexpr LineStep kOutputSteps[] = {
    TB_STEP(XrDioValues_t, restore_value, kInt32, 0),
    TB_STEP(XrDioValues_t, sub_type, kInt32, 0),
};
IO_VALUES_LAYOUT(kOutputValues, XrDioValues_t, kOutputSteps);

// After the trend: the repeat mode and interval.
constexpr LineStep kRepeatSteps[] = {
    TB_STEP(XrDioValues_t, repeat_mode, kInt32, 0),
    TB_STEP(XrDioValues_t, repeat_interval, kInt32, 0),
};
IO_VALUES_LAYOUT(kRepeatValues, XrDioValues_t, kRepeatSteps);

// "XrDio" (versions 0 and 1): PCom, Rep, Lim, Wat, restore value, sub-type,
// the daily-data count 4 and index, D, TT only with the trend flag, the
// repeat mode and interval, and from version 1 the byte flag.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kOutputValues},
    {RecordPart::kSeriesHead},
    {RecordPart::kDaily},
    {RecordPart::kTrend},
    {RecordPart::kValues, &kRepeatValues},
    {RecordPart::kRecordFlag, nullptr, 1},
};

// "XrDio-P": as "XrDio" up to the trend.
constexpr RecordStep kProxySteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kOutputValues},
    {RecordPart::kSeriesHead},
    {RecordPart::kDaily},
    {RecordPart::kTrend},
};

// "XrDio-R": PCom, Rep, Lim, Wat, restore value, sub-type.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kOutputValues},
};

constexpr FormTexts kLocalTexts{"XrDio", "Illegal Data Version of XrDio",
                                "ReportData Size Error XrDio", "Illegal End Name of XrDio",
                                "Could not Add to Manager XrDio"};
constexpr FormTexts kProxyTexts{"XrDio-P", "Illegal Data Version of XrDio-P",
                                "ReportData Size Error XrDio-P", "Illegal End Name of XrDio-P",
                                "Could not Add to Manager XrDio-P"};
constexpr FormTexts kRemoteTexts{"XrDio-R", "Illegal Data Version of XrDio-R", nullptr,
                                 "Illegal End Name of XrDio-R", "Could not Add to Manager XrDio"};

IO_POINT_RECORD_UP_TO(kLocalRecord, kLocalTexts, kLocalSteps, 1);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kProxySteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

const PointRecord& CPntXrDioLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrDioProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrDioRemote::Record() const {
    return kRemoteRecord;
}
