// The desiccant ventilator's record for its tests, written line by line
// with the independent text-block writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/network/inner/inner_test_records.h"

namespace arvena_test {

using namespace inner_test;

// The unit's own values after the daily data, in the record's order.
struct ArvenaValuesDef {
    int64_t vistra_address = 0;
    int64_t rkk_mask = 3;
    int64_t fan_step_cap = 0;
    int64_t warning_pair = 0;

    std::vector<int64_t> InOrder() const {
        return {vistra_address, rkk_mask, fan_step_cap, warning_pair};
    }
};

struct ArvenaDef {
    int64_t version = 1;
    PComDef pcom;
    int64_t rep[4] = {0, 0, 0, 0};
    int64_t lim[2] = {0, 0};
    WatDef wat;
    InSDef ins;
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> daily = std::vector<int64_t>(16, 0);
    ArvenaValuesDef values;
    int64_t stored[3] = {4096, 4096, 4096};
    int64_t record_flag = 0;  // version 1
    std::string end;          // empty: ":XrArvena"

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(RepSection(rep[0], rep[1], rep[2], rep[3]));
        w.Raw(LimSection(lim[0], lim[1])).Raw(WatSection(wat));
        w.Raw(ins.Section());
        w.Int(count).Int(index).Raw(IntSection("D", daily));
        for (int64_t v : values.InOrder()) {
            w.Int(v);
        }
        // The trend comes before the stored settings.
        if (pcom.trend == 1) {
            w.Raw(RingSection("TT", 0, 0, 0));
        }
        for (int64_t v : stored) {
            w.Int(v);
        }
        if (version >= 1) {
            w.Int(record_flag);
        }
        EndRecord(w, "XrArvena", end);
        return w.Text();
    }
};

}  // namespace arvena_test
