// The record of a computed analog point's forms for its tests, written line
// by line with the test writer.
#pragma once

#include <string>

#include "points/kind/analog_test_records.h"

namespace io_test {

struct PseudoAiDef {
    AnalogInDef ai;
    double threshold = 0.1;
    int64_t parent = 0;
    int64_t subtype = 0;
    bool link = false;  // write "ANLinkP" whatever the subtype
    int64_t source_kind = 280;
    std::string source = "TMPC";

    std::string Body() const {
        TextBlockWriter w;
        w.Raw(ai.Sections()).Float(threshold, 2).Int(parent).Int(subtype);
        if (link) {
            w.Head("ANLinkP", 0).Int(source_kind).Line("first").Line(source).End("ANLinkP");
        }
        if (ai.trend_part) {
            w.Raw(ai.Trend());
        }
        return w.Raw(ai.End()).Text();
    }
};

}  // namespace io_test
