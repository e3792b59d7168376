// Records of the outdoor unit and defrost points as the test writer spells
// them, for the kinds' tests and the end-to-end tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/network/xr_dio/xr_dio_test_records.h"

namespace xr_test {

// A day table of one value throughout (a repeated minute is an empty line).
inline std::string ChikuTSection(int64_t last_index, int64_t day_end,
                                 const std::vector<int64_t>& minutes) {
    TextBlockWriter w;
    w.Head("ChikuT", 0).Int(last_index).Int(day_end);
    // The last given value fills the rest of the day, so the list must not be empty. For {1, 1, 2}
    // the lines are 1, empty, 2 and then 1,437 empty ones.
    for (size_t k = 0; k < 1440; ++k) {
        const int64_t value = k < minutes.size() ? minutes[k] : minutes.back();
        const int64_t before =
            k == 0 ? -1 : (k - 1 < minutes.size() ? minutes[k - 1] : minutes.back());
        if (k > 0 && value == before) {
            w.Line("");
        } else {
            w.Int(value);
        }
    }
    return w.End("ChikuT").Text();
}

// The defaults describe an XrOut record that keeps no day table, and a test changes just the
// fields it is about.
struct XrOuterDef {
    std::string tag = "XrOut";
    int64_t version = 1;
    PComDef pcom = XrPCom(1, u"Outdoor");
    int64_t vistra = 12;
    int64_t record_int1 = 0;
    int64_t record_int2 = -1;
    int64_t linked = -1;
    std::vector<int64_t> chikup = {0, 1, 0, 1, 1, 30000, 5000, 1, 100, 20};
    int64_t last_index = 0;
    int64_t day_end = 0;
    std::vector<int64_t> minutes = {3};
    std::string end;

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Int(vistra);
        // The two ints exist only in an XrOut record from version 1 on, so a version 0 body goes
        // straight from the Vistra address to the linked id.
        if (tag == "XrOut" && version >= 1) {
            w.Int(record_int1).Int(record_int2);
        }
        w.Int(linked).Raw(IntSection("ChikuP", chikup));
        // The table follows only when the settings announce it; writing it regardless would put a
        // section where the end line belongs.
        if (tag != "XrOut-R" && chikup[0] == 1) {
            w.Raw(ChikuTSection(last_index, day_end, minutes));
        }
        // A text in `end` replaces the proper end line, which lets a test spell a record that
        // closes differently.
        if (end.empty()) {
            w.End(tag);
        } else {
            w.Line(end);
        }
        return w.Text();
    }
};

struct XrDefrostDef {
    int64_t version = 0;
    PComDef pcom = XrPCom(1, u"Defrost");
    int64_t first = 0;
    std::vector<int64_t> windows = {-1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0};
    std::string end;

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom));
        // The count is fixed at 6, so `windows` must hold twelve values, start and length in turn.
        w.Head("DefrostP", 0).Int(first).Int(6);
        for (int64_t v : windows) {
            w.Int(v);
        }
        w.End("DefrostP");
        if (end.empty()) {
            w.End("XrDefrost");
        } else {
            w.Line(end);
        }
        return w.Text();
    }
};

}  // namespace xr_test
