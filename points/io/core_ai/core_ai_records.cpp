// The record of the analog input in ManagerData.mpd and the lines it
// prints when its record or its registration fails.
#include "points/io/core_ai/core_ai.h"
#include "points/kind/analog_input_steps.h"

namespace {

// "Ai", "Ai-R": the analog input's steps, none of its own; "Ai-P" the
// same without the trend.
constexpr auto& kLocalSteps = kAnalogInputSteps<>;
constexpr auto& kProxySteps = kAnalogInputProxySteps<>;

constexpr FormTexts kLocalTexts{"Ai", "Illegal Data Vaersion of AiLocal", nullptr,
                                "Illegal End Name of AiLocal", "Could not Add to Manager AiLocal"};

constexpr FormTexts kProxyTexts{"Ai-P", "Illegal Data Vaersion of AiProxy", nullptr,
                                "Illegal End Name of AiProxy", "Could not Add to Manager Ai-P"};

constexpr FormTexts kRemoteTexts{"Ai-R", "Illegal Data Vaersion of AiRemote", nullptr,
                                 "Illegal End Name of Ai-R", "Could not Add to Manager Ai-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kProxySteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kLocalSteps);

}  // namespace

const PointRecord& CPntCoreAiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntCoreAiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntCoreAiRemote::Record() const {
    return kRemoteRecord;
}
