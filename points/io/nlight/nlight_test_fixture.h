// The fixture of the lighting point's tests: its records, a point that
// shows the restore at the start, and the switch requests it sent.
#pragma once

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/nlight/nlight.h"
#include "points/io/nlight/nlight_task.h"

namespace nlight_test {

using namespace io_test;

struct NLightDef {
    DigitalDef digital;
    int64_t dimmable = 0;
    std::vector<int64_t> saved = {0, 0, 0, 0};

    std::string Body() const {
        DigitalDef def = digital;
        def.raw_values = TextBlockWriter().Int(dimmable).Raw(IntSection("NLightS", saved)).Text();
        return def.Body();
    }
};

inline NLightDef Def(int32_t id, const std::string& tag = "NLight") {
    NLightDef def;
    def.digital.tag = tag;
    def.digital.pcom.id = id;
    def.digital.pcom.port_type = 5;
    def.digital.pcom.port_no = id;  // the circuit's address
    def.digital.pcom.mira_no = tag == "NLight-P" ? 2 : 0;
    return def;
}

// The restore switch can be seen only with the point base's restore-enable
// flag, which nothing in this system sets; this point sets it.
class CRestoringNLight : public CPntNLightLocal {
public:
    CRestoringNLight() { m_nRestoreEnable = 1; }
};

class NLightTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        CNLightTask::ResetAddresses();
    }
    template <class Point = CPntNLightLocal>
    Point* Filed(const NLightDef& def) {
        Loaded<Point> loaded = Load<Point>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
    // A communicating Local point with the watch settings.
    CPntNLightLocal* Watched(int32_t id, const WatDef& wat) {
        NLightDef def = Def(id);
        def.digital.wat = wat;
        CPntNLightLocal* point = Filed(def);
        if (point != nullptr) {
            point->SetCommFailure(0);
        }
        return point;
    }
    std::vector<PostedMessage> Switches() const {
        std::vector<PostedMessage> found;
        for (const PostedMessage& m : Posted(TaskChannel::kLighting)) {
            if (m.Int(0) == 5) {
                found.push_back(m);
            }
        }
        return found;
    }
    // Executes the point's last request.
    static void Execute(CPntNLight& point, int32_t on) {
        point.ExecOnOff(on, point.GetRequestSeq());
    }
};

}  // namespace nlight_test
