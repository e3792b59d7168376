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

// One line a kind, so that a kind's maker and add rule are set where its class is built;
// the kind's type code is its rule's.
constexpr PointKind kKinds[] = {
    KindLine("Ai", "CPntCoreAiLocal", M, MakeCoreAiLocal, kAddCoreAi),
    KindLine("Ai-P", "CPntCoreAiProxy", M, MakeCoreAiProxy, kAddCoreAi),
    KindLine("Ai-R", "CPntCoreAiRemote", S, MakeCoreAiRemote, kAddCoreAi),
    KindLine("Ao", "CPntCoreAoLocal", M, MakeCoreAoLocal, kAddCoreAo),
    KindLine("Ao-P", "CPntCoreAoProxy", M, MakeCoreAoProxy, kAddCoreAo),
    KindLine("Ao-R", "CPntCoreAoRemote", S, MakeCoreAoRemote, kAddCoreAo),
    KindLine("Di", "CPntCoreDiLocal", M, MakeCoreDiLocal, kAddCoreDi),
    KindLine("Di-P", "CPntCoreDiProxy", M, MakeCoreDiProxy, kAddCoreDi),
    KindLine("Di-R", "CPntCoreDiRemote", S, MakeCoreDiRemote, kAddCoreDi),
    KindLine("Do", "CPntCoreDoLocal", M, MakeCoreDoLocal, kAddCoreDo),
    KindLine("Do-P", "CPntCoreDoProxy", M, MakeCoreDoProxy, kAddCoreDo),
    KindLine("Do-R", "CPntCoreDoRemote", S, MakeCoreDoRemote, kAddCoreDo),
    KindLine("Pi", "CPntCorePiLocal", M, MakeCorePiLocal, kAddCorePi),
    KindLine("Pi-P", "CPntCorePiProxy", M, MakeCorePiProxy, kAddCorePi),
    KindLine("Pi-R", "CPntCorePiRemote", S, MakeCorePiRemote, kAddCorePi),
    KindLine("XrDi", "CPntXrDiLocal", M, MakeXrDiLocal, kAddXrDi),
    KindLine("XrDi-P", "CPntXrDiProxy", M, MakeXrDiProxy, kAddXrDi),
    KindLine("XrDi-R", "CPntXrDiRemote", S, MakeXrDiRemote, kAddXrDi),
    KindLine("XrDio", "CPntXrDioLocal", M, MakeXrDioLocal, kAddXrDio),
    KindLine("XrDio-P", "CPntXrDioProxy", M, MakeXrDioProxy, kAddXrDio),
    KindLine("XrDio-R", "CPntXrDioRemote", S, MakeXrDioRemote, kAddXrDio),
    KindLine("XrIn", "CPntXrInnerLocal", M, MakeXrInnerLocal, kAddXrInner),
    KindLine("XrIn-P", "CPntXrInnerProxy", M, MakeXrInnerProxy, kAddXrInner),
    KindLine("XrIn-R", "CPntXrInnerRemote", S, MakeXrInnerRemote, kAddXrInner),
    KindLine("XrAir", "CPntXrAirhanLocal", M, MakeXrAirhanLocal, kAddXrAirhan),
    KindLine("XrAir-P", "CPntXrAirhanProxy", M, MakeXrAirhanProxy, kAddXrAirhan),
    KindLine("XrAir-R", "CPntXrAirhanRemote", S, MakeXrAirhanRemote, kAddXrAirhan),
    KindLine("XrChil", "CPntXrChillerLocal", M, MakeXrChillerLocal, kAddXrChiller),
    KindLine("XrChil-P", "CPntXrChillerProxy", M, MakeXrChillerProxy, kAddXrChiller),
    KindLine("XrChil-R", "CPntXrChillerRemote", S, MakeXrChillerRemote, kAddXrChiller),
    KindLine("XrVent", "CPntXrVentLocal", M, MakeXrVentLocal, kAddXrVent),
    KindLine("XrVent-P", "CPntXrVentProxy", M, MakeXrVentProxy, kAddXrVent),
    KindLine("XrVent-R", "CPntXrVentRemote", S, MakeXrVentRemote, kAddXrVent),
    KindLine("XrArvena", "CPntXrArvenaLocal", M, MakeXrArvenaLocal, kAddXrArvena),
    KindLine("XrOut", "CPntXrOuterLocal", M, MakeXrOuterLocal, kAddXrOuter),
    KindLine("XrOut-P", "CPntXrOuterProxy", M, MakeXrOuterProxy, kAddXrOuter),
    KindLine("XrOut-R", "CPntXrOuterRemote", S, MakeXrOuterRemote, kAddXrOuter),
    KindLine("XrPi", "CPntXrPiLocal", M, MakeXrPiLocal, kAddXrPi),
    KindLine("XrPi-P", "CPntXrPiProxy", M, MakeXrPiProxy, kAddXrPi),
    KindLine("XrPi-R", "CPntXrPiRemote", S, MakeXrPiRemote, kAddXrPi),
    KindLine("XrAi", "CPntXrAiLocal", M, MakeXrAiLocal, kAddXrAi),
    KindLine("XrAi-P", "CPntXrAiProxy", M, MakeXrAiProxy, kAddXrAi),
    KindLine("XrAi-R", "CPntXrAiRemote", S, MakeXrAiRemote, kAddXrAi),
    KindLine("XrAo", "CPntXrAoLocal", M, MakeXrAoLocal, kAddXrAo),
    KindLine("XrAo-P", "CPntXrAoProxy", M, MakeXrAoProxy, kAddXrAo),
    KindLine("XrAo-R", "CPntXrAoRemote", S, MakeXrAoRemote, kAddXrAo),
    KindLine("NLight", "CPntNLightLocal", M, MakeNLightLocal, kAddNLight),
    KindLine("NLight-P", "CPntNLightProxy", M, MakeNLightProxy, kAddNLight),
    KindLine("NLight-R", "CPntNLightRemote", S, MakeNLightRemote, kAddNLight),
    KindLine("RS485", "CPntRS485", M, MakeRS485, kAddRS485),
    KindLine("PseudoAi", "CPntPseudoAiLocal", M, MakePseudoAiLocal, kAddPAi),
    KindLine("PseudoAi-P", "CPntPseudoAiProxy", M, MakePseudoAiProxy, kAddPAi),
    KindLine("PseudoAi-R", "CPntPseudoAiRemote", S, MakePseudoAiRemote, kAddPAi),
    KindLine("Showcase", "CPntShowcaseLocal", M, MakeShowcaseLocal, kAddShowcase),
    KindLine("XrDefrost", "CPntXrDefrostLocal", M, MakeXrDefrostLocal, kAddXrDefrost),
    KindLine("SeqAi", "CPntSeqAiLocal", M, MakeSeqAiLocal, kAddSeqAi),
    KindLine("SeqAo", "CPntSeqAoLocal", M, MakeSeqAoLocal, kAddSeqAo),
    KindLine("SeqDi", "CPntSeqDiLocal", M, MakeSeqDiLocal, kAddSeqDi),
    KindLine("SeqDio", "CPntSeqDioLocal", M, MakeSeqDioLocal, kAddSeqDio),
    KindLine("VirtualPi", "CPntVirtualPiLocal", M, MakeVirtualPiLocal, kAddVirtualPi),
    KindLine("VirtualPi-P", "CPntVirtualPiProxy", M, MakeVirtualPiProxy, kAddVirtualPi),
    KindLine("VirtualPi-R", "CPntVirtualPiRemote", S, MakeVirtualPiRemote, kAddVirtualPi),
    KindLine("PseudoDi", "CPntPseudoDiLocal", M, MakePseudoDiLocal, kAddPDi),
    KindLine("PseudoDi-P", "CPntPseudoDiProxy", M, MakePseudoDiProxy, kAddPDi),
    KindLine("PseudoDi-R", "CPntPseudoDiRemote", S, MakePseudoDiRemote, kAddPDi),
    KindLine("WagoAi", "CPntWagoAiLocal", M, MakeWagoAiLocal, kAddWagoAi),
    KindLine("WagoAo", "CPntWagoAoLocal", M, MakeWagoAoLocal, kAddWagoAo),
    KindLine("WagoDi", "CPntWagoDiLocal", M, MakeWagoDiLocal, kAddWagoDi),
    KindLine("WagoDio", "CPntWagoDioLocal", M, MakeWagoDioLocal, kAddWagoDio),
    KindLine("WagoPi", "CPntWagoPiLocal", M, MakeWagoPiLocal, kAddWagoPi),
    KindLine("BACnetAi", "CPntBACnetAiLocal", M, MakeBACnetAiLocal, kAddBACnetAi),
    KindLine("BACnetAo", "CPntBACnetAoLocal", M, MakeBACnetAoLocal, kAddBACnetAo),
    KindLine("BACnetDi", "CPntBACnetDiLocal", M, MakeBACnetDiLocal, kAddBACnetDi),
    KindLine("BACnetDio", "CPntBACnetDioLocal", M, MakeBACnetDioLocal, kAddBACnetDio),
    KindLine("BACnetMi", "CPntBACnetMiLocal", M, MakeBACnetMiLocal, kAddBACnetMi),
    KindLine("BACnetMo", "CPntBACnetMoLocal", M, MakeBACnetMoLocal, kAddBACnetMo),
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
