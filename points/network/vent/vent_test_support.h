// Test harness of the ventilator: its forms with settable blocks, a fixture
// over the indoor-type units' one (capturing drivers and task channels, the
// unit's port in the list), and units loaded and running.
#pragma once

#include <string>
#include <type_traits>

#include "points/network/inner/inner_test_support.h"
#include "points/network/vent/pnt_xr_vent.h"
#include "points/network/vent/vent_test_records.h"

namespace vent_test {

using TestVentLocal = Testable<CPntXrVentLocal>;
using TestVentProxy = Testable<CPntXrVentProxy>;
using TestVentRemote = Testable<CPntXrVentRemote>;

class VentTest : public InnerTest {
protected:
    static VentDef Def(const std::string& tag, int32_t id) {
        VentDef def;
        def.tag = tag;
        if (FormOf(tag) != FormOfTag::kLocal) {
            def.version = 1;
        }
        def.pcom.id = id;
        def.pcom.port_type = 4;
        def.pcom.port_no = kPortNo;
        def.pcom.concent = kAddress + id;
        def.pcom.name = u"Ventilator";
        return def;
    }

    template <class Form>
    static std::string VentTag() {
        if constexpr (std::is_same_v<Form, TestVentProxy>) {
            return "XrVent-P";
        } else if constexpr (std::is_same_v<Form, TestVentRemote>) {
            return "XrVent-R";
        }
        return "XrVent";
    }

    // A unit built from `def`, in communication and running, its polled block
    // stored, nothing captured yet.
    template <class Form>
    Form* RunningVent(const VentDef& def, const PollDef& poll = {}) {
        answers_.zor_no = FormOf(def.tag) == FormOfTag::kRemote ? 1 : 0;
        SetPointConfigAnswers(&answers_);
        Loaded<Form> loaded = Load<Form>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        Form* unit = loaded.point;
        unit->SetRunStateRaw(RunState::kRunning);
        uint8_t block[kXrPollBlockSize];
        MakePoll(poll, block);
        unit->Poll(block);
        unit->SetCommState(CommState::kNormal);
        drivers_.drivers[kPortNo].requests.clear();
        channels_.messages.clear();
        return unit;
    }
    template <class Form>
    Form* RunningVent(int32_t id) {
        return RunningVent<Form>(Def(VentTag<Form>(), id));
    }
};

}  // namespace vent_test
