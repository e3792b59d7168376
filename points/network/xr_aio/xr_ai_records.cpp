// The records of the three network analog input forms in ManagerData.mpd
// and the lines each form prints when its record or its registration fails.
#include "points/kind/analog_input_steps.h"
#include "points/network/xr_aio/xr_ai.h"

namespace {

constexpr LineStep kValueSteps[] = {
    TB_STEP(XrAiValues_t, data_format, kInt32, 0),
};
IO_VALUES_LAYOUT(kValues, XrAiValues_t, kValueSteps);

// "XrAi", "XrAi-R": the analog input's steps with the data format as its
// own; "XrAi-P" the same without the trend.
constexpr RecordStep kValuesStep{RecordPart::kValues, &kValues};
constexpr auto& kTrendSteps = kAnalogInputSteps<kValuesStep>;
constexpr auto& kProxySteps = kAnalogInputProxySteps<kValuesStep>;

constexpr FormTexts kLocalTexts{"XrAi", "Illegal Data Vaersion of XrAiLocal", nullptr,
                                "Illegal End Name of XrAiLocal",
                                "Could not Add to Manager XrAiLocal"};
constexpr FormTexts kProxyTexts{"XrAi-P", "Illegal Data Vaersion of XrAiProxy", nullptr,
                                "Illegal End Name of XrAiProxy", "Could not Add to Manager XrAi-P"};
constexpr FormTexts kRemoteTexts{"XrAi-R", "Illegal Data Vaersion of XrAiRemote", nullptr,
                                 "Illegal End Name of XrAi-R", "Could not Add to Manager XrAi-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kTrendSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kProxySteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kTrendSteps);

}  // namespace

const PointRecord& CPntXrAiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrAiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrAiRemote::Record() const {
    return kRemoteRecord;
}
