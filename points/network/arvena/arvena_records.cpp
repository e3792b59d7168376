// The record of the desiccant ventilator in ManagerData.mpd and the lines it
// prints when its record or its registration fails.
#include "points/core/textblock/section_layout.h"
#include "points/network/arvena/pnt_xr_arvena.h"
#include "points/network/inner/inner_record_steps.h"

namespace {

// After the daily data: Vistra address, RKK mask, fan-step capability,
// warning-pair flag.
constexpr LineStep kUnitValueSteps[] = {
    TB_STEP(XrArvenaValues_t, vistra_address, kInt32, 0),
    TB_STEP(XrArvenaValues_t, rkk_mask, kInt32, 0),
    TB_STEP(XrArvenaValues_t, fan_cap, kInt32, 0),
    TB_STEP(XrArvenaValues_t, warning_pair, kInt32, 0),
};
IO_VALUES_LAYOUT(kUnitValues, XrArvenaValues_t, kUnitValueSteps);

// After the trend: the three stored settings.
constexpr LineStep kStoredSteps[] = {
    TB_STEP_AT(XrArvenaValues_t, stored, 0, kInt32, 0),
    TB_STEP_AT(XrArvenaValues_t, stored, 1, kInt32, 0),
    TB_STEP_AT(XrArvenaValues_t, stored, 2, kInt32, 0),
};
IO_VALUES_LAYOUT(kStoredValues, XrArvenaValues_t, kStoredSteps);

constexpr RecordStep kUnitValuesStep{RecordPart::kValues, &kUnitValues};
constexpr RecordStep kTrendStep{RecordPart::kTrend};
constexpr RecordStep kStoredValuesStep{RecordPart::kValues, &kStoredValues};
constexpr RecordStep kRecordFlagStep{RecordPart::kRecordFlag, nullptr, 1};

// PCom, Rep, Lim, Wat, InS, the daily-data count 4 and index, D, the unit
// values, TT with the trend flag, the stored settings, and from version 1
// the record flag.
constexpr auto& kSteps =
    kUnitDailySteps<kUnitValuesStep, kTrendStep, kStoredValuesStep, kRecordFlagStep>;

// The version line keeps its own spelling; a wrong count prints nothing.
constexpr FormTexts kTexts{"XrArvena", "Illegal Data Version of XrArvenat", nullptr,
                           "Illegal End Name of XrArvena", "Could not Add to Manager XrArvena"};

IO_POINT_RECORD_UP_TO(kRecord, kTexts, kSteps, 1);

}  // namespace

// The indoor unit's parts, with the desiccant ventilator's values and the
// record flag; the record holds no set-point limits.
RecordParts CPntXrArvena::Parts() {
    RecordParts parts = CPntXrInner::Parts();
    parts.values = &m_Values;
    parts.record_flag = &m_byRecordFlag;
    return parts;
}

const PointRecord& CPntXrArvenaLocal::Record() const {
    return kRecord;
}
