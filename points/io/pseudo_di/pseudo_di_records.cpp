// The records of the three computed digital point forms in ManagerData.mpd
// and the lines each form prints when its record or its registration
// fails.
#include "points/io/pseudo_di/pseudo_di.h"
#include "points/kind/binary_input_steps.h"

namespace {

constexpr LineStep kValueSteps[] = {
    TB_STEP(PseudoDiValues_t, source_id, kInt32, 0),
    TB_STEP(PseudoDiValues_t, source_setting, kInt32, 0),
    TB_STEP(PseudoDiValues_t, suspend, kInt32, 0),
    TB_STEP(PseudoDiValues_t, vistra_address, kInt32, 0),
    TB_STEP(PseudoDiValues_t, sub_index, kInt32, 0),
    TB_STEP(PseudoDiValues_t, eval_mode, kInt32, 0),
    TB_STEP(PseudoDiValues_t, rate, kFloat, 1),
};
IO_VALUES_LAYOUT(kValues, PseudoDiValues_t, kValueSteps);

// "PseudoDi", "PseudoDi-P", "PseudoDi-R": the binary input's steps with
// the six ints and the rate as the values.
constexpr auto& kLocalSteps = kBinaryInputSteps<&kValues>;
constexpr auto& kRemoteSteps = kBinaryInputRemoteSteps<&kValues>;

constexpr char kAddLine[] = "Could Not Add to Manager Pseudo Di";

constexpr FormTexts kLocalTexts{"PseudoDi", "Illegal Data Version of Pseudo Di",
                                "Illegal DailyDataNum Pseudo Di", "Illegal End Name of Pseudo Di",
                                kAddLine};
constexpr FormTexts kProxyTexts{"PseudoDi-P", "Illegal Data Version of PseudoDi-P",
                                "Illegal DailyDataNum PseudoDi-P", "Illegal End Name of PseudoDi-P",
                                kAddLine};
constexpr FormTexts kRemoteTexts{"PseudoDi-R", "Illegal Data Version of PseudoDi-R", nullptr,
                                 "Illegal End Name of PseudoDi-R", kAddLine};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

const PointRecord& CPntPseudoDiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntPseudoDiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntPseudoDiRemote::Record() const {
    return kRemoteRecord;
}
