// The records of the three network pulse input forms in ManagerData.mpd and
// the lines each form prints when its record or its registration fails.
#include "points/kind/pulse_record_steps.h"
#include "points/network/xr_pi/xr_pi.h"

namespace {

constexpr FormTexts kLocalTexts{"XrPi", "Illegal Version of XrPi", "PulseData Size Error XrPi",
                                "Illegal End Name of XrPi", "Could not Add to Manager XrPi"};
constexpr FormTexts kProxyTexts{"XrPi-P", "Illegal Version of XrPi", "PulseData Size Error XrPi-P",
                                "Illegal End Name of XrPi-P", "Could not Add to Manager XrPi"};
constexpr FormTexts kRemoteTexts{"XrPi-R", "Illegal Version of XrPi-R", nullptr,
                                 "Illegal End Name of XrPi-R", "Could not Add to Manager XrPi-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kPulseRecordSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kPulseRecordSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kPulseRemoteRecordSteps);

}  // namespace

const PointRecord& CPntXrPiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntXrPiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntXrPiRemote::Record() const {
    return kRemoteRecord;
}
