// The record of the field-bus pulse counter for its tests, written line by
// line with the independent text-block writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace io_test {

struct PulseDef {
    int64_t version = 0;
    PComDef pcom;
    PiComDef picom;
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> entries = std::vector<int64_t>(8, 0);
    std::string end;

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(PiComSection(picom));
        w.Int(count).Int(index).Raw(IntSection("P", entries));
        if (pcom.trend == 1) {
            w.Raw(RingSection("PT", 0, 0, 0));
        }
        EndRecord(w, "WagoPi", end);
        return w.Text();
    }
};

}  // namespace io_test
