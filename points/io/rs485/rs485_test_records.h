// The record of the RS485 device point for its tests, written line by line
// with the independent text-block writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace io_test {

struct TableDef {
    int64_t last_index = 0;
    int64_t day_end = 0;
    std::vector<int64_t> minutes = std::vector<int64_t>(1440, 3);
    int64_t hourly_mode = 0;
    std::vector<int64_t> hours = std::vector<int64_t>(24, -1);
    int64_t version = 0;

    // Written as the saver writes it: a minute equal to the one before is
    // an empty line.
    std::string Section() const {
        TextBlockWriter w;
        w.Head("RS485ChikuT", version).Int(last_index).Int(day_end);
        for (size_t m = 0; m < minutes.size(); ++m) {
            if (m > 0 && minutes[m] == minutes[m - 1]) {
                w.Empty();
            } else {
                w.Int(minutes[m]);
            }
        }
        w.Int(hourly_mode);
        for (int64_t h : hours) {
            w.Int(h);
        }
        return w.End("RS485ChikuT").Text();
    }
};

struct RS485Def {
    int64_t version = 0;
    PComDef pcom;
    int64_t if_addr = 105;
    std::vector<int64_t> chiku_p = {1, 0, 0, 200000, 50000};
    TableDef table;
    std::string end;

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Int(if_addr).Raw(IntSection("RS485ChikuP", chiku_p));
        if (chiku_p[0] == 1) {
            w.Raw(table.Section());
        }
        EndRecord(w, "RS485", end);
        return w.Text();
    }
};

}  // namespace io_test
