// The records of the three pulse input forms in ManagerData.mpd and the
// lines each form prints when its record or its registration fails.
#include "points/io/core_pi/core_pi.h"

namespace {

// "Pi", "Pi-P": PCom, PiCom, the pulse-entry count 4 and index, P, and PT
// only with the trend flag.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},  {RecordPart::kPiCom},      {RecordPart::kSeriesHead},
    {RecordPart::kPulse}, {RecordPart::kPulseTrend},
};

// "Pi-R": PCom, PiCom.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kPiCom},
};

constexpr FormTexts kLocalTexts{"Pi", "Illegal Version of Pi", "PulseData Size Error Pi",
                                "Illegal End Name of Pi", "Could not Add to Manager Pi"};
constexpr FormTexts kProxyTexts{"Pi-P", "Illegal Version of Pi-P", "PulseData Size Error Pi-P",
                                "Illegal End Name of Pi-P", "Could not Add to Manager Pi-P"};
constexpr FormTexts kRemoteTexts{"Pi-R", "Illegal Version of Pi-R", nullptr,
                                 "Illegal End Name of Pi-R", "Could not Add to Manager Pi-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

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
