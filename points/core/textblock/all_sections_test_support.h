// Every record section and series behind one signature, each on a fresh
// record of its own: for the tests of the shared frame rules and for the
// fuzz target of the readers.  Not part of the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "points/core/textblock/day_table_series.h"
#include "points/core/textblock/delta_series.h"
#include "points/core/textblock/holder_sections.h"
#include "points/core/textblock/point_sections.h"
#include "points/core/textblock/unit_sections.h"

namespace textblock_testing {

struct FrameCase {
    std::string name;
    std::function<int32_t(CUtlFFSStream&)> save;  // a fresh record
    std::function<int32_t(CUtlFFSStream&)> load;
};

template <class Record, class Save, class Load>
FrameCase Case(std::string name, Save save, Load load) {
    return {std::move(name),
            [save](CUtlFFSStream& s) {
                Record r{};
                return save(r, s);
            },
            [load](CUtlFFSStream& s) {
                Record r{};
                return load(s, r);
            }};
}

inline std::vector<FrameCase> AllSections() {
    using Daily = DailyData_t[kDailyEntries];
    using Pulse = PulseData_t[kPulseEntries];
    using Samples = AiTrendData_t[2];
    return {
        Case<PCom_t>("PCom", SavePComBlock, LoadPComBlock),
        Case<Rep_t>("Rep", SaveRepBlock, LoadRepBlock),
        Case<Lim_t>("Lim", SaveLimBlock, LoadLimBlock),
        Case<Wat_t>("Wat", SaveWatBlock, LoadWatBlock),
        Case<PiCom_t>("PiCom", SavePiComBlock, LoadPiComBlock),
        Case<AiCom_t>("AiCom", SaveAiComBlock, LoadAiComBlock),
        Case<AiWat_t>("AiWat", SaveAiWatBlock, LoadAiWatBlock),
        Case<AoCom_t>("AoCom", SaveAoComBlock, LoadAoComBlock),
        Case<XrInnerOperation_t>("InS", SaveInSBlock, LoadInSBlock),
        Case<LimS_t>("LimS", SaveLimSBlock, LoadLimSBlock),
        Case<XrVentSetting_t>("VentS", SaveVentSBlock, LoadVentSBlock),
        Case<XrAirhanT_t>("AirhanT", SaveAirhanTBlock, LoadAirhanTBlock),
        Case<XrChillerT_t>("ChillerT", SaveChillerTBlock, LoadChillerTBlock),
        Case<NLightState_t>("NLightS", SaveNLightSBlock, LoadNLightSBlock),
        Case<XrOuterChikuP_t>("ChikuP", SaveChikuPBlock, LoadChikuPBlock),
        Case<RS485ChikuP_t>("RS485ChikuP", SaveRS485ChikuPBlock, LoadRS485ChikuPBlock),
        Case<ShowcaseP_t>("ShowcaseP", SaveShowcasePBlock, LoadShowcasePBlock),
        Case<ShowcaseAiWatchP_t>("ShowcaseAiWatchP", SaveShowcaseAiWatchPBlock,
                                 LoadShowcaseAiWatchPBlock),
        Case<ANLinkP_t>("ANLinkP", SaveANLinkPBlock, LoadANLinkPBlock),
        Case<WagoDioProp_t>("WagoDioProp", SaveWagoDioPropBlock, LoadWagoDioPropBlock),
        Case<BACnetObjRef_t>("BACnetAi", SaveBACnetAiBlock, LoadBACnetAiBlock),
        Case<BACnetObjRef_t>("BACnetAo", SaveBACnetAoBlock, LoadBACnetAoBlock),
        Case<BACnetObjRef_t>("BACnetMi", SaveBACnetMiBlock, LoadBACnetMiBlock),
        Case<BACnetObjRef_t>("BACnetMo", SaveBACnetMoBlock, LoadBACnetMoBlock),
        Case<BACnetMsProp_t>("MsProp", SaveMsPropBlock, LoadMsPropBlock),
        Case<XrPortIdent_t>("Port", SavePortBlock, LoadPortBlock),
        Case<ModbusPortRec_t>("ModbusPort", SaveModbusPortBlock, LoadModbusPortBlock),
        Case<SeqPortRec_t>("SeqPort", SaveSeqPortBlock,
                           [](CUtlFFSStream& s, SeqPortRec_t& r) {
                               return ReadSectionHead(s, kSeqPortBlockName) != 0
                                          ? ReadSeqPortFields(r, s)
                                          : 0;
                           }),
        Case<GCom_t>("GCom", SaveGComBlock, LoadGComBlock),
        Case<ACom_t>("ACom", SaveAComBlock, LoadAComBlock),
        Case<PHwsPrp_t>("PHwsPrp", SavePHwsPrpBlock, LoadPHwsPrpBlock),
        Case<Daily>("D", SaveDBlock,
                    [](CUtlFFSStream& s, Daily& r) { return LoadDBlock(s, r, 4); }),
        Case<Pulse>("P", SavePBlock,
                    [](CUtlFFSStream& s, Pulse& r) { return LoadPBlock(s, r, 4); }),
        Case<Samples>(
            "T", [](const Samples& r, CUtlFFSStream& s) { return SaveTBlock(s, r, 2); },
            [](CUtlFFSStream& s, Samples& r) { return LoadTBlock(s, r, 2, 2); }),
        Case<TrendRing_t>("TT", SaveTTBlock, LoadTTBlock),
        Case<TrendRing_t>("PT", SavePTBlock, LoadPTBlock),
        Case<XrOuterDayTable_t>(
            "ChikuT",
            [](const XrOuterDayTable_t& t, CUtlFFSStream& s) { return SaveChikuTBlock(s, t); },
            LoadChikuTBlock),
        Case<RS485DayTable_t>("RS485ChikuT", SaveRS485ChikuTBlock, LoadRS485ChikuTBlock),
        Case<DefrostP_t>("DefrostP", SaveDefrostPBlock, LoadDefrostPBlock),
    };
}

}  // namespace textblock_testing
