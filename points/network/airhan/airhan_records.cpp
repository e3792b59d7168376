// The records of the three air-handling unit forms in ManagerData.mpd and
// the lines each form prints when its record or its registration fails.
#include "points/core/textblock/section_layout.h"
#include "points/network/airhan/pnt_xr_airhan.h"
#include "points/network/inner/inner_record_steps.h"

namespace {

// After the daily data: RKK mask, capability option 1, sign-alarm flag,
// warning-pair flag, capability option 2.
constexpr LineStep kValueSteps[] = {
    TB_STEP(XrAirhanValues_t, rkk_mask, kInt32, 0),
    TB_STEP(XrAirhanValues_t, caps_option1, kInt32, 0),
    TB_STEP(XrAirhanValues_t, sign_alarm, kInt32, 0),
    TB_STEP(XrAirhanValues_t, warning_pair, kInt32, 0),
    TB_STEP(XrAirhanValues_t, caps_option2, kInt32, 0),
};
IO_VALUES_LAYOUT(kValues, XrAirhanValues_t, kValueSteps);

constexpr RecordStep kValuesStep{RecordPart::kValues, &kValues};
constexpr RecordStep kAirhanTStep{RecordPart::kSection, &kAirhanT};
constexpr RecordStep kTrendStep{RecordPart::kTrend};

// "XrAir", "XrAir-P": PCom, Rep, Lim, Wat, InS, the daily-data count 4 and
// index, D, the values, AirhanT, TT with the trend flag.
constexpr auto& kLocalSteps = kUnitDailySteps<kValuesStep, kAirhanTStep, kTrendStep>;

// "XrAir-R": the same without the daily data and the trend.
constexpr auto& kRemoteSteps = kUnitSteps<kValuesStep, kAirhanTStep>;

constexpr FormTexts kLocalTexts{"XrAir", "Illegal Data Version of XrAirhan",
                                "ReportData Size Error XrAirhan", "Illegal End Name of XrAirhan",
                                "Could not Add to Manager XrAirhan"};
constexpr FormTexts kProxyTexts{
    "XrAir-P", "Illegal Data Version of XrAirhan-P", "ReportData Size Error XrAirhan-P",
    "Illegal End Name of XrAirhan-P", "Could not Add to Manager XrAirhan-P"};
constexpr FormTexts kRemoteTexts{"XrAir-R", "Illegal Data Version of XrAirhan-R", nullptr,
                                 "Illegal End Name of XrAirhan-R",
                                 "Could not Add to Manager XrAirhan-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

RecordParts CPntXrAirhan::Parts() {
    // The indoor unit's parts with the kind's own; the record holds no
    // set-point limits.
    RecordParts parts = CPntXrInner::Parts();
    parts.values = &m_Values;
    parts.Keep(kAirhanT, m_Table);
    return parts;
}

const PointRecord& CPntXrAirhanLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrAirhanProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrAirhanRemote::Record() const {
    return kRemoteRecord;
}
