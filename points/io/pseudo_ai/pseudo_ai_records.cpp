// The records of the three computed analog point forms in ManagerData.mpd
// and the lines each form prints when its record or its registration
// fails.
#include "points/io/pseudo_ai/pseudo_ai.h"
#include "points/kind/analog_input_steps.h"

namespace {

constexpr LineStep kValueSteps[] = {
    TB_STEP(PseudoAiValues_t, threshold, kFloat, 2),
    TB_STEP(PseudoAiValues_t, parent_id, kInt32, 0),
    TB_STEP(PseudoAiValues_t, subtype, kInt32, 0),
};
IO_VALUES_LAYOUT(kValues, PseudoAiValues_t, kValueSteps);

// "PseudoAi", "PseudoAi-R": the analog input's steps with the change
// threshold, the parent point, the subtype and ANLinkP (only for the linked
// subtype) as its own; "PseudoAi-P" the same without the trend.
constexpr RecordStep kValuesStep{RecordPart::kValues, &kValues};
constexpr RecordStep kLinkStep{RecordPart::kLink, &kANLinkP};
constexpr auto& kLocalSteps = kAnalogInputSteps<kValuesStep, kLinkStep>;
constexpr auto& kProxySteps = kAnalogInputProxySteps<kValuesStep, kLinkStep>;

constexpr FormTexts kLocalTexts{"PseudoAi", "Illegal Data Version of PseudoAiLocal", nullptr,
                                "Illegal End Name of PseudoAiLocal",
                                "Could not Add to Manager PseudoAiLocal"};
constexpr FormTexts kProxyTexts{"PseudoAi-P", "Illegal Data Version of PseudoAiProxy", nullptr,
                                "Illegal End Name of PseudoAiProxy",
                                "Could not Add to Manager PseudoAi-P"};
// The Remote form fails its record without a line.
constexpr FormTexts kRemoteTexts{"PseudoAi-R", nullptr, nullptr, nullptr,
                                 "Could not Add to Manager Pseudo Ai-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kProxySteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kLocalSteps);

}  // namespace

const PointRecord& CPntPseudoAiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntPseudoAiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntPseudoAiRemote::Record() const {
    return kRemoteRecord;
}
