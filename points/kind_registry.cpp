// The registry of the point kinds: the one place that names every kind.
// It holds the factory's table of kind tags (what the loader makes of each
// record tag, see points/core/loader/point_kinds.h) and installs the
// kind-specific readers that the point model's lower parts reach through
// their hooks (the display helpers' common records, the computed digital
// point's network pulse source, the virtual pulse point's outdoor current,
// the indoor unit's optimum-start record).  Nothing below points/ names a
// kind; a new kind is added here.
#include "points/kind_registry.h"

#include <iterator>

#include "points/core/gui_lib/pnt_com_readers.h"
#include "points/core/loader/opt_startup.h"
#include "points/core/loader/point_kinds.h"
#include "points/io/bacnet/bacnet_analog.h"
#include "points/io/bacnet/bacnet_makers.h"
#include "points/io/core_ai/core_ai_makers.h"
#include "points/io/core_dio/core_dio_makers.h"
#include "points/io/core_pi/core_pi.h"
#include "points/io/core_pi/core_pi_makers.h"
#include "points/io/nlight/nlight_makers.h"
#include "points/io/pseudo_ai/pseudo_ai.h"
#include "points/io/pseudo_ai/pseudo_ai_makers.h"
#include "points/io/pseudo_di/pseudo_di_makers.h"
#include "points/io/pseudo_di/pseudo_di_sources.h"
#include "points/io/rs485/rs485_makers.h"
#include "points/io/seq/seq_makers.h"
#include "points/io/showcase/showcase_makers.h"
#include "points/io/virtual_pi/outdoor_current.h"
#include "points/io/virtual_pi/virtual_pi.h"
#include "points/io/virtual_pi/virtual_pi_makers.h"
#include "points/io/wago/wago_analog.h"
#include "points/io/wago/wago_makers.h"
#include "points/io/wago/wago_pi.h"
#include "points/network/airhan/airhan_makers.h"
#include "points/network/arvena/arvena_makers.h"
#include "points/network/chiller/chiller_makers.h"
#include "points/network/inner/inner_makers.h"
#include "points/network/outer/outer_makers.h"
#include "points/network/outer/xr_outer.h"
#include "points/network/vent/vent_makers.h"
#include "points/network/xr_aio/xr_aio_makers.h"
#include "points/network/xr_dio/xr_dio_makers.h"
#include "points/network/xr_pi/xr_pi.h"
#include "points/network/xr_pi/xr_pi_makers.h"

namespace {

constexpr UnitRole M = UnitRole::kMain;
constexpr UnitRole S = UnitRole::kSub;

// One line a kind, so that a kind's maker is set where its class is built.
constexpr PointKind kKinds[] = {
    {"Ai", "CPntCoreAiLocal", 1, M, MakeCoreAiLocal},
    {"Ai-P", "CPntCoreAiProxy", 1, M, MakeCoreAiProxy},
    {"Ai-R", "CPntCoreAiRemote", 1, S, MakeCoreAiRemote},
    {"Ao", "CPntCoreAoLocal", 11, M, MakeCoreAoLocal},
    {"Ao-P", "CPntCoreAoProxy", 11, M, MakeCoreAoProxy},
    {"Ao-R", "CPntCoreAoRemote", 11, S, MakeCoreAoRemote},
    {"Di", "CPntCoreDiLocal", 4, M, MakeCoreDiLocal},
    {"Di-P", "CPntCoreDiProxy", 4, M, MakeCoreDiProxy},
    {"Di-R", "CPntCoreDiRemote", 4, S, MakeCoreDiRemote},
    {"Do", "CPntCoreDoLocal", 3, M, MakeCoreDoLocal},
    {"Do-P", "CPntCoreDoProxy", 3, M, MakeCoreDoProxy},
    {"Do-R", "CPntCoreDoRemote", 3, S, MakeCoreDoRemote},
    {"Pi", "CPntCorePiLocal", 5, M, MakeCorePiLocal},
    {"Pi-P", "CPntCorePiProxy", 5, M, MakeCorePiProxy},
    {"Pi-R", "CPntCorePiRemote", 5, S, MakeCorePiRemote},
    {"XrDi", "CPntXrDiLocal", 6, M, MakeXrDiLocal},
    {"XrDi-P", "CPntXrDiProxy", 6, M, MakeXrDiProxy},
    {"XrDi-R", "CPntXrDiRemote", 6, S, MakeXrDiRemote},
    {"XrDio", "CPntXrDioLocal", 7, M, MakeXrDioLocal},
    {"XrDio-P", "CPntXrDioProxy", 7, M, MakeXrDioProxy},
    {"XrDio-R", "CPntXrDioRemote", 7, S, MakeXrDioRemote},
    {"XrIn", "CPntXrInnerLocal", 9, M, MakeXrInnerLocal},
    {"XrIn-P", "CPntXrInnerProxy", 9, M, MakeXrInnerProxy},
    {"XrIn-R", "CPntXrInnerRemote", 9, S, MakeXrInnerRemote},
    {"XrAir", "CPntXrAirhanLocal", 9, M, MakeXrAirhanLocal},
    {"XrAir-P", "CPntXrAirhanProxy", 9, M, MakeXrAirhanProxy},
    {"XrAir-R", "CPntXrAirhanRemote", 9, S, MakeXrAirhanRemote},
    {"XrChil", "CPntXrChillerLocal", 9, M, MakeXrChillerLocal},
    {"XrChil-P", "CPntXrChillerProxy", 9, M, MakeXrChillerProxy},
    {"XrChil-R", "CPntXrChillerRemote", 9, S, MakeXrChillerRemote},
    {"XrVent", "CPntXrVentLocal", 9, M, MakeXrVentLocal},
    {"XrVent-P", "CPntXrVentProxy", 9, M, MakeXrVentProxy},
    {"XrVent-R", "CPntXrVentRemote", 9, S, MakeXrVentRemote},
    {"XrArvena", "CPntXrArvenaLocal", 9, M, MakeXrArvenaLocal},
    {"XrOut", "CPntXrOuterLocal", 8, M, MakeXrOuterLocal},
    {"XrOut-P", "CPntXrOuterProxy", 8, M, MakeXrOuterProxy},
    {"XrOut-R", "CPntXrOuterRemote", 8, S, MakeXrOuterRemote},
    {"XrPi", "CPntXrPiLocal", 2, M, MakeXrPiLocal},
    {"XrPi-P", "CPntXrPiProxy", 2, M, MakeXrPiProxy},
    {"XrPi-R", "CPntXrPiRemote", 2, S, MakeXrPiRemote},
    {"XrAi", "CPntXrAiLocal", 15, M, MakeXrAiLocal},
    {"XrAi-P", "CPntXrAiProxy", 15, M, MakeXrAiProxy},
    {"XrAi-R", "CPntXrAiRemote", 15, S, MakeXrAiRemote},
    {"XrAo", "CPntXrAoLocal", 17, M, MakeXrAoLocal},
    {"XrAo-P", "CPntXrAoProxy", 17, M, MakeXrAoProxy},
    {"XrAo-R", "CPntXrAoRemote", 17, S, MakeXrAoRemote},
    {"NLight", "CPntNLightLocal", 10, M, MakeNLightLocal},
    {"NLight-P", "CPntNLightProxy", 10, M, MakeNLightProxy},
    {"NLight-R", "CPntNLightRemote", 10, S, MakeNLightRemote},
    {"RS485", "CPntRS485", 12, M, MakeRS485},
    {"PseudoAi", "CPntPseudoAiLocal", 16, M, MakePseudoAiLocal},
    {"PseudoAi-P", "CPntPseudoAiProxy", 16, M, MakePseudoAiProxy},
    {"PseudoAi-R", "CPntPseudoAiRemote", 16, S, MakePseudoAiRemote},
    {"Showcase", "CPntShowcaseLocal", 18, M, MakeShowcaseLocal},
    {"XrDefrost", "CPntXrDefrostLocal", 19, M, MakeXrDefrostLocal},
    {"SeqAi", "CPntSeqAiLocal", 20, M, MakeSeqAiLocal},
    {"SeqAo", "CPntSeqAoLocal", 21, M, MakeSeqAoLocal},
    {"SeqDi", "CPntSeqDiLocal", 22, M, MakeSeqDiLocal},
    {"SeqDio", "CPntSeqDioLocal", 23, M, MakeSeqDioLocal},
    {"VirtualPi", "CPntVirtualPiLocal", 24, M, MakeVirtualPiLocal},
    {"VirtualPi-P", "CPntVirtualPiProxy", 24, M, MakeVirtualPiProxy},
    {"VirtualPi-R", "CPntVirtualPiRemote", 24, S, MakeVirtualPiRemote},
    {"PseudoDi", "CPntPseudoDiLocal", 25, M, MakePseudoDiLocal},
    {"PseudoDi-P", "CPntPseudoDiProxy", 25, M, MakePseudoDiProxy},
    {"PseudoDi-R", "CPntPseudoDiRemote", 25, S, MakePseudoDiRemote},
    {"WagoAi", "CPntWagoAiLocal", 29, M, MakeWagoAiLocal},
    {"WagoAo", "CPntWagoAoLocal", 28, M, MakeWagoAoLocal},
    {"WagoDi", "CPntWagoDiLocal", 27, M, MakeWagoDiLocal},
    {"WagoDio", "CPntWagoDioLocal", 26, M, MakeWagoDioLocal},
    {"WagoPi", "CPntWagoPiLocal", 30, M, MakeWagoPiLocal},
    {"BACnetAi", "CPntBACnetAiLocal", 33, M, MakeBACnetAiLocal},
    {"BACnetAo", "CPntBACnetAoLocal", 34, M, MakeBACnetAoLocal},
    {"BACnetDi", "CPntBACnetDiLocal", 31, M, MakeBACnetDiLocal},
    {"BACnetDio", "CPntBACnetDioLocal", 32, M, MakeBACnetDioLocal},
    {"BACnetMi", "CPntBACnetMiLocal", 38, M, MakeBACnetMiLocal},
    {"BACnetMo", "CPntBACnetMoLocal", 39, M, MakeBACnetMoLocal},
};
static_assert(std::size(kKinds) == kPointKindCount);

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
    reading.usable = pulse->IsCommNormal() == 1;
    if (reading.usable) {
        reading.count = pulse->GetCount();
        PiCom_t record;
        pulse->GetPiCom(record);
        reading.scale = record.scale;
    }
    return true;
}

}  // namespace

const PointKind* GetPointKinds() {
    return kKinds;
}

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

