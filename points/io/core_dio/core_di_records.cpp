// The records of the three digital input forms in ManagerData.mpd and the
// lines each form prints when its record or its registration fails.
#include "points/io/core_dio/core_di.h"
#include "points/kind/binary_input_steps.h"

namespace {

constexpr LineStep kValueSteps[] = {
    TB_STEP(CoreDiValues_t, polarity, kInt32, 0),
    TB_STEP(CoreDiValues_t, input_use, kInt32, 0),
};
IO_VALUES_LAYOUT(kValues, CoreDiValues_t, kValueSteps);

// "Di", "Di-P", "Di-R": the binary input's steps with polarity and input
// use as the values.
constexpr auto& kLocalSteps = kBinaryInputSteps<&kValues>;
constexpr auto& kRemoteSteps = kBinaryInputRemoteSteps<&kValues>;

constexpr FormTexts kLocalTexts{"Di", "Illegal Data Version of Di", "Illegal DailyDataNum Di",
                                "Illegal End Name of Di", "Could Not Add to Manager Di"};
constexpr FormTexts kProxyTexts{"Di-P", "Illegal Data Version of Di", "Illegal DailyDataNum Di-P",
                                "Illegal End Name of Di", "Could Not Add to Manager Di"};
constexpr FormTexts kRemoteTexts{"Di-R", "Illegal Data Version of Di-R", nullptr,
                                 "Illegal End Name of Di", "Could Not Add to Manager Di"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

const PointRecord& CPntCoreDiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntCoreDiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntCoreDiRemote::Record() const {
    return kRemoteRecord;
}
