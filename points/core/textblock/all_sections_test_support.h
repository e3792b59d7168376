// The text-block format's own record sections and series behind one
// signature, each on a fresh record of its own, and the case of any section
// that a layout describes: for the tests of the shared frame rules and for
// the fuzz target of the readers, over every section of the program
// (points/every_section_test_support.h).  Not part of the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "points/core/textblock/delta_series.h"
#include "points/core/textblock/holder_sections.h"
#include "points/core/textblock/point_sections.h"
#include "points/core/textblock/section_layout.h"

namespace textblock_testing {

struct FrameCase {
    std::string name;
    std::function<int32_t(CUtlFFSStream&)> save;  // a fresh record
    std::function<int32_t(CUtlFFSStream&)> load;
    // The first byte of the record that no line of the section holds
    // (FirstByteWithoutStep), for a section that a layout describes.
    size_t unstepped = kEveryByteStepped;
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

// The case of a section that a layout describes, on a fresh record.
template <class Record>
FrameCase LayoutCase(const SectionLayout& layout) {
    std::string name(layout.name.name_line);
    name.pop_back();
    FrameCase c = Case<Record>(
        name, [&layout](const Record& r, CUtlFFSStream& s) { return SaveSection(layout, &r, s); },
        [&layout](CUtlFFSStream& s, Record& r) { return LoadSection(layout, s, &r); });
    if (layout.fields == nullptr) {
        c.unstepped =
            FirstByteWithoutStep(layout.steps, layout.count, sizeof(Record), alignof(Record));
    }
    return c;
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
    };
}

}  // namespace textblock_testing
