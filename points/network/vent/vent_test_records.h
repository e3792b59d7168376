// The ventilator's record for its tests, written line by line with the
// independent text-block writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/network/inner/inner_test_records.h"

namespace vent_test {

using namespace inner_test;

// The unit's own values after the daily data, in the record's order.
struct VentValuesDef {
    int64_t rkk_mask = 3;
    int64_t fan_step_cap = 0;
    int64_t warning_pair = 0;
    int64_t variant = 0;
    int64_t mode_caps = 7;
    int64_t amount_caps = 7;

    std::vector<int64_t> InOrder() const {
        return {rkk_mask, fan_step_cap, warning_pair, variant, mode_caps, amount_caps};
    }
};

struct VentDef {
    std::string tag = "XrVent";
    int64_t version = 2;
    PComDef pcom;
    int64_t rep[4] = {0, 0, 0, 0};
    int64_t lim[2] = {0, 0};
    WatDef wat;
    InSDef ins;
    int64_t vent_s[4] = {0, 0, 0, 0};  // mode set, mode, amount set, amount
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> daily = std::vector<int64_t>(16, 0);
    VentValuesDef values;
    int64_t record_flag = 0;  // version 2 of the Local record
    std::string end;          // empty: ":" and the tag

    bool IsRemote() const { return FormOf(tag) == FormOfTag::kRemote; }

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(RepSection(rep[0], rep[1], rep[2], rep[3]));
        w.Raw(LimSection(lim[0], lim[1])).Raw(WatSection(wat));
        w.Raw(ins.Section());
        if (!IsRemote()) {
            w.Raw(IntSection("VentS", {vent_s[0], vent_s[1], vent_s[2], vent_s[3]}));
            w.Int(count).Int(index).Raw(IntSection("D", daily));
        }
        for (int64_t v : values.InOrder()) {
            w.Int(v);
        }
        if (!IsRemote() && pcom.trend == 1) {
            w.Raw(RingSection("TT", 0, 0, 0));
        }
        if (FormOf(tag) == FormOfTag::kLocal && version >= 2) {
            w.Int(record_flag);
        }
        EndRecord(w, tag, end);
        return w.Text();
    }
};

}  // namespace vent_test
