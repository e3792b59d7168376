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

// The role of a form that belongs to the main unit: the lines of the plain tags and of the "-P"
// tags carry it. The role decides whether a unit makes anything of a tag. A "Di" record given to
// unit 0 is made and filed, while the same record on unit 1 ends with code 6, prints nothing and
// files nothing. A line with the wrong role would therefore lose its points without a message.
constexpr UnitRole M = UnitRole::kMain;
// The role of the "-R" forms, which any unit other than 0 can hold: a "Di-R" record is made on
// unit 1 and on unit 2, but not on unit 0. It goes together with the class behind the maker. The
// forms on these lines answer RunStart::kNone and so are set running by their load, and the
// registry's tests expect that of these lines and of no others.
constexpr UnitRole S = UnitRole::kSub;

// One line a kind, so that a kind's maker and add rule are set where its class is built;
// the kind's type code is its rule's.
constexpr PointKind kKinds[] = {
    KindLine<kAddCoreAi>("Ai", "CPntCoreAiLocal", M, MakeCoreAiLocal),
    KindLine<kAddCoreAi>("Ai-P", "CPntCoreAiProxy", M, MakeCoreAiProxy),
    KindLine<kAddCoreAi>("Ai-R", "CPntCoreAiRemote", S, MakeCoreAiRemote),
    KindLine<kAddCoreAo>("Ao", "CPntCoreAoLocal", M, MakeCoreAoLocal),
    KindLine<kAddCoreAo>("Ao-P", "CPntCoreAoProxy", M, MakeCoreAoProxy),
    KindLine<kAddCoreAo>("Ao-R", "CPntCoreAoRemote", S, MakeCoreAoRemote),
    KindLine<kAddCoreDi>("Di", "CPntCoreDiLocal", M, MakeCoreDiLocal),
    KindLine<kAddCoreDi>("Di-P", "CPntCoreDiProxy", M, MakeCoreDiProxy),
    KindLine<kAddCoreDi>("Di-R", "CPntCoreDiRemote", S, MakeCoreDiRemote),
    KindLine<kAddCoreDo>("Do", "CPntCoreDoLocal", M, MakeCoreDoLocal),
    KindLine<kAddCoreDo>("Do-P", "CPntCoreDoProxy", M, MakeCoreDoProxy),
    KindLine<kAddCoreDo>("Do-R", "CPntCoreDoRemote", S, MakeCoreDoRemote),
    KindLine<kAddCorePi>("Pi", "CPntCorePiLocal", M, MakeCorePiLocal),
    KindLine<kAddCorePi>("Pi-P", "CPntCorePiProxy", M, MakeCorePiProxy),
    KindLine<kAddCorePi>("Pi-R", "CPntCorePiRemote", S, MakeCorePiRemote),
    KindLine<kAddXrDi>("XrDi", "CPntXrDiLocal", M, MakeXrDiLocal),
    KindLine<kAddXrDi>("XrDi-P", "CPntXrDiProxy", M, MakeXrDiProxy),
    KindLine<kAddXrDi>("XrDi-R", "CPntXrDiRemote", S, MakeXrDiRemote),
    KindLine<kAddXrDio>("XrDio", "CPntXrDioLocal", M, MakeXrDioLocal),
    KindLine<kAddXrDio>("XrDio-P", "CPntXrDioProxy", M, MakeXrDioProxy),
    KindLine<kAddXrDio>("XrDio-R", "CPntXrDioRemote", S, MakeXrDioRemote),
    KindLine<kAddXrInner>("XrIn", "CPntXrInnerLocal", M, MakeXrInnerLocal),
    KindLine<kAddXrInner>("XrIn-P", "CPntXrInnerProxy", M, MakeXrInnerProxy),
    KindLine<kAddXrInner>("XrIn-R", "CPntXrInnerRemote", S, MakeXrInnerRemote),
    KindLine<kAddXrAirhan>("XrAir", "CPntXrAirhanLocal", M, MakeXrAirhanLocal),
    KindLine<kAddXrAirhan>("XrAir-P", "CPntXrAirhanProxy", M, MakeXrAirhanProxy),
    KindLine<kAddXrAirhan>("XrAir-R", "CPntXrAirhanRemote", S, MakeXrAirhanRemote),
    KindLine<kAddXrChiller>("XrChil", "CPntXrChillerLocal", M, MakeXrChillerLocal),
    KindLine<kAddXrChiller>("XrChil-P", "CPntXrChillerProxy", M, MakeXrChillerProxy),
    KindLine<kAddXrChiller>("XrChil-R", "CPntXrChillerRemote", S, MakeXrChillerRemote),
    KindLine<kAddXrVent>("XrVent", "CPntXrVentLocal", M, MakeXrVentLocal),
    KindLine<kAddXrVent>("XrVent-P", "CPntXrVentProxy", M, MakeXrVentProxy),
    KindLine<kAddXrVent>("XrVent-R", "CPntXrVentRemote", S, MakeXrVentRemote),
    KindLine<kAddXrArvena>("XrArvena", "CPntXrArvenaLocal", M, MakeXrArvenaLocal),
    KindLine<kAddXrOuter>("XrOut", "CPntXrOuterLocal", M, MakeXrOuterLocal),
    KindLine<kAddXrOuter>("XrOut-P", "CPntXrOuterProxy", M, MakeXrOuterProxy),
    KindLine<kAddXrOuter>("XrOut-R", "CPntXrOuterRemote", S, MakeXrOuterRemote),
    KindLine<kAddXrPi>("XrPi", "CPntXrPiLocal", M, MakeXrPiLocal),
    KindLine<kAddXrPi>("XrPi-P", "CPntXrPiProxy", M, MakeXrPiProxy),
    KindLine<kAddXrPi>("XrPi-R", "CPntXrPiRemote", S, MakeXrPiRemote),
    KindLine<kAddXrAi>("XrAi", "CPntXrAiLocal", M, MakeXrAiLocal),
    KindLine<kAddXrAi>("XrAi-P", "CPntXrAiProxy", M, MakeXrAiProxy),
    KindLine<kAddXrAi>("XrAi-R", "CPntXrAiRemote", S, MakeXrAiRemote),
    KindLine<kAddXrAo>("XrAo", "CPntXrAoLocal", M, MakeXrAoLocal),
    KindLine<kAddXrAo>("XrAo-P", "CPntXrAoProxy", M, MakeXrAoProxy),
    KindLine<kAddXrAo>("XrAo-R", "CPntXrAoRemote", S, MakeXrAoRemote),
    KindLine<kAddNLight>("NLight", "CPntNLightLocal", M, MakeNLightLocal),
    KindLine<kAddNLight>("NLight-P", "CPntNLightProxy", M, MakeNLightProxy),
    KindLine<kAddNLight>("NLight-R", "CPntNLightRemote", S, MakeNLightRemote),
    KindLine<kAddRS485>("RS485", "CPntRS485", M, MakeRS485),
    KindLine<kAddPAi>("PseudoAi", "CPntPseudoAiLocal", M, MakePseudoAiLocal),
    KindLine<kAddPAi>("PseudoAi-P", "CPntPseudoAiProxy", M, MakePseudoAiProxy),
    KindLine<kAddPAi>("PseudoAi-R", "CPntPseudoAiRemote", S, MakePseudoAiRemote),
    KindLine<kAddShowcase>("Showcase", "CPntShowcaseLocal", M, MakeShowcaseLocal),
    KindLine<kAddXrDefrost>("XrDefrost", "CPntXrDefrostLocal", M, MakeXrDefrostLocal),
    KindLine<kAddSeqAi>("SeqAi", "CPntSeqAiLocal", M, MakeSeqAiLocal),
    KindLine<kAddSeqAo>("SeqAo", "CPntSeqAoLocal", M, MakeSeqAoLocal),
    KindLine<kAddSeqDi>("SeqDi", "CPntSeqDiLocal", M, MakeSeqDiLocal),
    KindLine<kAddSeqDio>("SeqDio", "CPntSeqDioLocal", M, MakeSeqDioLocal),
    KindLine<kAddVirtualPi>("VirtualPi", "CPntVirtualPiLocal", M, MakeVirtualPiLocal),
    KindLine<kAddVirtualPi>("VirtualPi-P", "CPntVirtualPiProxy", M, MakeVirtualPiProxy),
    KindLine<kAddVirtualPi>("VirtualPi-R", "CPntVirtualPiRemote", S, MakeVirtualPiRemote),
    KindLine<kAddPDi>("PseudoDi", "CPntPseudoDiLocal", M, MakePseudoDiLocal),
    KindLine<kAddPDi>("PseudoDi-P", "CPntPseudoDiProxy", M, MakePseudoDiProxy),
    KindLine<kAddPDi>("PseudoDi-R", "CPntPseudoDiRemote", S, MakePseudoDiRemote),
    KindLine<kAddWagoAi>("WagoAi", "CPntWagoAiLocal", M, MakeWagoAiLocal),
    KindLine<kAddWagoAo>("WagoAo", "CPntWagoAoLocal", M, MakeWagoAoLocal),
    KindLine<kAddWagoDi>("WagoDi", "CPntWagoDiLocal", M, MakeWagoDiLocal),
    KindLine<kAddWagoDio>("WagoDio", "CPntWagoDioLocal", M, MakeWagoDioLocal),
    KindLine<kAddWagoPi>("WagoPi", "CPntWagoPiLocal", M, MakeWagoPiLocal),
    KindLine<kAddBACnetAi>("BACnetAi", "CPntBACnetAiLocal", M, MakeBACnetAiLocal),
    KindLine<kAddBACnetAo>("BACnetAo", "CPntBACnetAoLocal", M, MakeBACnetAoLocal),
    KindLine<kAddBACnetDi>("BACnetDi", "CPntBACnetDiLocal", M, MakeBACnetDiLocal),
    KindLine<kAddBACnetDio>("BACnetDio", "CPntBACnetDioLocal", M, MakeBACnetDioLocal),
    KindLine<kAddBACnetMi>("BACnetMi", "CPntBACnetMiLocal", M, MakeBACnetMiLocal),
    KindLine<kAddBACnetMo>("BACnetMo", "CPntBACnetMoLocal", M, MakeBACnetMoLocal),
};

// The network port forms of "BlockPort", a line each as the point kinds.
constexpr PortKind kPortKinds[] = {
    {"Port", M, LoadXrPortLocalItem},
    {"Port-P", M, LoadXrPortProxyItem},
    {"Port-R", S, LoadXrPortRemoteItem},
};

// The fields are filled by position: the port lines, their count, the loader of a BACnet device
// item and the maker of a default port. The array is handed over as a pointer, which carries no
// length, so the count must travel with it; taken by std::size it follows the table, 3 for the
// three port forms, and a fourth line needs no change here. As a constexpr object it is set before
// any start-up code runs, so no initialization order has to be kept.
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

// Hands out the address of the first line. The table has no closing entry, so a reader must stop
// at GetPointKindCount; the array lives as long as the program and is not to be freed. Look a line
// up by its tag and not by its type code, since types repeat: "XrIn", "XrAir", "XrChil", "XrVent"
// and "XrArvena" all have type 9, and the three forms of a kind share one. Tags must stay unique
// for that lookup, and the registry's tests compare the lines with their own rows index by index,
// so a new line needs its row at the same place.
const PointKind* GetPointKinds() {
    return kKinds;
}

// Counts lines, that is forms, and not kinds or types: "Di", "Di-P" and "Di-R" add 3. Valid
// indexes into GetPointKinds run from 0 to one less than this. The number comes from the array
// itself, so it cannot drift from the table when a line is added or removed. The cast turns the
// size_t of std::size into the int32_t that the callers' loops count with.
int32_t GetPointKindCount() {
    return static_cast<int32_t>(std::size(kKinds));
}

// Returns the one constant object by reference, so a caller may keep the reference, and the port
// lines it points to, for the whole run. The port lines use the same "-P" and "-R" endings and the
// same roles as the point kinds, but each names a function for its item and has no add rule. The
// BACnet device loader stands beside them as a single function with no tag or role of its own
// here.
const ItemKinds& GetItemKinds() {
    return kItemKinds;
}

// The span is made from the array and so carries its length; it owns nothing, and the entries and
// the layouts they point to are static. An entry's position is its number for the fuzz seeds:
// kVentS is at index 2, and a new entry put before it would move it to 3, so a stored seed for 2
// would then reach another section. Whoever calls an entry's make_fresh must supply record_size
// bytes aligned to record_align, and need not destroy the record, because KindSectionEntryOf
// accepts trivially destructible types only.
std::span<const KindSectionEntry> GetKindSections() {
    return kKindSections;
}
