// Records of the controller analog points' forms, written line by line with
// the test writer: the input's and the output's record with every value
// that a test varies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "points/io/common/io_point_test_support.h"

namespace io_test {

struct AnalogInSpec {
    int64_t version = 0;
    PComSpec pcom;
    int64_t interval = 5;
    int64_t trend_switch = 1;
    double range_low = 0.0;
    double range_high = 100.0;
    int64_t raw_max = 4095;
    double upper = 100.0;
    double lower = 0.0;
    double dead_band = 5.0;
    int64_t upper_setting = 0;
    int64_t lower_setting = 0;
    static constexpr int64_t kByTrendSwitch = INT64_MIN;
    int64_t count = kByTrendSwitch;  // the capacity the trend switch gives
    int64_t position = 0;
    std::string samples;  // empty: count samples of zeros
    std::string end;      // empty: ":" and the tag
    std::string tag = "Ai";
    bool trend_part = true;  // the sample count, the position and "T" ("Ai-P" has none)

    // The version, "PCom", "AiCom" and "AiWat".
    std::string Sections() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom));
        w.Head("AiCom", 0).Int(interval).Int(trend_switch).Int(0).Int(0);
        w.Float(range_low, 2).Float(range_high, 2).Int(raw_max).Int(0).Int(0);
        w.Hex(u"degC", 8).Hex(u"Room", 24).End("AiCom");
        w.Head("AiWat", 0).Int(0).Int(60).Float(upper, 2).Float(lower, 2).Float(dead_band, 2);
        w.Int(upper_setting).Int(lower_setting).End("AiWat");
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
        return (end.empty() ? w.End(tag) : w.Line(end)).Text();
    }
    std::string Body() const { return Sections() + (trend_part ? Trend() : "") + End(); }
};

struct AnalogOutSpec {
    int64_t version = 0;
    PComSpec pcom;
    double eng0 = 0.0;
    double eng1 = 100.0;
    int64_t raw_max = 4095;
    double lower = 0.0;
    double upper = 100.0;
    int64_t exponent = -1;
    int64_t restore = 4;
    double saved = 12.5;
    std::string end;  // empty: ":" and the tag
    std::string tag = "Ao";

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom));
        w.Head("AoCom", 0).Float(eng0, 2).Float(eng1, 2).Int(raw_max).Float(lower, 2);
        w.Float(upper, 2).Int(exponent).Int(restore).Int(0).Hex(u"%", 8).Hex(u"Valve", 24);
        w.End("AoCom").Float(saved, 2);
        if (end.empty()) {
            w.End(tag);
        } else {
            w.Line(end);
        }
        return w.Text();
    }
};

}  // namespace io_test
