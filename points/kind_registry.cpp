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
#include "points/io/bacnet_dev/bacnet_dev.h"
#include "points/io/core_ai/core_ai_makers.h"
#include "points/io/core_dio/core_dio_makers.h"
#include "points/io/core_pi/core_pi_makers.h"
#include "points/io/nlight/nlight_makers.h"
#include "points/io/pseudo_ai/pseudo_ai_makers.h"
#include "points/io/pseudo_di/pseudo_di_makers.h"
#include "points/io/rs485/rs485_makers.h"
#include "points/io/seq/seq_makers.h"
#include "points/io/showcase/showcase_makers.h"
#include "points/io/virtual_pi/virtual_pi_makers.h"
#include "points/io/wago/wago_makers.h"
#include "points/network/airhan/airhan_makers.h"
#include "points/network/arvena/arvena_makers.h"
#include "points/network/chiller/chiller_makers.h"
#include "points/network/inner/inner_makers.h"
#include "points/network/outer/outer_makers.h"
#include "points/network/port/xr_port.h"
#include "points/network/port/xr_port_item.h"
#include "points/network/vent/vent_makers.h"
#include "points/network/xr_aio/xr_aio_makers.h"
#include "points/network/xr_dio/xr_dio_makers.h"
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

// The network port forms of "BlockPort", a line each as the point kinds.
constexpr PortKind kPortKinds[] = {
    {"Port", M, LoadXrPortLocalItem},
    {"Port-P", M, LoadXrPortProxyItem},
    {"Port-R", S, LoadXrPortRemoteItem},
};

constexpr ItemKinds kItemKinds{kPortKinds, static_cast<int32_t>(std::size(kPortKinds)),
                               LoadBACnetDevItem, MakeDefaultXrPort};

}  // namespace

const PointKind* GetPointKinds() {
    return kKinds;
}

const ItemKinds& GetItemKinds() {
    return kItemKinds;
}
