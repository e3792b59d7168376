// The record of a virtual pulse point's forms for its tests, written line
// by line with the test writer.
#pragma once

#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace io_test {

struct VirtualPiDef {
    int64_t version = 0;
    PComDef pcom;
    PiComDef picom;
    int64_t vistra = 5;
    double voltage = 200.0;
    double idle = 0.0;
    int64_t entries = 4;
    int64_t index = 0;
    std::string end;
    std::string tag = "VirtualPi";

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(PiComSection(picom));
        w.Int(vistra).Float(voltage, 3).Float(idle, 3);
        if (tag != "VirtualPi-R") {
            w.Int(entries).Int(index).Raw(IntSection("P", std::vector<int64_t>(8, 0)));
            if (pcom.trend == 1) {
                w.Raw(RingSection("PT", 0, 0, 0));
            }
        }
        return (end.empty() ? w.End(tag) : w.Line(end)).Text();
    }
};

}  // namespace io_test
