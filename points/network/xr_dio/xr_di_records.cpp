// The records of the three network contact input forms in ManagerData.mpd
// and the lines each form prints when its record or its registration fails.
#include "points/network/xr_dio/xr_di.h"

namespace {

// "XrDi", "XrDi-P": PCom, Rep, Lim, the daily-data count 4 and index, D,
// and TT only with the trend flag.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},       {RecordPart::kRep},   {RecordPart::kLim},
    {RecordPart::kSeriesHead}, {RecordPart::kDaily}, {RecordPart::kTrend},
};

// "XrDi-R": PCom, Rep, Lim.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
};

constexpr FormTexts kLocalTexts{"XrDi", "Illegal Data Version of XrDi",
                                "ReportData Size Error XrDi", "Illegal End Name of XrDi",
                                "Could not Add to Manager XrDi"};
constexpr FormTexts kProxyTexts{"XrDi-P", "Illegal Data Version of XrDi-P",
                                "ReportData Size Error XrDi-P", "Illegal End Name of XrDi-P",
                                "Could not Add to Manager XrDi-P"};
constexpr FormTexts kRemoteTexts{"XrDi-R", "Illegal Data Version of XrDi-R", nullptr,
                                 "Illegal End Name of XrDi-R", "Could not Add to Manager XrDi-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

const PointRecord& CPntXrDiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrDiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrDiRemote::Record() const {
    return kRemoteRecord;
}
