// The records of the three lighting point forms in ManagerData.mpd and the
// lines each form prints when its record or its registration fails.
#include "points/io/nlight/nlight.h"

namespace {

constexpr LineStep kValueSteps[] = {
    TB_STEP(NLightValues_t, dimmable, kInt32, 0),
};
IO_VALUES_LAYOUT(kValues, NLightValues_t, kValueSteps);

// "NLight", "NLight-P": PCom, Rep, Lim, Wat, dimmable, NLightS, the
// daily-data count 4 and index, D, and TT only with the trend flag.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kValues},
    {RecordPart::kSection, &kNLightS},
    {RecordPart::kSeriesHead},
    {RecordPart::kDaily},
    {RecordPart::kTrend},
};

// "NLight-R": PCom, Rep, Lim, Wat, dimmable, NLightS.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kRep},
    {RecordPart::kLim},
    {RecordPart::kWat},
    {RecordPart::kValues, &kValues},
    {RecordPart::kSection, &kNLightS},
};

constexpr FormTexts kLocalTexts{"NLight", "Illegal Data Version of NLight",
                                "ReportData Size Error NLight", "Illegal End Name of NLight",
                                "Could not Add to Manager NLight"};
constexpr FormTexts kProxyTexts{"NLight-P", "Illegal Data Version of NLight-P",
                                "ReportData Size Error NLight-P", "Illegal End Name of NLight-P",
                                "Could not Add to Manager NLight-P"};
constexpr FormTexts kRemoteTexts{"NLight-R", "Illegal Data Version of NLight-R", nullptr,
                                 "Illegal End Name of NLight-R", "Could not Add to Manager NLight"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

const PointRecord& CPntNLightLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntNLightProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntNLightRemote::Record() const {
    return kRemoteRecord;
}
