// The registry of the point kinds, with kind_readers.cpp the one place that
// names every kind: the factory's table of kind tags (what the loader makes
// of each record tag, see points/core/loader/point_kinds.h) and the kinds
// of the loader's other items, the network ports and the BACnet devices
// (points/core/loader/item_kinds.h).  Nothing below
// points/ names a kind; a new kind is added here.  The hot-water kinds are
// not in this table: no ManagerData.mpd record makes one; their groups make
// them from HwsManagerData.mpd, through the makers of their own table
// (managers/hws/points/hws_kind.h), in the managers' layer above.
#include "points/kind_registry.h"

#include <iterator>

#include "points/core/loader/item_kinds.h"
#include "points/core/loader/point_kinds.h"
#include "points/io/bacnet/bacnet_makers.h"
#include "points/io/bacnet/bacnet_sections.h"
#include "points/io/bacnet_dev/bacnet_dev.h"
#include "points/io/core_ai/core_ai_makers.h"
#include "points/io/core_dio/core_dio_makers.h"
#include "points/io/core_pi/core_pi_makers.h"
#include "points/io/nlight/nlight_makers.h"
#include "points/io/nlight/nlight_sections.h"
#include "points/io/pseudo_ai/pseudo_ai_makers.h"
#include "points/io/pseudo_ai/pseudo_ai_sections.h"
#include "points/io/pseudo_di/pseudo_di_makers.h"
#include "points/io/rs485/rs485_makers.h"
#include "points/io/rs485/rs485_sections.h"
#include "points/io/seq/seq_makers.h"
#include "points/io/showcase/showcase_makers.h"
#include "points/io/showcase/showcase_sections.h"
#include "points/io/virtual_pi/virtual_pi_makers.h"
#include "points/io/wago/wago_makers.h"
#include "points/io/wago/wago_sections.h"
#include "points/network/airhan/airhan_makers.h"
#include "points/network/airhan/airhan_sections.h"
#include "points/network/arvena/arvena_makers.h"
#include "points/network/chiller/chiller_makers.h"
#include "points/network/chiller/chiller_sections.h"
#include "points/network/inner/inner_makers.h"
#include "points/network/inner/inner_sections.h"
#include "points/network/outer/outer_makers.h"
#include "points/network/outer/outer_sections.h"
#include "points/network/port/xr_port.h"
#include "points/network/port/xr_port_item.h"
#include "points/network/vent/vent_makers.h"
#include "points/network/vent/vent_sections.h"
#include "points/network/xr_aio/xr_aio_makers.h"
#include "points/network/xr_dio/xr_dio_makers.h"
#include "points/network/xr_pi/xr_pi_makers.h"

namespace {

constexpr UnitRole M = UnitRole::kMain;
constexpr UnitRole S = UnitRole::kSub;

// One line a kind, so that a kind's maker and add rule are set where its class is built.
constexpr PointKind kKinds[] = {
    {"Ai", "CPntCoreAiLocal", 1, M, MakeCoreAiLocal, &kAddCoreAi},
    {"Ai-P", "CPntCoreAiProxy", 1, M, MakeCoreAiProxy, &kAddCoreAi},
    {"Ai-R", "CPntCoreAiRemote", 1, S, MakeCoreAiRemote, &kAddCoreAi},
    {"Ao", "CPntCoreAoLocal", 11, M, MakeCoreAoLocal, &kAddCoreAo},
    {"Ao-P", "CPntCoreAoProxy", 11, M, MakeCoreAoProxy, &kAddCoreAo},
    {"Ao-R", "CPntCoreAoRemote", 11, S, MakeCoreAoRemote, &kAddCoreAo},
    {"Di", "CPntCoreDiLocal", 4, M, MakeCoreDiLocal, &kAddCoreDi},
    {"Di-P", "CPntCoreDiProxy", 4, M, MakeCoreDiProxy, &kAddCoreDi},
    {"Di-R", "CPntCoreDiRemote", 4, S, MakeCoreDiRemote, &kAddCoreDi},
    {"Do", "CPntCoreDoLocal", 3, M, MakeCoreDoLocal, &kAddCoreDo},
    {"Do-P", "CPntCoreDoProxy", 3, M, MakeCoreDoProxy, &kAddCoreDo},
    {"Do-R", "CPntCoreDoRemote", 3, S, MakeCoreDoRemote, &kAddCoreDo},
    {"Pi", "CPntCorePiLocal", 5, M, MakeCorePiLocal, &kAddCorePi},
    {"Pi-P", "CPntCorePiProxy", 5, M, MakeCorePiProxy, &kAddCorePi},
    {"Pi-R", "CPntCorePiRemote", 5, S, MakeCorePiRemote, &kAddCorePi},
    {"XrDi", "CPntXrDiLocal", 6, M, MakeXrDiLocal, &kAddXrDi},
    {"XrDi-P", "CPntXrDiProxy", 6, M, MakeXrDiProxy, &kAddXrDi},
    {"XrDi-R", "CPntXrDiRemote", 6, S, MakeXrDiRemote, &kAddXrDi},
    {"XrDio", "CPntXrDioLocal", 7, M, MakeXrDioLocal, &kAddXrDio},
    {"XrDio-P", "CPntXrDioProxy", 7, M, MakeXrDioProxy, &kAddXrDio},
    {"XrDio-R", "CPntXrDioRemote", 7, S, MakeXrDioRemote, &kAddXrDio},
    {"XrIn", "CPntXrInnerLocal", 9, M, MakeXrInnerLocal, &kAddXrInner},
    {"XrIn-P", "CPntXrInnerProxy", 9, M, MakeXrInnerProxy, &kAddXrInner},
    {"XrIn-R", "CPntXrInnerRemote", 9, S, MakeXrInnerRemote, &kAddXrInner},
    {"XrAir", "CPntXrAirhanLocal", 9, M, MakeXrAirhanLocal, &kAddXrAirhan},
    {"XrAir-P", "CPntXrAirhanProxy", 9, M, MakeXrAirhanProxy, &kAddXrAirhan},
    {"XrAir-R", "CPntXrAirhanRemote", 9, S, MakeXrAirhanRemote, &kAddXrAirhan},
    {"XrChil", "CPntXrChillerLocal", 9, M, MakeXrChillerLocal, &kAddXrChiller},
    {"XrChil-P", "CPntXrChillerProxy", 9, M, MakeXrChillerProxy, &kAddXrChiller},
    {"XrChil-R", "CPntXrChillerRemote", 9, S, MakeXrChillerRemote, &kAddXrChiller},
    {"XrVent", "CPntXrVentLocal", 9, M, MakeXrVentLocal, &kAddXrVent},
    {"XrVent-P", "CPntXrVentProxy", 9, M, MakeXrVentProxy, &kAddXrVent},
    {"XrVent-R", "CPntXrVentRemote", 9, S, MakeXrVentRemote, &kAddXrVent},
    {"XrArvena", "CPntXrArvenaLocal", 9, M, MakeXrArvenaLocal, &kAddXrArvena},
    {"XrOut", "CPntXrOuterLocal", 8, M, MakeXrOuterLocal, &kAddXrOuter},
    {"XrOut-P", "CPntXrOuterProxy", 8, M, MakeXrOuterProxy, &kAddXrOuter},
    {"XrOut-R", "CPntXrOuterRemote", 8, S, MakeXrOuterRemote, &kAddXrOuter},
    {"XrPi", "CPntXrPiLocal", 2, M, MakeXrPiLocal, &kAddXrPi},
    {"XrPi-P", "CPntXrPiProxy", 2, M, MakeXrPiProxy, &kAddXrPi},
    {"XrPi-R", "CPntXrPiRemote", 2, S, MakeXrPiRemote, &kAddXrPi},
    {"XrAi", "CPntXrAiLocal", 15, M, MakeXrAiLocal, &kAddXrAi},
    {"XrAi-P", "CPntXrAiProxy", 15, M, MakeXrAiProxy, &kAddXrAi},
    {"XrAi-R", "CPntXrAiRemote", 15, S, MakeXrAiRemote, &kAddXrAi},
    {"XrAo", "CPntXrAoLocal", 17, M, MakeXrAoLocal, &kAddXrAo},
    {"XrAo-P", "CPntXrAoProxy", 17, M, MakeXrAoProxy, &kAddXrAo},
    {"XrAo-R", "CPntXrAoRemote", 17, S, MakeXrAoRemote, &kAddXrAo},
    {"NLight", "CPntNLightLocal", 10, M, MakeNLightLocal, &kAddNLight},
    {"NLight-P", "CPntNLightProxy", 10, M, MakeNLightProxy, &kAddNLight},
    {"NLight-R", "CPntNLightRemote", 10, S, MakeNLightRemote, &kAddNLight},
    {"RS485", "CPntRS485", 12, M, MakeRS485, &kAddRS485},
    {"PseudoAi", "CPntPseudoAiLocal", 16, M, MakePseudoAiLocal, &kAddPAi},
    {"PseudoAi-P", "CPntPseudoAiProxy", 16, M, MakePseudoAiProxy, &kAddPAi},
    {"PseudoAi-R", "CPntPseudoAiRemote", 16, S, MakePseudoAiRemote, &kAddPAi},
    {"Showcase", "CPntShowcaseLocal", 18, M, MakeShowcaseLocal, &kAddShowcase},
    {"XrDefrost", "CPntXrDefrostLocal", 19, M, MakeXrDefrostLocal, &kAddXrDefrost},
    {"SeqAi", "CPntSeqAiLocal", 20, M, MakeSeqAiLocal, &kAddSeqAi},
    {"SeqAo", "CPntSeqAoLocal", 21, M, MakeSeqAoLocal, &kAddSeqAo},
    {"SeqDi", "CPntSeqDiLocal", 22, M, MakeSeqDiLocal, &kAddSeqDi},
    {"SeqDio", "CPntSeqDioLocal", 23, M, MakeSeqDioLocal, &kAddSeqDio},
    {"VirtualPi", "CPntVirtualPiLocal", 24, M, MakeVirtualPiLocal, &kAddVirtualPi},
    {"VirtualPi-P", "CPntVirtualPiProxy", 24, M, MakeVirtualPiProxy, &kAddVirtualPi},
    {"VirtualPi-R", "CPntVirtualPiRemote", 24, S, MakeVirtualPiRemote, &kAddVirtualPi},
    {"PseudoDi", "CPntPseudoDiLocal", 25, M, MakePseudoDiLocal, &kAddPDi},
    {"PseudoDi-P", "CPntPseudoDiProxy", 25, M, MakePseudoDiProxy, &kAddPDi},
    {"PseudoDi-R", "CPntPseudoDiRemote", 25, S, MakePseudoDiRemote, &kAddPDi},
    {"WagoAi", "CPntWagoAiLocal", 29, M, MakeWagoAiLocal, &kAddWagoAi},
    {"WagoAo", "CPntWagoAoLocal", 28, M, MakeWagoAoLocal, &kAddWagoAo},
    {"WagoDi", "CPntWagoDiLocal", 27, M, MakeWagoDiLocal, &kAddWagoDi},
    {"WagoDio", "CPntWagoDioLocal", 26, M, MakeWagoDioLocal, &kAddWagoDio},
    {"WagoPi", "CPntWagoPiLocal", 30, M, MakeWagoPiLocal, &kAddWagoPi},
    {"BACnetAi", "CPntBACnetAiLocal", 33, M, MakeBACnetAiLocal, &kAddBACnetAi},
    {"BACnetAo", "CPntBACnetAoLocal", 34, M, MakeBACnetAoLocal, &kAddBACnetAo},
    {"BACnetDi", "CPntBACnetDiLocal", 31, M, MakeBACnetDiLocal, &kAddBACnetDi},
    {"BACnetDio", "CPntBACnetDioLocal", 32, M, MakeBACnetDioLocal, &kAddBACnetDio},
    {"BACnetMi", "CPntBACnetMiLocal", 38, M, MakeBACnetMiLocal, &kAddBACnetMi},
    {"BACnetMo", "CPntBACnetMoLocal", 39, M, MakeBACnetMoLocal, &kAddBACnetMo},
};

// The network port forms of "BlockPort", a line each as the point kinds.
constexpr PortKind kPortKinds[] = {
    {"Port", M, LoadXrPortLocalItem},
    {"Port-P", M, LoadXrPortProxyItem},
    {"Port-R", S, LoadXrPortRemoteItem},
};

constexpr ItemKinds kItemKinds{kPortKinds, static_cast<int32_t>(std::size(kPortKinds)),
                               LoadBACnetDevItem, MakeDefaultXrPort};

// The kinds' own framed sections, in the order of the fuzz seeds (a new one
// goes at the end); the registry's tests check that every section a kind
// writes is here or one of the text-block format's own.
constexpr KindSectionEntry kKindSections[] = {
    KindSectionEntryOf(kInS),         KindSectionEntryOf(kLimS),
    KindSectionEntryOf(kVentS),       KindSectionEntryOf(kAirhanT),
    KindSectionEntryOf(kChillerT),    KindSectionEntryOf(kNLightS),
    KindSectionEntryOf(kChikuP),      KindSectionEntryOf(kRS485ChikuP),
    KindSectionEntryOf(kShowcaseP),   KindSectionEntryOf(kShowcaseAiWatchP),
    KindSectionEntryOf(kANLinkP),     KindSectionEntryOf(kWagoDioProp),
    KindSectionEntryOf(kBACnetAi),    KindSectionEntryOf(kBACnetAo),
    KindSectionEntryOf(kBACnetMi),    KindSectionEntryOf(kBACnetMo),
    KindSectionEntryOf(kMsProp),      KindSectionEntryOf(kChikuT),
    KindSectionEntryOf(kRS485ChikuT), KindSectionEntryOf(kDefrostP),
};

}  // namespace

const PointKind* GetPointKinds() {
    return kKinds;
}

int32_t GetPointKindCount() {
    return static_cast<int32_t>(std::size(kKinds));
}

const ItemKinds& GetItemKinds() {
    return kItemKinds;
}

std::span<const KindSectionEntry> GetKindSections() {
    return kKindSections;
}
