// The records of the three virtual pulse point forms in ManagerData.mpd and
// the lines each form prints when its record or its registration fails.
#include "points/io/virtual_pi/virtual_pi.h"

namespace {

constexpr LineStep kValueSteps[] = {
    TB_STEP(VirtualPiValues_t, vistra_address, kInt32, 0),
    TB_STEP(VirtualPiValues_t, voltage, kFloat, 3),
    TB_STEP(VirtualPiValues_t, idle_power, kFloat, 3),
};
IO_VALUES_LAYOUT(kValues, VirtualPiValues_t, kValueSteps);

// "VirtualPi", "VirtualPi-P": PCom, PiCom, the Vistra address, voltage and
// idle power, the pulse-entry count 4 and index, P, and PT only with the
// trend flag.
constexpr RecordStep kLocalSteps[] = {
    {RecordPart::kPCom},       {RecordPart::kPiCom}, {RecordPart::kValues, &kValues},
    {RecordPart::kSeriesHead}, {RecordPart::kPulse}, {RecordPart::kPulseTrend},
};

// "VirtualPi-R": PCom, PiCom, the Vistra address, voltage and idle power.
constexpr RecordStep kRemoteSteps[] = {
    {RecordPart::kPCom},
    {RecordPart::kPiCom},
    {RecordPart::kValues, &kValues},
};

constexpr FormTexts kLocalTexts{"VirtualPi", "Illegal Version of VirtualPi",
                                "PulseData Size Error VirtualPi", "Illegal End Name of VirtualPi",
                                "Could not Add to Manager VirtualPi"};
constexpr FormTexts kProxyTexts{
    "VirtualPi-P", "Illegal Version of VirtualPi-P", "PulseData Size Error VirtualPi-P",
    "Illegal End Name of VirtualPi-P", "Could not Add to Manager VirtualPi-P"};
constexpr FormTexts kRemoteTexts{"VirtualPi-R", "Illegal Version of VirtualPi-R", nullptr,
                                 "Illegal End Name of VirtualPi-R",
                                 "Could not Add to Manager VirtualPi-R"};

IO_POINT_RECORD(kLocalRecord, kLocalTexts, kLocalSteps);
IO_POINT_RECORD(kProxyRecord, kProxyTexts, kLocalSteps);
IO_POINT_RECORD(kRemoteRecord, kRemoteTexts, kRemoteSteps);

}  // namespace

const PointRecord& CPntVirtualPiLocal::Record() const {
    return kLocalRecord;
}

const PointRecord& CPntVirtualPiProxy::Record() const {
    return kProxyRecord;
}

const PointRecord& CPntVirtualPiRemote::Record() const {
    return kRemoteRecord;
}
