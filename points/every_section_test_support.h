// Every record section and series of the program behind one signature,
// each on a fresh record of its own: the text-block format's own
// (textblock_testing::AllSections), first and in their order, then the
// kinds' own sections.  For the frame rules over every section and the fuzz
// target of the section readers, whose seeds pick a reader by its place in
// this list: a new section goes at the end.  Not part of the program.
#pragma once

#include <vector>

#include "points/core/textblock/all_sections_test_support.h"
#include "points/io/bacnet/bacnet_sections.h"
#include "points/io/nlight/nlight_sections.h"
#include "points/io/pseudo_ai/pseudo_ai_sections.h"
#include "points/io/rs485/rs485_sections.h"
#include "points/io/showcase/showcase_sections.h"
#include "points/io/wago/wago_sections.h"
#include "points/kind/point_record.h"
#include "points/network/airhan/airhan_sections.h"
#include "points/network/chiller/chiller_sections.h"
#include "points/network/inner/inner_sections.h"
#include "points/network/outer/outer_sections.h"
#include "points/network/vent/vent_sections.h"

namespace textblock_testing {

// The case of a kind's own section, on a fresh record of the section's type.
template <class Record>
FrameCase KindCase(const KindSection<Record>& section) {
    return LayoutCase<Record>(section);
}

// The kinds' own sections, each by its layout.
inline std::vector<FrameCase> KindSections() {
    return {
        KindCase(kInS),         KindCase(kLimS),
        KindCase(kVentS),       KindCase(kAirhanT),
        KindCase(kChillerT),    KindCase(kNLightS),
        KindCase(kChikuP),      KindCase(kRS485ChikuP),
        KindCase(kShowcaseP),   KindCase(kShowcaseAiWatchP),
        KindCase(kANLinkP),     KindCase(kWagoDioProp),
        KindCase(kBACnetAi),    KindCase(kBACnetAo),
        KindCase(kBACnetMi),    KindCase(kBACnetMo),
        KindCase(kMsProp),      KindCase(kChikuT),
        KindCase(kRS485ChikuT), KindCase(kDefrostP),
    };
}

inline std::vector<FrameCase> EverySection() {
    std::vector<FrameCase> cases = AllSections();
    for (FrameCase& c : KindSections()) {
        cases.push_back(std::move(c));
    }
    return cases;
}

}  // namespace textblock_testing
