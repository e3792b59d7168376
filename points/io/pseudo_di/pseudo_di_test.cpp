// The computed digital point: its three records and round trips, the
// failure lines, the registration with the computed-point task, the pulse
// evaluation over a controller pulse input and a fake network pulse point
// (the worked example of counts 100, 106 and 110), the store evaluation over
// a store that holds few entries, and the Proxy link.
#include "points/io/pseudo_di/pseudo_di.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/core_pi/core_pi.h"
#include "points/io/pseudo_di/pseudo_di_sources.h"

namespace {

using namespace io_test;

struct PseudoDiSpec {
    DigitalSpec digital;
    int64_t source_id = 0;
    int64_t source_setting = 0;
    int64_t suspend = 0;
    int64_t vistra = 1;
    int64_t sub_index = 1;
    int64_t eval_mode = 0;
    double rate = 0.0;

    std::string Body() const {
        DigitalSpec spec = digital;
        spec.raw_values = TextBlockWriter()
                              .Int(source_id)
                              .Int(source_setting)
                              .Int(suspend)
                              .Int(vistra)
                              .Int(sub_index)
                              .Int(eval_mode)
                              .Float(rate, 1)
                              .Text();
        return spec.Body();
    }
};

PseudoDiSpec Spec(int32_t id, const std::string& tag = "PseudoDi") {
    PseudoDiSpec spec;
    spec.digital.tag = tag;
    spec.digital.pcom.id = id;
    spec.digital.pcom.port_no = 2;
    spec.digital.pcom.mira_no = tag == "PseudoDi-P" ? 3 : 0;
    return spec;
}

// A pulse point's record: one pulse per count at the scale.
std::string PulseRecord(int32_t id, double scale) {
    PComSpec pcom;
    pcom.id = id;
    pcom.port_type = 1;
    pcom.port_no = id % 32;
    pcom.concent = id;
    PiComSpec com;
    com.scale = scale;
    TextBlockWriter w;
    w.Int(0).Raw(PComSection(pcom)).Raw(PiComSection(com));
    w.Int(4).Int(0).Raw(IntSection("P", std::vector<int64_t>(8, 0)));
    return w.End("Pi").Text();
}

// Network pulse points of the test and what they read.
std::map<CMiraPoint*, PulseSourceReading> g_network_readings;
bool NetworkReading(CMiraPoint& point, PulseSourceReading& reading) {
    auto it = g_network_readings.find(&point);
    if (it == g_network_readings.end()) {
        return false;
    }
    reading = it->second;
    return true;
}

// A store that holds entries only for the pairs it was given.
class CFakeStore : public CNetworkDataStore {
public:
    CFakeStore() { SetNetworkDataStore(this); }
    ~CFakeStore() override { SetNetworkDataStore(nullptr); }
    bool FindEntry(uint32_t port_no, uint32_t address, DataStoreEntry& entry) override {
        asked.push_back({port_no, address});
        auto it = entries.find({port_no, address});
        if (it == entries.end()) {
            return false;
        }
        entry = it->second;
        return true;
    }
    std::map<std::pair<uint32_t, uint32_t>, DataStoreEntry> entries;
    std::vector<std::pair<uint32_t, uint32_t>> asked;
};

DataStoreEntry Entry(int32_t state, double value, int32_t status) {
    DataStoreEntry entry;
    entry.state = state;
    entry.value[1] = value;
    entry.status[1] = status;
    return entry;
}

class PseudoDiTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        SetNetworkPulseReader(NetworkReading);
    }
    void TearDown() override {
        SetNetworkPulseReader(nullptr);
        g_network_readings.clear();
        IoPointTest::TearDown();
    }
    template <class Point = CPntPseudoDiLocal>
    Point* Filed(const PseudoDiSpec& spec) {
        Loaded<Point> loaded = Load<Point>(spec.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
    CPntCorePiLocal* PulseInput(int32_t id, double scale) {
        Loaded<CPntCorePiLocal> loaded = Load<CPntCorePiLocal>(PulseRecord(id, scale));
        EXPECT_TRUE(loaded.ok) << loaded.out;
        return loaded.point;
    }
    // A pulse-source point at the rate of the worked example.
    CPntPseudoDiLocal* RateWatcher(int32_t id, int32_t source_id) {
        PseudoDiSpec spec = Spec(id);
        spec.source_id = source_id;
        spec.source_setting = kPseudoDiPulseSource;
        spec.eval_mode = 1;
        spec.rate = 90.0;
        return Filed(spec);
    }
};

TEST_F(PseudoDiTest, EachFormLoadsRegistersAndSavesTheRecordItRead) {
    PseudoDiSpec with_trend = Spec(1);
    with_trend.digital.pcom.trend = 1;
    with_trend.digital.index = 3;
    with_trend.source_setting = kPseudoDiPulseSource;
    with_trend.rate = 90.5;
    PseudoDiSpec proxy = Spec(2, "PseudoDi-P");
    proxy.source_setting = kPseudoDiStoreSource;
    PseudoDiSpec remote = Spec(3, "PseudoDi-R");
    remote.source_setting = kPseudoDiStoreSource;
    for (const PseudoDiSpec& spec : {with_trend, proxy, remote}) {
        const std::string& tag = spec.digital.tag;
        SCOPED_TRACE(tag);
        CPntPseudoDi* point =
            FiledFormOf<CPntPseudoDi, CPntPseudoDiLocal, CPntPseudoDiProxy, CPntPseudoDiRemote>(
                tag, spec.Body(), 1);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 25);
        EXPECT_EQ(manager_->FindPointById(spec.digital.pcom.id), point);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, spec.Body()));
    }
    auto* local = static_cast<CPntPseudoDi*>(manager_->FindPointById(1));
    EXPECT_EQ(local->GetRunState(), 1);
    EXPECT_EQ(local->GetState(), 0);
    EXPECT_FLOAT_EQ(local->GetValues().rate, 90.5f);
    EXPECT_EQ(static_cast<CPntPseudoDi*>(manager_->FindPointById(2))->GetState(), 2);
    EXPECT_EQ(static_cast<CPntPseudoDi*>(manager_->FindPointById(3))->GetRunState(), 3);
    // The Local and Remote forms register with the computed-point task; the
    // Proxy does not.
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kComputed);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].Size(), 8);
    EXPECT_EQ(posted[0].Int(0), 1);
    EXPECT_EQ(posted[0].Int(4), 1);
    EXPECT_EQ(posted[1].Int(0), 0);
    EXPECT_EQ(posted[1].Int(4), 3);
}

TEST_F(PseudoDiTest, NoSourceNoRegistrationAndNoEvaluation) {
    CPntPseudoDiLocal* point = Filed(Spec(4));
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(Posted(TaskChannel::kComputed).empty());
    CFakeStore store;
    point->Evaluate();
    EXPECT_TRUE(store.asked.empty());
    EXPECT_EQ(point->GetCommState(), -1);
    // Without the task a pulse-source point still loads.
    channels_.Remove(TaskChannel::kComputed);
    PseudoDiSpec spec = Spec(5);
    spec.source_setting = kPseudoDiPulseSource;
    EXPECT_NE(Filed(spec), nullptr);
}

TEST_F(PseudoDiTest, LoadFailures) {
    struct Case {
        std::string tag;
        std::function<void(PseudoDiSpec&)> change;
        std::string out;
    } cases[] = {
        {"PseudoDi", [](PseudoDiSpec& s) { s.digital.version = 1; },
         "Illegal Data Version of Pseudo Di\n"},
        {"PseudoDi", [](PseudoDiSpec& s) { s.digital.count = 3; },
         "Illegal DailyDataNum Pseudo Di\n"},
        {"PseudoDi", [](PseudoDiSpec& s) { s.digital.end = ":PseudoDi-P"; },
         "Illegal End Name of Pseudo Di\n"},
        {"PseudoDi-P", [](PseudoDiSpec& s) { s.digital.version = 1; },
         "Illegal Data Version of PseudoDi-P\n"},
        {"PseudoDi-P", [](PseudoDiSpec& s) { s.digital.count = 5; },
         "Illegal DailyDataNum PseudoDi-P\n"},
        {"PseudoDi-P", [](PseudoDiSpec& s) { s.digital.end = ":PseudoDi"; },
         "Illegal End Name of PseudoDi-P\n"},
        {"PseudoDi-R", [](PseudoDiSpec& s) { s.digital.version = 1; },
         "Illegal Data Version of PseudoDi-R\n"},
        {"PseudoDi-R", [](PseudoDiSpec& s) { s.digital.end = ":PseudoDi"; },
         "Illegal End Name of PseudoDi-R\n"},
        // Guard: a daily-data index outside 0..3 is refused.
        {"PseudoDi", [](PseudoDiSpec& s) { s.digital.index = 4; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        PseudoDiSpec spec = Spec(9, c.tag);
        c.change(spec);
        Loaded<CPntPseudoDi> loaded =
            LoadFormOf<CPntPseudoDi, CPntPseudoDiLocal, CPntPseudoDiProxy, CPntPseudoDiRemote>(
                c.tag, spec.Body(), 1);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        EXPECT_FALSE(IsFiled(loaded.point));
    }
    ASSERT_NE(Filed(Spec(10)), nullptr);
    for (const char* tag : {"PseudoDi", "PseudoDi-P", "PseudoDi-R"}) {
        ExpectRefusedTwin<CPntPseudoDi, CPntPseudoDiLocal, CPntPseudoDiProxy, CPntPseudoDiRemote>(
            tag, Spec(10, tag).Body(), "Could Not Add to Manager Pseudo Di\n");
    }
}

TEST_F(PseudoDiTest, RateOfAControllerPulseInput) {
    CPntCorePiLocal* meter = PulseInput(20, 0.25);
    ASSERT_NE(meter, nullptr);
    meter->SetCommState(1);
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
        EXPECT_EQ(point->GetCommState(), 1);
    }
    EXPECT_EQ(point->GetOnOff(), 0);
}

TEST_F(PseudoDiTest, RateOfANetworkPulsePoint) {
    auto* network = new TestPoint(kTypeXrPi, 22);
    network->At(0, 4, 1, 9);
    network->SetCommState(1);
    ASSERT_EQ(manager_->AddXrPi(network), 1);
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
    EXPECT_EQ(point->GetCommState(), 0);
}

TEST_F(PseudoDiTest, SourcesThatGiveNoCommunication) {
    auto* virtual_pi = new TestPoint(kTypeVirtualPi, 30);
    virtual_pi->At(0, 4, 1, 1).Vistra(1);
    ASSERT_EQ(manager_->AddVirtualPi(virtual_pi), 1);
    CPntCorePiLocal* meter = PulseInput(31, 1.0);
    ASSERT_NE(meter, nullptr);
    for (int32_t source : {30, 77}) {  // a virtual pulse point, no point at all
        CPntPseudoDiLocal* point = RateWatcher(40 + source, source);
        ASSERT_NE(point, nullptr);
        point->OnCommValue(1);
        point->Evaluate();
        EXPECT_EQ(point->GetCommState(), 0) << source;
        EXPECT_EQ(point->GetLastAmount(), -1);
    }
    // A mode other than 1 records the amount and leaves the state alone.
    PseudoDiSpec spec = Spec(50);
    spec.source_id = 31;
    spec.source_setting = kPseudoDiPulseSource;
    spec.eval_mode = 0;
    CPntPseudoDiLocal* point = Filed(spec);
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
    PseudoDiSpec spec = Spec(60);
    spec.source_setting = kPseudoDiStoreSource;
    spec.vistra = 12;
    CPntPseudoDiLocal* point = Filed(spec);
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
        EXPECT_EQ(point->GetCommState(), s.comm);
    }
    EXPECT_EQ(point->GetLastStatus(), 9);
    // A pair the store lacks leaves the entry state -1.
    store.entries.clear();
    point->Evaluate();
    EXPECT_EQ(point->GetCommState(), -1);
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
        PseudoDiSpec spec = Spec(++id);
        spec.source_setting = kPseudoDiStoreSource;
        spec.digital.pcom.port_no = c.port_no;
        spec.vistra = c.vistra;
        spec.sub_index = c.sub_index;
        spec.suspend = c.suspend;
        spec.eval_mode = c.eval_mode;
        CPntPseudoDiLocal* point = Filed(spec);
        ASSERT_NE(point, nullptr);
        point->Evaluate();
        EXPECT_EQ(!store.asked.empty(), c.asked);
        EXPECT_EQ(point->GetState(), 0);
        EXPECT_EQ(point->GetCommState(), c.comm);
    }
    // Without a store nothing happens at all.
    SetNetworkDataStore(nullptr);
    PseudoDiSpec spec = Spec(80);
    spec.source_setting = kPseudoDiStoreSource;
    CPntPseudoDiLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    point->Evaluate();
    EXPECT_EQ(point->GetCommState(), -1);
    SetNetworkDataStore(&store);
}

TEST_F(PseudoDiTest, OnOffCountsAndWatchesOverRunning) {
    PseudoDiSpec spec = Spec(81);
    spec.digital.lim = LimSection(30, 1);
    CPntPseudoDiLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetAlarmSetting(kStatusOverRunning), 1);
    point->OnCommValue(1);
    point->SetOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetRep().run_count, 1);
    const int32_t timer = point->GetOverRunTimerId();
    EXPECT_NE(timer, -1);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, kStatusOverRunning);
    point->SetOnOff(5);  // anything but 1 is off
    EXPECT_EQ(point->GetState(), 0);
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, 0);
    point->AddRunTime(60);
    EXPECT_EQ(point->GetRunTime(), 60);
    point->RequestOnOff(1, 0);
    EXPECT_EQ(point->GetState(), 0);
}

TEST_F(PseudoDiTest, ProxyFollowsTheLinkAndTheSubUnitsOnOff) {
    CPntPseudoDiProxy* point = Filed<CPntPseudoDiProxy>(Spec(82, "PseudoDi-P"));
    ASSERT_NE(point, nullptr);
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), 2);
    point->OnRemoteState(1);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), 1);
    EXPECT_EQ(point->GetRunState(), 3);
    point->OnRemoteOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);
    point->OnUnitLinkLost(3, 0);
    EXPECT_EQ(point->GetOnOff(), 2);
}

TEST_F(PseudoDiTest, RemoteStoresWhatItIsTold) {
    CPntPseudoDiRemote* point = Filed<CPntPseudoDiRemote>(Spec(83, "PseudoDi-R"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetOnOff(), 2);
    point->OnCommValue(1);
    EXPECT_EQ(point->GetOnOff(), 0);
    point->SetOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    point->SetOnOff(3);
    EXPECT_EQ(point->GetState(), 3);
    EXPECT_EQ(point->GetOnOff(), 0);
    point->AddRunTime(60);
    EXPECT_EQ(point->GetRep().run_time, 0);
}

TEST_F(PseudoDiTest, FactoryMakesEachFormOnItsUnit) {
    ExpectFactoryMakes("PseudoDi", Spec(90).Body(), 0, 90, IsForm<CPntPseudoDiLocal>);
    ExpectFactoryMakes("PseudoDi-P", Spec(91, "PseudoDi-P").Body(), 0, 91,
                       IsForm<CPntPseudoDiProxy>);
    ExpectFactoryMakes("PseudoDi-R", Spec(92, "PseudoDi-R").Body(), 1, 92,
                       IsForm<CPntPseudoDiRemote>);
}

TEST_F(PseudoDiTest, ManagementPointElementHasTheFixedPortTypeAndTheVistraAddress) {
    PseudoDiSpec spec = Spec(93);
    spec.digital.pcom.port_type = 4;
    spec.vistra = 17;
    CPntPseudoDiLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    const std::string xml = MgmtPointXml(*point);
    EXPECT_NE(xml.find("<port-type>07</port-type>\r\n"), std::string::npos) << xml;
    const std::string tail =
        "<mgmtpt-subtype>0</mgmtpt-subtype>\r\n<vistra-addr>17</vistra-addr>\r\n"
        "</management-point>\r\n";
    ASSERT_GE(xml.size(), tail.size());
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
}

}  // namespace
