// The indoor unit's record for its tests, written line by line with the
// independent text-block writer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace inner_test {

using namespace io_test;

// The stored operation of the "InS" section, in its order: on/off, mode, set
// point, then the given flags and values of bytes 32 to 45 (a byte of 255 is
// written as -1).
struct InSDef {
    int64_t on_off = 0;
    int64_t mode = 0;
    double set_point = 24.0;
    int64_t on_off_given = 0;
    int64_t mode_given = 0;
    int64_t set_point_given = 0;
    std::array<int64_t, 3> rkk_given = {1, 1, 1};
    std::array<int64_t, 3> rkk_value = {2, 1, 1};
    int64_t keep_values_given = 0;
    int64_t direction_given = 0;
    int64_t direction = 0;
    int64_t fan_step_given = 0;
    int64_t fan_step = 0;

    // The "InS" section of the record.
    std::string Section() const {
        TextBlockWriter w;
        w.Head("InS", 0).Int(on_off).Int(mode).Float(set_point, 1);
        w.Int(on_off_given).Int(mode_given).Int(set_point_given);
        for (int64_t b : rkk_given) {
            w.Int(b);
        }
        for (int64_t b : rkk_value) {
            w.Int(b);
        }
        w.Int(keep_values_given).Int(direction_given).Int(direction);
        w.Int(fan_step_given).Int(fan_step);
        return w.End("InS").Text();
    }
};

// An operation stored with everything given: on, mode 4 at 25.5, air
// direction 3 and fan step 2.
inline const InSDef kGivenOperation{.on_off = 1,
                                    .mode = 4,
                                    .set_point = 25.5,
                                    .on_off_given = 1,
                                    .mode_given = 1,
                                    .set_point_given = 1,
                                    .direction_given = 1,
                                    .direction = 3,
                                    .fan_step_given = 1,
                                    .fan_step = 2};

struct LimSDef {
    int64_t cooling_on = 0;
    int64_t heating_on = 0;
    double values[4] = {127.0, -127.0, 127.0, -127.0};
};

// The unit's own values after the daily data, in the record's order.
struct InnerValuesDef {
    int64_t vistra_address = 0;
    int64_t rkk_mask = 15;
    int64_t option1 = 1;
    int64_t if_addr = 0;
    int64_t direction_cap = 1;
    int64_t fan_control = 1;
    int64_t warning_pair = 0;
    int64_t option2 = 1;

    std::vector<int64_t> InOrder() const {
        return {vistra_address, rkk_mask,    option1,      if_addr,
                direction_cap,  fan_control, warning_pair, option2};
    }
};

struct InnerDef {
    std::string tag = "XrIn";
    int64_t version = 0;
    PComDef pcom;
    int64_t rep[4] = {0, 0, 0, 0};
    int64_t lim[2] = {0, 0};
    WatDef wat;
    InSDef ins;
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> daily = std::vector<int64_t>(16, 0);
    InnerValuesDef values;
    LimSDef lims;
    int64_t heat_opt = 0;
    int64_t te_duration = 7200;
    std::string end;  // empty: ":" and the tag

    bool IsRemote() const { return tag.size() > 2 && tag.substr(tag.size() - 2) == "-R"; }

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(RepSection(rep[0], rep[1], rep[2], rep[3]));
        w.Raw(LimSection(lim[0], lim[1])).Raw(WatSection(wat));
        w.Raw(ins.Section());
        if (!IsRemote()) {
            w.Int(count).Int(index).Raw(IntSection("D", daily));
        }
        for (int64_t v : values.InOrder()) {
            w.Int(v);
        }
        TextBlockWriter lims_section;
        lims_section.Head("LimS", 0).Int(lims.cooling_on).Int(lims.heating_on);
        for (double v : lims.values) {
            lims_section.Float(v, 1);
        }
        w.Raw(lims_section.End("LimS").Text());
        w.Int(heat_opt).Int(te_duration);
        if (!IsRemote() && pcom.trend == 1) {
            w.Raw(RingSection("TT", 0, 0, 0));
        }
        if (end.empty()) {
            w.End(tag);
        } else {
            w.Line(end);
        }
        return w.Text();
    }
};

}  // namespace inner_test
