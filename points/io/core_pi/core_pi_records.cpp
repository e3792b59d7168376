// The records of the three pulse input forms in ManagerData.mpd and the
// lines each form prints when its record or its registration fails.
#include "points/io/core_pi/core_pi.h"
#include "points/kind/pulse_record_steps.h"

namespace {

constexpr FormTexts kLocalTexts{"Pi", "Illegal Version of Pi", "PulseData Size Error Pi",
                                "Illegal End Name of Pi", "Could not Add to Manager Pi"};
constexpr FormTexts kProxyTexts{"Pi-P", "Illegal Version of Pi-P", "PulseData Size Error Pi-P",
                                "Illegal End Name of Pi-P", "Could not Add to Manager Pi-P"};
constexpr FormTexts kRemoteTexts{"Pi-R", "Illegal Version of Pi-R", nullptr,
                                 "Illegal End Name of Pi-R", "Could not Add to Manager Pi-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kPulseRecordSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kPulseRecordSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kPulseRemoteRecordSteps);

}  // namespace

const PointRecord& CPntCorePiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntCorePiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntCorePiRemote::Record() const {
    return kRemoteRecord;
}
