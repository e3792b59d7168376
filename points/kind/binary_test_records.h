// Records of the field-bus and BACnet digital points for their tests,
// written line by line with the independent text-block writer.  The two
// families order the same parts differently: the field-bus points carry
// "WagoDioProp" after "PCom", the BACnet points their seven integers after
// the output's own values; the sequencer points carry neither, nor the
// repeat lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace io_test {

struct BinaryDef {
    std::string tag = "WagoDio";
    int64_t version = 1;
    PComDef pcom;
    bool output = true;
    bool bacnet = false;
    bool sequencer = false;  // no "WagoDioProp", no repeat lines
    std::string rep = RepSection(0, 0);
    std::string lim = LimSection(0, 0);
    WatDef wat;
    int64_t stored_output = -1;
    int64_t sub_type = 0;
    std::vector<int64_t> wago_prop = {0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1};
    std::vector<int64_t> binary_prop = {7, 3, 1, 4, 2, 0xffff, -1};
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> daily = std::vector<int64_t>(16, 0);
    int64_t repeat_output = 0;
    int64_t repeat_period = 180;
    int64_t record_flag = 1;
    std::string end;  // empty: ":" and the tag

    // The lines after the kind line.
    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom));
        if (!bacnet && !sequencer) {
            w.Raw(IntSection("WagoDioProp", wago_prop));
        }
        w.Raw(rep).Raw(lim);
        if (output) {
            w.Raw(WatSection(wat)).Int(stored_output).Int(sub_type);
        }
        if (bacnet) {
            for (int64_t v : binary_prop) {
                w.Int(v);
            }
        }
        w.Int(count).Int(index).Raw(IntSection("D", daily));
        if (pcom.trend == 1) {
            w.Raw(RingSection("TT", 0, 0, 0));
        }
        if (output && !sequencer) {
            w.Int(repeat_output).Int(repeat_period);
            if (version >= 1) {
                w.Int(record_flag);
            }
        }
        EndRecord(w, tag, end);
        return w.Text();
    }
};

}  // namespace io_test
