// The records of the three network pulse input forms in ManagerData.mpd and
// the lines each form prints when its record or its registration fails.
#include "points/network/xr_pi/xr_pi.h"

namespace {

// "XrPi", "XrPi-P": PCom, PiCom, the pulse-entry count 4 and index, P, and
// PT only with the trend flag.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},  {RecordPart::kPiCom},      {RecordPart::kSeriesHead},
    {RecordPart::kPulse}, {RecordPart::kPulseTrend},
};

// "XrPi-R": PCom, PiCom.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kPiCom},
};

constexpr FormTexts kLocalTexts{"XrPi", "Illegal Version of XrPi", "PulseData Size Error XrPi",
                                "Illegal End Name of XrPi", "Could not Add to Manager XrPi"};
constexpr FormTexts kProxyTexts{"XrPi-P", "Illegal Version of XrPi", "PulseData Size Error XrPi-P",
                                "Illegal End Name of XrPi-P", "Could not Add to Manager XrPi"};
constexpr FormTexts kRemoteTexts{"XrPi-R", "Illegal Version of XrPi-R", nullptr,
                                 "Illegal End Name of XrPi-R", "Could not Add to Manager XrPi-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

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
