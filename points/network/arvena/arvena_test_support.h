// Test harness of the desiccant ventilator: its form with settable blocks
// over the indoor-type units' fixture, and a unit loaded and running.
#pragma once

#include "points/network/arvena/arvena_test_records.h"
#include "points/network/arvena/pnt_xr_arvena.h"
#include "points/network/inner/inner_test_support.h"

namespace arvena_test {

using TestArvena = Testable<CPntXrArvenaLocal>;

class ArvenaTest : public InnerTest {
protected:
    static ArvenaDef Def(int32_t id) {
        ArvenaDef def;
        def.pcom.id = id;
        def.pcom.port_type = 4;
        def.pcom.port_no = kPortNo;
        def.pcom.concent = kAddress + id;
        def.pcom.name = u"Desiccant";
        return def;
    }

    // A unit in communication and running, its polled block stored and
    // nothing captured yet.
    TestArvena* RunningArvena(int32_t id, const uint8_t (&block)[kXrPollBlockSize]) {
        Loaded<TestArvena> loaded = Load<TestArvena>(Def(id).Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        TestArvena* unit = loaded.point;
        unit->SetRunStateRaw(RunState::kRunning);
        unit->Poll(block);
        unit->SetCommState(CommState::kNormal);
        drivers_.drivers[kPortNo].requests.clear();
        channels_.messages.clear();
        return unit;
    }
};

}  // namespace arvena_test
