// The records of the three chiller forms in ManagerData.mpd and the lines
// each form prints when its record or its registration fails (the kind
// names itself "XrChiller" in them).
#include "points/core/textblock/section_layout.h"
#include "points/network/chiller/pnt_xr_chiller.h"
#include "points/network/inner/inner_record_steps.h"

namespace {

// After the daily data: RKK mask, capability option 1, warning-pair flag,
// capability option 2.
constexpr LineStep kValueSteps[] = {
    TB_STEP(XrInnerConfig_t, rkk_mask, kInt32, 0),
    TB_STEP(XrInnerConfig_t, caps_option1, kInt32, 0),
    TB_STEP(XrInnerConfig_t, warning_pair, kInt32, 0),
    TB_STEP(XrInnerConfig_t, caps_option2, kInt32, 0),
};
IO_VALUES_LAYOUT(kValues, XrInnerConfig_t, kValueSteps);

constexpr RecordStep kValuesStep{RecordPart::kValues, &kValues};
constexpr RecordStep kChillerTStep{RecordPart::kSection, &kChillerT};
constexpr RecordStep kTrendStep{RecordPart::kTrend};

// "XrChil", "XrChil-P": PCom, Rep, Lim, Wat, InS, the daily-data count 4
// and index, D, the values, ChillerT, TT with the trend flag.
constexpr auto& kLocalSteps = kUnitDailySteps<kValuesStep, kChillerTStep, kTrendStep>;

// "XrChil-R": the same without the daily data and the trend.
constexpr auto& kRemoteSteps = kUnitSteps<kValuesStep, kChillerTStep>;

constexpr FormTexts kLocalTexts{
    "XrChil", "Illegal Data Version of XrChiller-L", "ReportData Size Error XrChiller-L",
    "Illegal End Name of XrChiller-L", "Could not Add to Manager XrChiller-L"};
constexpr FormTexts kProxyTexts{
    "XrChil-P", "Illegal Data Version of XrChiller-P", "ReportData Size Error XrChiller-P",
    "Illegal End Name of XrChiller-P", "Could not Add to Manager XrChiller-P"};
constexpr FormTexts kRemoteTexts{"XrChil-R", "Illegal Data Version of XrChiller-R", nullptr,
                                 "Illegal End Name of XrChiller-R",
                                 "Could not Add to Manager XrChiller-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

RecordParts CPntXrChiller::Parts() {
    // The indoor unit's parts with the kind's own; the record holds no
    // set-point limits.
    RecordParts parts = CPntXrInner::Parts();
    parts.Keep(kChillerT, m_Table);
    return parts;
}

const PointRecord& CPntXrChillerLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrChillerProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrChillerRemote::Record() const {
    return kRemoteRecord;
}
