// The fixture of the computed digital point's tests: its records, pulse
// input records, fake network pulse points and a store that holds few
// entries.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/core_pi/core_pi.h"
#include "points/io/pseudo_di/pseudo_di.h"
#include "points/io/pseudo_di/pseudo_di_sources.h"

namespace pseudo_di_test {

using namespace io_test;

// The values of one computed point's record. The defaults describe a point without a source, so a
// test sets only the fields it is about.
struct PseudoDiDef {
    DigitalDef digital;
    int64_t source_id = 0;
    int64_t source_setting = 0;
    int64_t suspend = 0;
    int64_t vistra = 1;
    int64_t sub_index = 1;
    int64_t eval_mode = 0;
    double rate = 0.0;

    // The point's own values go in as raw text between the digital sections, in the order the
    // record holds them; changing that order here breaks every load. The work is done on a copy,
    // so Body can be called again and gives the same text.
    std::string Body() const {
        DigitalDef def = digital;
        def.raw_values = TextBlockWriter()
                             .Int(source_id)
                             .Int(source_setting)
                             .Int(suspend)
                             .Int(vistra)
                             .Int(sub_index)
                             .Int(eval_mode)
                             .Float(rate, 1)
                             .Text();
        return def.Body();
    }
};

inline PseudoDiDef Def(int32_t id, const std::string& tag = "PseudoDi") {
    PseudoDiDef def;
    def.digital.tag = tag;
    def.digital.pcom.id = id;
    def.digital.pcom.port_no = 2;
    // Only the Proxy form gets a unit number other than 0, the same 3 that the link test passes
    // when the link is lost.
    def.digital.pcom.mira_no = tag == "PseudoDi-P" ? 3 : 0;
    return def;
}

// A pulse point's record: one pulse per count at the scale.
inline std::string PulseRecord(int32_t id, double scale) {
    PComDef pcom;
    pcom.id = id;
    pcom.port_type = 1;
    // The remainder keeps the port number below 32: identifier 40 gives port 8. The concent value
    // stays the full identifier, so points 8 and 40 still differ.
    pcom.port_no = id % 32;
    pcom.concent = id;
    PiComDef com;
    com.scale = scale;
    TextBlockWriter w;
    w.Int(0).Raw(PComSection(pcom)).Raw(PiComSection(com));
    w.Int(4).Int(0).Raw(IntSection("P", std::vector<int64_t>(8, 0)));
    return w.End("Pi").Text();
}

// Network pulse points of the test and what they read.
inline std::map<CMiraPoint*, PulseSourceReading> g_network_readings;
// Stands in for the network pulse point's reader. A point that is not in the map is answered with
// false, and the reading is left as it was.
inline bool NetworkReading(CMiraPoint& point, PulseSourceReading& reading) {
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
    // The store is installed for as long as the object lives. The destructor sets null and not the
    // store before it, so a test should keep one fake store at a time.
    CFakeStore() { SetNetworkDataStore(this); }
    ~CFakeStore() override { SetNetworkDataStore(nullptr); }
    bool FindEntry(uint32_t port_no, uint32_t address, DataStoreEntry& entry) override {
        // The question is noted before the lookup, so pairs without an entry are recorded too.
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

// Only sub-record [1] is filled; [0] and [2] keep value 0 and status 0, so a read of the wrong
// sub-record gives a different result.
inline DataStoreEntry Entry(int32_t state, double value, int32_t status) {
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
        // The readings are keyed by the address of a point. They are dropped after each test
        // because a later point may be given the same address.
        g_network_readings.clear();
        IoPointTest::TearDown();
    }
    // Loads a point of the given form and expects it to print nothing. A failed load gives null,
    // so callers assert the result before they use it.
    template <class Point = CPntPseudoDiLocal>
    Point* Filed(const PseudoDiDef& def) {
        Loaded<Point> loaded = Load<Point>(def.Body());
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void.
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
        // The source is found by identifier, so the pulse point named here must exist under that
        // number when the point is evaluated.
        PseudoDiDef def = Def(id);
        def.source_id = source_id;
        def.source_setting = kPseudoDiPulseSource;
        def.eval_mode = 1;
        def.rate = 90.0;
        return Filed(def);
    }
};

}  // namespace pseudo_di_test
