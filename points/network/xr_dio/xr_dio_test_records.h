// Records of the network adaptor's digital points as the test writer spells
// them, for the kinds' tests and the end-to-end tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"

namespace xr_test {

using namespace io_test;

// The common record of a point on network port 2 of the main unit.
inline PComDef XrPCom(int32_t id, const std::u16string& name = u"Contact") {
    PComDef pcom;
    pcom.id = id;
    pcom.port_type = 4;
    pcom.port_no = 2;
    pcom.concent = id;
    pcom.name = name;
    return pcom;
}

struct XrDigitalDef {
    std::string tag = "XrDi";
    int64_t version = 0;
    PComDef pcom = XrPCom(1);
    WatDef wat;                  // in/out only
    int64_t restore_value = -1;  // in/out only
    int64_t sub_type = 0;        // in/out only
    int64_t count = 4;
    int64_t index = 0;
    std::vector<int64_t> daily = std::vector<int64_t>(16, 0);
    int64_t repeat_mode = 0;        // "XrDio" only
    int64_t repeat_interval = 180;  // "XrDio" only
    int64_t record_flag = 0;        // "XrDio" version 1 only
    std::string end;                // empty: ":" and the tag

    bool IsOutput() const { return tag.rfind("XrDio", 0) == 0; }
    bool IsRemote() const { return tag.back() == 'R'; }

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(RepSection(0, 0)).Raw(LimSection(0, 0));
        if (IsOutput()) {
            w.Raw(WatSection(wat)).Int(restore_value).Int(sub_type);
        }
        if (!IsRemote()) {
            w.Int(count).Int(index).Raw(IntSection("D", daily));
            if (pcom.trend == 1) {
                w.Raw(RingSection("TT", 0, 0, 0));
            }
            if (tag == "XrDio") {
                w.Int(repeat_mode).Int(repeat_interval);
                if (version >= 1) {
                    w.Int(record_flag);
                }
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

}  // namespace xr_test
