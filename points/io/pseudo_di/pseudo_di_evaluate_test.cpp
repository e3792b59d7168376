// The computed digital point's evaluation: the rate of a controller pulse
// input and of a fake network pulse point (the worked example of counts 100,
// 106 and 110), sources that give no communication, and the store
// evaluation over a store that holds few entries.
#include "points/io/pseudo_di/pseudo_di.h"
#include "points/io/pseudo_di/pseudo_di_test_fixture.h"

namespace {

using namespace pseudo_di_test;

TEST_F(PseudoDiTest, RateOfAControllerPulseInput) {
    CPntCorePiLocal* meter = PulseInput(20, 0.25);
    ASSERT_NE(meter, nullptr);
    meter->SetCommState(CommState::kNormal);
    CPntPseudoDiLocal* point = RateWatcher(21, 20);
    ASSERT_NE(point, nullptr);
    struct Step {
        int32_t count;
        int32_t amount;
        int32_t state;
        int32_t runs;
    } steps[] = {
        {100, 25, 0, 0},  // the first evaluation only records the amount
        {106, 27, 1, 1},  // 26.5 rounds up: a rise of 2 against floor(90 / 60 + 0.5) = 2
        {110, 28, 0, 1},  // 27.5 rounds up: a rise of 1
    };
    for (const Step& s : steps) {
        meter->SetCount(s.count);
        point->Evaluate();
        EXPECT_EQ(point->GetLastAmount(), s.amount) << s.count;
        EXPECT_EQ(point->GetState(), s.state) << s.count;
        EXPECT_EQ(point->GetRep().run_count, s.runs) << s.count;
        EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    }
    EXPECT_EQ(point->GetOnOff(), 0);
}

TEST_F(PseudoDiTest, RateOfANetworkPulsePoint) {
    auto* network = new TestPoint(kTypeXrPi, 22);
    network->At(0, 4, 1, 9);
    network->SetCommState(CommState::kNormal);
    ASSERT_EQ(manager_->AddPoint(network, AddRuleOf("XrPi")), 1);
    g_network_readings[network] = {true, 100, 0.25f};
    CPntPseudoDiLocal* point = RateWatcher(23, 22);
    ASSERT_NE(point, nullptr);
    point->Evaluate();
    g_network_readings[network] = {true, 106, 0.25f};
    point->Evaluate();
    EXPECT_EQ(point->GetState(), 1);
    // A reading that is not usable keeps the state and reports no
    // communication.
    g_network_readings[network] = {false, 0, 0.25f};
    point->Evaluate();
    EXPECT_EQ(point->GetState(), 1);
    EXPECT_EQ(point->GetLastAmount(), 27);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
}

TEST_F(PseudoDiTest, SourcesThatGiveNoCommunication) {
    auto* virtual_pi = new TestPoint(kTypeVirtualPi, 30);
    virtual_pi->At(0, 4, 1, 1).Vistra(1);
    ASSERT_EQ(manager_->AddPoint(virtual_pi, AddRuleOf("VirtualPi")), 1);
    CPntCorePiLocal* meter = PulseInput(31, 1.0);
    ASSERT_NE(meter, nullptr);
    for (int32_t source : {30, 77}) {  // a virtual pulse point, no point at all
        CPntPseudoDiLocal* point = RateWatcher(40 + source, source);
        ASSERT_NE(point, nullptr);
        point->OnCommValue(CommState::kNormal);
        point->Evaluate();
        EXPECT_EQ(point->GetCommState(), CommState::kLost) << source;
        EXPECT_EQ(point->GetLastAmount(), -1);
    }
    // A mode other than 1 records the amount and leaves the state alone.
    PseudoDiDef def = Def(50);
    def.source_id = 31;
    def.source_setting = kPseudoDiPulseSource;
    def.eval_mode = 0;
    CPntPseudoDiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    meter->SetCount(10);
    point->Evaluate();
    point->SetOnOff(1);
    meter->SetCount(11);
    point->Evaluate();
    EXPECT_EQ(point->GetState(), 1);
    EXPECT_EQ(point->GetLastAmount(), 11);
}

TEST_F(PseudoDiTest, StoreEvaluation) {
    CFakeStore store;
    PseudoDiDef def = Def(60);
    def.source_setting = kPseudoDiStoreSource;
    def.vistra = 12;
    CPntPseudoDiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    struct Step {
        DataStoreEntry entry;
        int32_t state;
        int32_t comm;
    } steps[] = {
        {Entry(1, 5.0, 7), 1, 1},
        {Entry(1, 0.0, 7), 1, 1},  // the status is unchanged: the state stays
        {Entry(1, 0.0, 8), 0, 1},
        {Entry(1, -1.0, 9), 0, 1},
        {Entry(0, 4.0, 10), 0, 0},  // an entry not in state 1 changes nothing
    };
    for (const Step& s : steps) {
        store.entries[{2, 12}] = s.entry;
        point->Evaluate();
        EXPECT_EQ(point->GetState(), s.state);
        EXPECT_EQ(CommStateNumber(point->GetCommState()), s.comm);
    }
    EXPECT_EQ(point->GetLastStatus(), 9);
    // A pair the store lacks leaves the entry state -1.
    store.entries.clear();
    point->Evaluate();
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
}

TEST_F(PseudoDiTest, StoreLookupsThatReadNothing) {
    CFakeStore store;
    store.entries[{2, 12}] = Entry(1, 5.0, 7);
    struct Case {
        const char* what;
        int32_t port_no;
        int64_t vistra;
        int64_t sub_index;
        int64_t suspend;
        int64_t eval_mode;
        bool asked;
        int32_t comm;
    } cases[] = {
        {"suspended", 2, 12, 1, 1, 0, false, -1},
        {"port 9", 9, 12, 1, 0, 0, false, -1},
        {"negative port", -1, 12, 1, 0, 0, false, -1},
        {"address 129", 2, 129, 1, 0, 0, false, -1},
        {"sub-index 3: the state only", 2, 12, 3, 0, 0, true, 1},
        {"mode 1 keeps the state", 2, 12, 1, 0, 1, true, 1},
    };
    int32_t id = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.asked.clear();
        PseudoDiDef def = Def(++id);
        def.source_setting = kPseudoDiStoreSource;
        def.digital.pcom.port_no = c.port_no;
        def.vistra = c.vistra;
        def.sub_index = c.sub_index;
        def.suspend = c.suspend;
        def.eval_mode = c.eval_mode;
        CPntPseudoDiLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        point->Evaluate();
        EXPECT_EQ(!store.asked.empty(), c.asked);
        EXPECT_EQ(point->GetState(), 0);
        EXPECT_EQ(CommStateNumber(point->GetCommState()), c.comm);
    }
    // Without a store nothing happens at all.
    SetNetworkDataStore(nullptr);
    PseudoDiDef def = Def(80);
    def.source_setting = kPseudoDiStoreSource;
    CPntPseudoDiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    point->Evaluate();
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    SetNetworkDataStore(&store);
}

}  // namespace
