// The kind registry's readers: what the point model's lower parts reach of
// the kinds through their hooks (the display helpers' common records, the
// computed digital point's network pulse source, the virtual pulse point's
// outdoor current, the indoor unit's optimum-start record).
#include "points/core/gui_lib/pnt_com_readers.h"
#include "points/core/loader/opt_startup.h"
#include "points/core/mira_point.h"
#include "points/io/bacnet/bacnet_analog.h"
#include "points/io/core_pi/core_pi.h"
#include "points/io/pseudo_ai/pseudo_ai.h"
#include "points/io/pseudo_di/pseudo_di_sources.h"
#include "points/io/virtual_pi/virtual_pi.h"
#include "points/io/wago/wago_analog.h"
#include "points/io/wago/wago_pi.h"
#include "points/kind/outdoor_current.h"
#include "points/kind_registry.h"
#include "points/network/inner/inner_makers.h"
#include "points/network/outer/xr_outer.h"
#include "points/network/xr_pi/xr_pi.h"

namespace {

// ---- The kinds' common records for the display helpers ----

// Reads the record of the kind it is made for, false for any other.
template <class Kind, class Record, auto Get>
bool ReadComOf(CMiraPoint& point, Record& record) {
    auto* kind = dynamic_cast<Kind*>(&point);
    if (kind == nullptr) {
        return false;
    }
    record = (kind->*Get)();
    return true;
}

template <class Kind>
constexpr auto kReadPiCom = ReadComOf<Kind, PiCom_t, &Kind::GetPiCom>;
template <class Kind>
constexpr auto kReadAiCom = ReadComOf<Kind, AiCom_t, &Kind::GetAiCom>;
template <class Kind>
constexpr auto kReadAoCom = ReadComOf<Kind, AoCom_t, &Kind::GetAoCom>;

// ---- What the computed digital point reads of a network pulse point ----

// Usable while its link is normal; then its count and the scale of its
// pulse settings.
bool ReadXrPulseSource(CMiraPoint& point, PulseSourceReading& reading) {
    auto* pulse = dynamic_cast<CPntXrPi*>(&point);
    if (pulse == nullptr) {
        return false;
    }
    reading.usable = pulse->IsLinkUp() == 1;
    if (reading.usable) {
        reading.count = pulse->GetCount();
        PiCom_t record;
        pulse->GetPiCom(record);
        reading.scale = record.scale;
    }
    return true;
}

}  // namespace

void InstallKindReaders() {
    SetPiComReader(kTypeCorePi, kReadPiCom<CPntCorePi>);
    SetPiComReader(kTypeVirtualPi, kReadPiCom<CPntVirtualPi>);
    SetPiComReader(kTypeWagoPi, kReadPiCom<CPntWagoPi>);
    SetAiComReader(kTypePAi, kReadAiCom<CPntPseudoAi>);
    SetAiComReader(kTypeWagoAi, kReadAiCom<CPntWagoAi>);
    SetAiComReader(kTypeBACnetAi, kReadAiCom<CPntBACnetAi>);
    SetAoComReader(kTypeWagoAo, kReadAoCom<CPntWagoAo>);
    SetAoComReader(kTypeBACnetAo, kReadAoCom<CPntBACnetAo>);
    SetNetworkPulseReader(ReadXrPulseSource);
    SetOutdoorCurrentReader(ReadXrOuterCurrent);
    SetOptStartRecordTaker(TakeXrInnerOptStartRecord);
}
