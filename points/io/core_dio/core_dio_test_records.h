// Records of the controller digital points for their tests, written line by
// line with the independent text-block writer.
#pragma once

#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace io_test {

// The record of a digital input or output; `local` forms ("Di", "Di-P",
// "Do", "Do-P") add the daily data and, with the trend flag, the ring.
struct DigitalDef {
    std::string tag = "Di";
    int64_t version = 0;
    PComDef pcom;
    std::string rep = RepSection(0, 0);
    std::string lim = LimSection(0, 0);
    WatDef wat;                   // outputs and lighting points only
    std::vector<int64_t> values;  // polarity and input use, or the stop exemption
    std::string raw_values;       // not empty: the kind's own value lines, in place of values
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> daily = std::vector<int64_t>(16, 0);
    std::string ring;  // empty: a ring of zeros when the trend flag is 1
    std::string end;   // empty: ":" and the tag

    bool IsOutput() const { return tag.rfind("Do", 0) == 0; }
    bool HasWatch() const { return IsOutput() || tag.rfind("NLight", 0) == 0; }
    bool IsRemote() const { return tag.size() > 2 && tag.back() == 'R'; }

    // The lines after the kind line.
    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(rep).Raw(lim);
        if (HasWatch()) {
            w.Raw(WatSection(wat));
        }
        const std::vector<int64_t> own =
            values.empty() ? (IsOutput() ? std::vector<int64_t>{0} : std::vector<int64_t>{1, 0})
                           : values;
        if (!raw_values.empty()) {
            w.Raw(raw_values);
        } else {
            for (int64_t v : own) {
                w.Int(v);
            }
        }
        if (!IsRemote()) {
            w.Int(count).Int(index).Raw(IntSection("D", daily));
            if (pcom.trend == 1) {
                w.Raw(ring.empty() ? RingSection("TT", 0, 0, 0) : ring);
            }
        }
        if (end.empty()) {
            w.End(tag);
        } else {
            w.Line(end);
        }
        return w.Text();
    }
};

}  // namespace io_test
