// The records of the three indoor unit forms in ManagerData.mpd and the
// lines each form prints when its record or its registration fails.
#include "points/core/textblock/section_layout.h"
#include "points/network/inner/inner_record_steps.h"
#include "points/network/inner/pnt_xr_inner.h"

namespace {

// After the daily data: Vistra address, RKK mask, capability option 1,
// if-addr, direction capability, fan-control flag, warning-pair flag,
// capability option 2.
constexpr LineStep kUnitValueSteps[] = {
    TB_STEP(XrInnerConfig_t, vistra_address, kInt32, 0),
    TB_STEP(XrInnerConfig_t, rkk_mask, kInt32, 0),
    TB_STEP(XrInnerConfig_t, caps_option1, kInt32, 0),
    TB_STEP(XrInnerConfig_t, if_addr, kInt32, 0),
    TB_STEP(XrInnerConfig_t, direction_cap, kInt32, 0),
    TB_STEP(XrInnerConfig_t, fan_control, kInt32, 0),
    TB_STEP(XrInnerConfig_t, warning_pair, kInt32, 0),
    TB_STEP(XrInnerConfig_t, caps_option2, kInt32, 0),
};
IO_VALUES_LAYOUT(kUnitValues, XrInnerConfig_t, kUnitValueSteps);

// After the set-point limits: heating-optimisation enable and
// timer-extension duration.
constexpr LineStep kAutoValueSteps[] = {
    TB_STEP(XrInnerConfig_t, heat_opt_enable, kInt32, 0),
    TB_STEP(XrInnerConfig_t, te_duration, kInt32, 0),
};
IO_VALUES_LAYOUT(kAutoValues, XrInnerConfig_t, kAutoValueSteps);

constexpr RecordStep kUnitValuesStep{RecordPart::kValues, &kUnitValues};
constexpr RecordStep kLimSStep{RecordPart::kSection, &kLimS};
constexpr RecordStep kAutoValuesStep{RecordPart::kValues, &kAutoValues};
constexpr RecordStep kTrendStep{RecordPart::kTrend};

// "XrIn", "XrIn-P": PCom, Rep, Lim, Wat, InS, the daily-data count 4 and
// index, D, the unit values, LimS, the automatic values, TT with the trend
// flag.
constexpr auto& kLocalSteps =
    kUnitDailySteps<kUnitValuesStep, kLimSStep, kAutoValuesStep, kTrendStep>;

// "XrIn-R": the same without the daily data and the trend.
constexpr auto& kRemoteSteps = kUnitSteps<kUnitValuesStep, kLimSStep, kAutoValuesStep>;

constexpr FormTexts kLocalTexts{"XrIn", "Illegal Data Version of XrInner",
                                "ReportData Size Error XrInner", "Illegal End Name of XrInner",
                                "Could not Add to Manager XrInner"};
constexpr FormTexts kProxyTexts{"XrIn-P", "Illegal Data Version of XrInner-P",
                                "ReportData Size Error XrInner-P", "Illegal End Name of XrInner-P",
                                "Could not Add to Manager XrInner-P"};
constexpr FormTexts kRemoteTexts{"XrIn-R", "Illegal Data Version of XrInner-R", nullptr,
                                 "Illegal End Name of XrInner-R",
                                 "Could not Add to Manager XrInner-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

RecordParts CPntXrInner::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.rep = &m_Counter.GetRep();
    parts.lim = &m_Lim;
    parts.wat = &m_Wat;
    parts.Keep(kInS, m_StoredOp);
    parts.index = &m_nDailyIndex;
    parts.daily = &m_DailyData;
    parts.values = &m_Config;
    parts.Keep(kLimS, m_LimS);
    parts.ring = &m_pTrendRing;
    return parts;
}

const PointRecord& CPntXrInnerLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrInnerProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrInnerRemote::Record() const {
    return kRemoteRecord;
}
