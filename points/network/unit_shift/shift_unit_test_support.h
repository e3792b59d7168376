// Test harness of the air-handling unit and the chiller: their record
// written line by line with the independent text-block writer (the indoor
// unit's parts, the kind's values after the daily data and its table
// section), and a fixture over the indoor-type units' one.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "points/network/inner/inner_test_support.h"

namespace shift_test {

using namespace inner_test;

// The air-handling unit's values after the daily data, in the record's order.
struct AirhanValuesDef {
    int64_t rkk_mask = 15;
    int64_t caps_option1 = 1;
    int64_t sign_alarm = 0;
    int64_t warning_pair = 0;
    int64_t caps_option2 = 1;

    std::vector<int64_t> InOrder() const {
        return {rkk_mask, caps_option1, sign_alarm, warning_pair, caps_option2};
    }
};

// The chiller's values after the daily data, in the record's order.
struct ChillerValuesDef {
    int64_t rkk_mask = 15;
    int64_t caps_option1 = 1;
    int64_t warning_pair = 0;
    int64_t caps_option2 = 1;

    std::vector<int64_t> InOrder() const {
        return {rkk_mask, caps_option1, warning_pair, caps_option2};
    }
};

// "AirhanT": the enables of the measured values 1 to 5, of the set point and
// of the mode bits, and the three kept values.
struct AirhanTableDef {
    int64_t value_enable[5] = {0, 0, 0, 0, 0};
    int64_t set_point_enable = 0;
    int64_t mode_bits_enable = 0;
    int64_t kept[3] = {10, 70, 10};

    std::vector<int64_t> InOrder() const {
        std::vector<int64_t> lines(std::begin(value_enable), std::end(value_enable));
        lines.insert(lines.end(), {set_point_enable, mode_bits_enable});
        lines.insert(lines.end(), std::begin(kept), std::end(kept));
        return lines;
    }
};

// "ChillerT": the chiller's enables.
struct ChillerTableDef {
    int64_t temp1_enable = 0;
    int64_t temp2_enable = 0;
    int64_t lock_enable = 0;
    int64_t bit_enable = 0;

    std::vector<int64_t> InOrder() const {
        return {temp1_enable, temp2_enable, lock_enable, bit_enable};
    }
};

struct UnitDef {
    std::string tag;
    int64_t version = 0;
    PComDef pcom;
    int64_t rep[4] = {0, 0, 0, 0};
    int64_t lim[2] = {0, 0};
    WatDef wat;
    InSDef ins;
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> daily = std::vector<int64_t>(16, 0);
    // The kind's values after the daily data and its table section, from
    // the named fields of AirhanValuesDef or ChillerValuesDef and of
    // AirhanTableDef or ChillerTableDef (InOrder).
    std::vector<int64_t> values;
    std::string table_name;  // "AirhanT" or "ChillerT"
    std::vector<int64_t> table;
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
        for (int64_t v : values) {
            w.Int(v);
        }
        w.Raw(IntSection(table_name, table));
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

class ShiftUnitTest : public InnerTest {
protected:
    static UnitDef BaseDef(const std::string& tag, int32_t id) {
        UnitDef def;
        def.tag = tag;
        def.pcom.id = id;
        def.pcom.port_type = 4;
        def.pcom.port_no = kPortNo;
        def.pcom.concent = kAddress + id;
        def.pcom.name = u"Unit";
        return def;
    }

    template <class Form>
    Form* LoadForm(const UnitDef& def) {
        Loaded<Form> loaded = Load<Form>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        return loaded.ok ? loaded.point : nullptr;
    }

    // A unit in communication and running with its polled block
    // stored, nothing captured yet.
    template <class Form>
    Form* Running(const UnitDef& def, const PollDef& poll = {}) {
        Form* unit = LoadForm<Form>(def);
        if (unit == nullptr) {
            return nullptr;
        }
        unit->SetRunStateRaw(RunState::kRunning);
        uint8_t block[kXrPollBlockSize];
        MakePoll(poll, block);
        unit->Poll(block);
        unit->SetCommState(CommState::kNormal);
        drivers_.drivers[kPortNo].requests.clear();
        channels_.messages.clear();
        return unit;
    }
};

}  // namespace shift_test
