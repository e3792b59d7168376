// Records of the analog input and output kinds for their tests, written
// line by line with the independent text-block writer: the settings
// sections, what a family adds after them (`extra`), and the samples or the
// stored value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "points/kind/io_point_test_support.h"

namespace io_test {

struct AnalogInDef {
    int64_t version = 0;
    PComDef pcom;
    int64_t interval = 5;
    int64_t trend_switch = 1;
    double range_low = 0.0;
    double range_high = 100.0;
    int64_t raw_max = 4095;
    int64_t temp_flag = 0;
    double upper = 100.0;
    double lower = 0.0;
    double dead_band = 5.0;
    int64_t upper_setting = 0;
    int64_t lower_setting = 0;
    std::string extra;  // the family's lines after "AiWat"
    static constexpr int64_t kByTrendSwitch = INT64_MIN;
    int64_t count = kByTrendSwitch;  // the capacity the trend switch gives
    int64_t position = 0;
    std::string samples;  // empty: count samples of zeros
    std::string end;      // empty: ":" and the tag
    std::string tag = "Ai";

    bool trend_part = true;  // the sample count, the position and "T" ("Ai-P" has none)

    // The version, "PCom", "AiCom", "AiWat" and the family's lines after it.
    std::string Sections() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom));
        w.Head("AiCom", 0).Int(interval).Int(trend_switch).Int(0).Int(0);
        w.Float(range_low, 2).Float(range_high, 2).Int(raw_max).Int(temp_flag).Int(0);
        w.Hex(u"degC", 8).Hex(u"Room", 24).End("AiCom");
        w.Head("AiWat", 0).Int(0).Int(60).Float(upper, 2).Float(lower, 2).Float(dead_band, 2);
        w.Int(upper_setting).Int(lower_setting).End("AiWat");
        w.Raw(extra);
        return w.Text();
    }
    // The sample count, the position and "T".
    std::string Trend() const {
        const int64_t n = count != kByTrendSwitch ? count : (trend_switch != 0 ? 576 : 0);
        TextBlockWriter w;
        w.Int(n).Int(position);
        if (!samples.empty()) {
            return w.Raw(samples).Text();
        }
        w.Head("T", 0);
        for (int64_t k = 0; k < 3 * std::max<int64_t>(n, 0); ++k) {
            w.Int(0);
        }
        return w.End("T").Text();
    }
    // The record's end line.
    std::string End() const {
        TextBlockWriter w;
        EndRecord(w, tag, end);
        return w.Text();
    }
    std::string Body() const { return Sections() + (trend_part ? Trend() : "") + End(); }
};

struct AnalogOutDef {
    int64_t version = 0;
    PComDef pcom;
    double eng0 = 0.0;
    double eng1 = 100.0;
    int64_t raw_max = 4095;
    double lower = 0.0;
    double upper = 100.0;
    int64_t exponent = -1;
    int64_t restore = 4;
    int64_t temp_flag = 0;
    std::string extra;  // the family's lines after "AoCom"
    double saved = 12.5;
    std::string end;  // empty: ":" and the tag
    std::string tag = "Ao";

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom));
        w.Head("AoCom", 0).Float(eng0, 2).Float(eng1, 2).Int(raw_max).Float(lower, 2);
        w.Float(upper, 2).Int(exponent).Int(restore).Int(temp_flag).Hex(u"%", 8);
        w.Hex(u"Valve", 24).End("AoCom").Raw(extra).Float(saved, 2);
        EndRecord(w, tag, end);
        return w.Text();
    }
};

}  // namespace io_test
