// The record of the showcase point for its tests, written line by line with
// the independent text-block writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace io_test {

struct ShowcaseDef {
    int64_t version = 0;
    PComDef pcom;
    std::vector<int64_t> showcase_p = {0, 0, 0, 1, 3, 1};  // defrost watch 1, delay 3, temp 1
    // The file order: high switch, high limit, high delay, low switch, low
    // limit, low delay.
    int64_t high_switch = 1;
    double high_limit = 10.0;
    int64_t high_delay = 25;
    int64_t low_switch = 1;
    double low_limit = -5.0;
    int64_t low_delay = 9;
    std::string end;

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(IntSection("ShowcaseP", showcase_p));
        w.Head("ShowcaseAiWatchP", 0).Int(high_switch).Float(high_limit, 1).Int(high_delay);
        w.Int(low_switch).Float(low_limit, 1).Int(low_delay).End("ShowcaseAiWatchP");
        EndRecord(w, "Showcase", end);
        return w.Text();
    }
};

}  // namespace io_test
