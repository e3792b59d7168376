// The records of the three ventilator forms in ManagerData.mpd and the lines
// each form prints when its record or its registration fails.
#include "points/core/textblock/section_layout.h"
#include "points/network/inner/inner_record_steps.h"
#include "points/network/vent/pnt_xr_vent.h"

namespace {

// After the daily data: RKK mask, fan-step capability, warning-pair flag,
// variant flag, mode capabilities, amount capabilities.
constexpr LineStep kVentValueSteps[] = {
    TB_STEP(XrVentValues_t, rkk_mask, kInt32, 0),
    TB_STEP(XrVentValues_t, fan_cap, kInt32, 0),
    TB_STEP(XrVentValues_t, warning_pair, kInt32, 0),
    TB_STEP(XrVentValues_t, variant, kInt32, 0),
    TB_STEP(XrVentValues_t, mode_caps, kInt32, 0),
    TB_STEP(XrVentValues_t, amount_caps, kInt32, 0),
};
IO_VALUES_LAYOUT(kVentValues, XrVentValues_t, kVentValueSteps);

constexpr RecordStep kVentSStep{RecordPart::kSection, &kVentS};
constexpr RecordStep kSeriesHeadStep{RecordPart::kSeriesHead};
constexpr RecordStep kDailyStep{RecordPart::kDaily};
constexpr RecordStep kValuesStep{RecordPart::kValues, &kVentValues};
constexpr RecordStep kTrendStep{RecordPart::kTrend};
constexpr RecordStep kRecordFlagStep{RecordPart::kRecordFlag, nullptr, 2};

// "XrVent": PCom, Rep, Lim, Wat, InS, VentS, the daily-data count 4 and
// index, D, the values, TT with the trend flag, and from version 2 the
// record flag.
constexpr auto& kLocalSteps =
    kUnitSteps<kVentSStep, kSeriesHeadStep, kDailyStep, kValuesStep, kTrendStep, kRecordFlagStep>;

// "XrVent-P": the same without the record flag.
constexpr auto& kProxySteps =
    kUnitSteps<kVentSStep, kSeriesHeadStep, kDailyStep, kValuesStep, kTrendStep>;

// "XrVent-R": no VentS, daily data or trend.
constexpr auto& kRemoteSteps = kUnitSteps<kValuesStep>;

constexpr FormTexts kLocalTexts{"XrVent", "Illegal Data Version of XrVent",
                                "ReportData Size Error XrVent", "Illegal End Name of XrVent",
                                "Could not Add to Manager XrVent"};
constexpr FormTexts kProxyTexts{"XrVent-P", "Illegal Data Version of XrVent-P",
                                "ReportData Size Error XrVent-P", "Illegal End Name of XrVent-P",
                                "Could not Add to Manager XrVent-P"};
constexpr FormTexts kRemoteTexts{"XrVent-R", "Illegal Data Version of XrVent-R", nullptr,
                                 "Illegal End Name of XrVent-R",
                                 "Could not Add to Manager XrVent-R"};

// The Local form reads versions 1 and 2 and writes 2; the others read and
// write 1.
IO_POINT_RECORD_VERSIONS(kLocalRecord, kLocalTexts, kLocalSteps, 2, 1);
IO_POINT_RECORD_VERSIONS(kProxyRecord, kProxyTexts, kProxySteps, 1, 1);
IO_POINT_RECORD_VERSIONS(kRemoteRecord, kRemoteTexts, kRemoteSteps, 1, 1);

}  // namespace

// The indoor unit's parts, with the ventilator's values and restore
// setting and the record flag; the record holds no set-point limits.
RecordParts CPntXrVent::Parts() {
    RecordParts parts = CPntXrInner::Parts();
    parts.values = &m_Vent;
    parts.Keep(kVentS, m_RestoreSetting);
    parts.record_flag = &m_byRecordFlag;
    return parts;
}

const PointRecord& CPntXrVentLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrVentProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrVentRemote::Record() const {
    return kRemoteRecord;
}
