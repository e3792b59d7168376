#include "points/core/loader/point_kinds.h"

#include <cstring>
#include <iterator>

#include "points/io/bacnet/bacnet_makers.h"
#include "points/io/core_ai/core_ai_makers.h"
#include "points/io/core_dio/core_dio_makers.h"
#include "points/io/core_pi/core_pi_makers.h"
#include "points/io/nlight/nlight_makers.h"
#include "points/io/pseudo_ai/pseudo_ai_makers.h"
#include "points/io/pseudo_di/pseudo_di_makers.h"
#include "points/io/virtual_pi/virtual_pi_makers.h"
#include "points/io/wago/wago_makers.h"
#include "points/network/airhan/airhan_makers.h"
#include "points/network/chiller/chiller_makers.h"
#include "points/network/inner/inner_makers.h"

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
    {"XrDi", "CPntXrDiLocal", 6, M, nullptr},
    {"XrDi-P", "CPntXrDiProxy", 6, M, nullptr},
    {"XrDi-R", "CPntXrDiRemote", 6, S, nullptr},
    {"XrDio", "CPntXrDioLocal", 7, M, nullptr},
    {"XrDio-P", "CPntXrDioProxy", 7, M, nullptr},
    {"XrDio-R", "CPntXrDioRemote", 7, S, nullptr},
    {"XrIn", "CPntXrInnerLocal", 9, M, MakeXrInnerLocal},
    {"XrIn-P", "CPntXrInnerProxy", 9, M, MakeXrInnerProxy},
    {"XrIn-R", "CPntXrInnerRemote", 9, S, MakeXrInnerRemote},
    {"XrAir", "CPntXrAirhanLocal", 9, M, MakeXrAirhanLocal},
    {"XrAir-P", "CPntXrAirhanProxy", 9, M, MakeXrAirhanProxy},
    {"XrAir-R", "CPntXrAirhanRemote", 9, S, MakeXrAirhanRemote},
    {"XrChil", "CPntXrChillerLocal", 9, M, MakeXrChillerLocal},
    {"XrChil-P", "CPntXrChillerProxy", 9, M, MakeXrChillerProxy},
    {"XrChil-R", "CPntXrChillerRemote", 9, S, MakeXrChillerRemote},
    {"XrVent", "CPntXrVentLocal", 9, M, nullptr},
    {"XrVent-P", "CPntXrVentProxy", 9, M, nullptr},
    {"XrVent-R", "CPntXrVentRemote", 9, S, nullptr},
    {"XrArvena", "CPntXrArvenaLocal", 9, M, nullptr},
    {"XrOut", "CPntXrOuterLocal", 8, M, nullptr},
    {"XrOut-P", "CPntXrOuterProxy", 8, M, nullptr},
    {"XrOut-R", "CPntXrOuterRemote", 8, S, nullptr},
    {"XrPi", "CPntXrPiLocal", 2, M, nullptr},
    {"XrPi-P", "CPntXrPiProxy", 2, M, nullptr},
    {"XrPi-R", "CPntXrPiRemote", 2, S, nullptr},
    {"XrAi", "CPntXrAiLocal", 15, M, nullptr},
    {"XrAi-P", "CPntXrAiProxy", 15, M, nullptr},
    {"XrAi-R", "CPntXrAiRemote", 15, S, nullptr},
    {"XrAo", "CPntXrAoLocal", 17, M, nullptr},
    {"XrAo-P", "CPntXrAoProxy", 17, M, nullptr},
    {"XrAo-R", "CPntXrAoRemote", 17, S, nullptr},
    {"NLight", "CPntNLightLocal", 10, M, MakeNLightLocal},
    {"NLight-P", "CPntNLightProxy", 10, M, MakeNLightProxy},
    {"NLight-R", "CPntNLightRemote", 10, S, MakeNLightRemote},
    {"RS485", "CPntRS485", 12, M, nullptr},
    {"PseudoAi", "CPntPseudoAiLocal", 16, M, MakePseudoAiLocal},
    {"PseudoAi-P", "CPntPseudoAiProxy", 16, M, MakePseudoAiProxy},
    {"PseudoAi-R", "CPntPseudoAiRemote", 16, S, MakePseudoAiRemote},
    {"Showcase", "CPntShowcaseLocal", 18, M, nullptr},
    {"XrDefrost", "CPntXrDefrostLocal", 19, M, nullptr},
    {"SeqAi", "CPntSeqAiLocal", 20, M, nullptr},
    {"SeqAo", "CPntSeqAoLocal", 21, M, nullptr},
    {"SeqDi", "CPntSeqDiLocal", 22, M, nullptr},
    {"SeqDio", "CPntSeqDioLocal", 23, M, nullptr},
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

}  // namespace

const PointKind* GetPointKinds() {
    return kKinds;
}

const PointKind* FindPointKind(const char* kind_line) {
    const size_t length = std::strlen(kind_line);
    for (const PointKind& kind : kKinds) {
        const size_t tag_length = std::strlen(kind.tag);
        if (length == tag_length + 1 && kind_line[tag_length] == '\n' &&
            std::memcmp(kind_line, kind.tag, tag_length) == 0) {
            return &kind;
        }
    }
    return nullptr;
}
