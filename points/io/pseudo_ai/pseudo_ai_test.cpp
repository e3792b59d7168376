// The computed analog point: its three records and their round trips, the
// optional link section, the sample guards, the threshold rule, the limit
// watch of a received value, the communication rule, the Proxy link and
// the evaluation of a linked point over a fake network driver.
#include "points/io/pseudo_ai/pseudo_ai.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "points/io/pseudo_ai/pseudo_ai_source.h"
#include "points/io/pseudo_ai/pseudo_ai_test_records.h"

namespace {

using namespace io_test;

// Builds the record that the tests vary. A Proxy has no trend part and gets mira_no 2. Port 1 and
// address 17 are what the fake network's query log and the units built by Unit are matched
// against.
PseudoAiDef Def(int32_t id, const std::string& tag = "PseudoAi") {
    PseudoAiDef def;
    def.ai.tag = tag;
    def.ai.trend_part = tag != "PseudoAi-P";
    def.ai.pcom.id = id;
    def.ai.pcom.mira_no = tag == "PseudoAi-P" ? 2 : 0;
    def.ai.pcom.port_no = 1;
    def.ai.pcom.concent = 17;
    return def;
}

// Sets the subtype and the link section together, because a linked subtype without its section
// does not load.
PseudoAiDef Linked(int32_t id, const std::string& source, const std::string& tag = "PseudoAi") {
    PseudoAiDef def = Def(id, tag);
    def.subtype = kLinkedSubtype;
    def.link = true;
    def.source = source;
    return def;
}

// A network driver whose status and devices the test sets.
class CFakeNetwork : public CPseudoAiNetwork {
public:
    // The fake installs itself for its lifetime and clears the seam when destroyed, so no later
    // test can reach a dead object. A second fake alive at the same time would replace the first.
    CFakeNetwork() { SetPseudoAiNetwork(this); }
    ~CFakeNetwork() override { SetPseudoAiNetwork(nullptr); }
    int32_t GetStatus() override { return status; }
    std::vector<PseudoAiSourceUnit_t> GetDevices(int32_t unit, int32_t port) override {
        // Each query is logged, so a test can check which unit and port were asked for, or that
        // nothing was asked.
        asked.push_back({unit, port});
        return devices;
    }

    int32_t status = 0;
    std::vector<PseudoAiSourceUnit_t> devices;
    std::vector<std::pair<int32_t, int32_t>> asked;
};

PseudoAiSourceUnit_t Unit(int32_t device_type, int32_t address, int32_t kind = 280) {
    PseudoAiSourceUnit_t unit;
    unit.device_type = device_type;
    unit.address = address;
    unit.device_kind = kind;
    // Each array gets its own pattern, so a value read from the wrong array or element shows up.
    // After scaling by 1/16, element 4 of the main array gives 5.0, element 6 of the first sub
    // array gives -7.0 and element 6 of the second gives 14.0.
    for (int16_t k = 0; k < 8; ++k) {
        unit.main_status[k] = static_cast<int16_t>(16 * (k + 1));
        unit.sub_status1[k] = static_cast<int16_t>(-16 * (k + 1));
        unit.sub_status2[k] = static_cast<int16_t>(32 * (k + 1));
    }
    return unit;
}

class PseudoAiTest : public IoPointTest {
protected:
    // Loads the record and expects no printed line. It returns null when the load fails, so
    // callers must assert on the pointer before using it.
    template <class Point = CPntPseudoAiLocal>
    Point* Filed(const PseudoAiDef& def) {
        Loaded<Point> loaded = Load<Point>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
};

TEST_F(PseudoAiTest, EachFormLoadsRegistersAndSavesTheRecordItRead) {
    struct Case {
        PseudoAiDef def;
        RunState run_state;
        // The count is a running total over the cases, since the points stay filed in one manager.
        // Only the two Proxy records add to it: 0, 0, 1, 2, 2, 2.
        size_t analog_input_posts;
    } cases[] = {
        {Def(1), RunState::kConstructed, 0},
        {Linked(2, "R3T"), RunState::kConstructed, 0},
        {Def(3, "PseudoAi-P"), RunState::kConstructed, 1},
        {Linked(4, "DMODE", "PseudoAi-P"), RunState::kConstructed, 2},
        {Def(5, "PseudoAi-R"), RunState::kRunning, 2},
        {Linked(6, "R22T", "PseudoAi-R"), RunState::kRunning, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def.ai.pcom.id);
        const std::string& tag = c.def.ai.tag;
        CPntPseudoAi* point =
            FiledFormOf<CPntPseudoAi, CPntPseudoAiLocal, CPntPseudoAiProxy, CPntPseudoAiRemote>(
                tag, c.def.Body(), 1);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 16);
        EXPECT_EQ(manager_->FindPointById(c.def.ai.pcom.id), point);
        EXPECT_EQ(point->GetRunState(), c.run_state);
        // The saved text must equal the text that was read, which proves that every field of the
        // record survives both directions.
        EXPECT_EQ(SavedRecord(*point), Framed(tag, c.def.Body()));
        EXPECT_EQ(Posted(TaskChannel::kAnalogInput).size(), c.analog_input_posts);
        // The Proxy's trend is kept by the sub unit, so its own capacity is 0.
        EXPECT_EQ(point->GetTrendCapacity(), tag == "PseudoAi-P" ? 0 : 576);
    }
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kAnalogInput);
    // The first post comes from point 3, the first Proxy of the list.
    EXPECT_EQ(posted[0].Int(4), 3);
    EXPECT_EQ(posted[0].Int(12), 60);
    // The manager returns the base type; the cast holds because point 2 was loaded above as a form
    // of this kind.
    auto* linked = static_cast<CPntPseudoAi*>(manager_->FindPointById(2));
    EXPECT_EQ(std::string(linked->GetLink().source_name), "R3T");
    EXPECT_EQ(linked->GetLink().source_kind, 280);
}

// No record is loaded, so these values come from the member initialisers and the constructor
// alone.
TEST_F(PseudoAiTest, ConstructorDefaults) {
    CPntPseudoAiLocal point;
    EXPECT_FLOAT_EQ(point.GetValues().threshold, 0.1f);
    EXPECT_EQ(point.GetValues().subtype, 0);
    EXPECT_FLOAT_EQ(point.GetCurrentValue(), 0.0f);
    EXPECT_EQ(point.GetAiCom().sampling_interval, 5);
    EXPECT_TRUE(point.GetAiWat() == (AiWat_t{0, 60, 100.0f, 0.0f, 5.0f, 0, 0}));
    EXPECT_EQ(point.GetValueReceived(), 0);
}

TEST_F(PseudoAiTest, TheSamplesMustFitTheBuffer) {
    // Each case breaks one rule. A count of 577 is one more than the 576 samples, and a position
    // of 576 is one past the last index, 575.
    struct Case {
        std::string tag;
        std::function<void(PseudoAiDef&)> change;
        std::string out;
    } cases[] = {
        // Guards: the sample count and position must fit the buffer.
        {"PseudoAi", [](PseudoAiDef& s) { s.ai.count = 577; }, ""},
        {"PseudoAi-R", [](PseudoAiDef& s) { s.ai.position = 576; }, ""},
        {"PseudoAi",
         [](PseudoAiDef& s) {
             // Two samples are refused as well when the trend switch is 0.
             s.ai.trend_switch = 0;
             s.ai.count = 2;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        PseudoAiDef def = Def(9, c.tag);
        c.change(def);
        Loaded<CPntPseudoAi> loaded =
            LoadFormOf<CPntPseudoAi, CPntPseudoAiLocal, CPntPseudoAiProxy, CPntPseudoAiRemote>(
                c.tag, def.Body(), 1);
        // The refusal is silent: the load fails, no line is printed, the point is not filed, and
        // no fatal call is made.
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        EXPECT_FALSE(IsFiled(loaded.point));
    }
    EXPECT_EQ(fatal_calls_, 0);
}

TEST_F(PseudoAiTest, RefusedRegistrationNamesTheForm) {
    // Point 10 is filed first, so each form's record with the same identifier loads but is refused
    // by the manager. The expected lines differ in how they name the form.
    ASSERT_NE(Filed(Def(10)), nullptr);
    for (const auto& [tag, line] :
         {std::pair{"PseudoAi", "Could not Add to Manager PseudoAiLocal\n"},
          {"PseudoAi-P", "Could not Add to Manager PseudoAi-P\n"},
          {"PseudoAi-R", "Could not Add to Manager Pseudo Ai-R\n"}}) {
        ExpectRefusedTwin<CPntPseudoAi, CPntPseudoAiLocal, CPntPseudoAiProxy, CPntPseudoAiRemote>(
            tag, Def(10, tag).Body(), line);
    }
}

TEST_F(PseudoAiTest, ALinkedSubtypeNeedsItsLinkSectionAndOtherSubtypesHaveNone) {
    PseudoAiDef missing = Def(11);
    missing.subtype = kLinkedSubtype;  // but no "ANLinkP" written
    EXPECT_FALSE(Load<CPntPseudoAiLocal>(missing.Body()).ok);
    PseudoAiDef five = Def(12);
    // Subtype 5 is not the linked one, so the record loads without a link section and saves none.
    five.subtype = 5;
    CPntPseudoAiLocal* point = Filed(five);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(SavedRecord(*point).find("ANLinkP"), std::string::npos);
}

TEST_F(PseudoAiTest, AValueIsTakenOnlyWhenItMovedByTheThreshold) {
    CPntPseudoAiLocal* point = Filed(Def(13));
    ASSERT_NE(point, nullptr);
    // A move of 0.05 is below the default threshold of 0.1, so the value is dropped and does not
    // count as received.
    point->SetValue(0.05f);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 0.0f);
    EXPECT_EQ(point->GetValueReceived(), 0);
    // A move equal to the threshold is enough.
    point->SetValue(0.1f);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 0.1f);
    EXPECT_EQ(point->GetValueReceived(), 1);
    // The size of the move counts, not its direction: from 0.1 to -2.5 is 2.6.
    point->SetValue(-2.5f);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), -2.5f);
    // The Remote keeps the threshold rule too.
    CPntPseudoAiRemote* remote = Filed<CPntPseudoAiRemote>(Def(14, "PseudoAi-R"));
    ASSERT_NE(remote, nullptr);
    // The Remote form has its own SetValue, so the rule is checked there separately.
    remote->SetValue(0.05f);
    EXPECT_FLOAT_EQ(remote->GetCurrentValue(), 0.0f);
    remote->SetValue(3.0f);
    EXPECT_FLOAT_EQ(remote->GetCurrentValue(), 3.0f);
}

TEST_F(PseudoAiTest, LimitWatchRunsOnlyOnceAValueWasReceived) {
    PseudoAiDef def = Def(15);
    // The limits are narrowed to 20 and 80 and both are switched on, so that the initial 0.0 would
    // be an alarm if it were checked.
    def.ai.upper = 80.0;
    def.ai.lower = 20.0;
    def.ai.upper_setting = 1;
    def.ai.lower_setting = 1;
    CPntPseudoAiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    point->OnCommValue(CommState::kNormal);
    point->SetAlarmWatch(1);
    // The current value 0.0 is below the lower limit, but nothing was
    // received yet.
    EXPECT_EQ(point->GetStatusBits() & 3, 0);
    // A dead band of 5 delays the return from an alarm. 81 passes the upper limit, 77 is still
    // above 75 and keeps the alarm, and 74 clears it. 19 passes the lower limit and 26, above 25,
    // clears that one.
    struct Step {
        float value;
        int32_t status;
    } steps[] = {{50.0f, 0}, {81.0f, kStatusAlarm1}, {77.0f, kStatusAlarm1},
                 {74.0f, 0}, {19.0f, kStatusAlarm2}, {26.0f, 0}};
    for (const Step& s : steps) {
        point->SetValue(s.value);
        EXPECT_EQ(point->GetStatusBits() & 3, s.status) << s.value;
    }
    EXPECT_EQ(point->GetAlarmSetting(kStatusAlarm2), 1);
    point->SetValue(90.0f);
    // 90 is an alarm under the old upper limit of 80. The new limits are applied to the current
    // value at once, so the alarm clears without a new value.
    point->SetAlarmLimits({95.0f, 10.0f, 1.0f});
    EXPECT_EQ(point->GetStatusBits() & 3, 0);
    // An error code holds the alarm bits at 0 although 99 is above the limit of 95. Clearing the
    // code checks the current value again and raises the alarm.
    point->OnErrorValue(2);
    point->SetValue(99.0f);
    EXPECT_EQ(point->GetStatusBits() & 3, 0);
    point->OnErrorValue(0);
    EXPECT_EQ(point->GetStatusBits() & 3, kStatusAlarm1);
}

TEST_F(PseudoAiTest, CommunicationWaitsForAFirstOneAndAdvancesTheRunState) {
    CPntPseudoAiLocal* point = Filed(Def(16));
    ASSERT_NE(point, nullptr);
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    // A loss reported before any contact is ignored, so the point keeps waiting for data. The
    // first normal state moves it to running, and from then on a loss is taken.
    point->OnCommValue(CommState::kLost);
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    point->OnCommValue(CommState::kNormal);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    point->OnCommValue(CommState::kLost);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
}

TEST_F(PseudoAiTest, ProxyFollowsTheLinkAndTakesTheSubUnitsValues) {
    CPntPseudoAiProxy* point = Filed<CPntPseudoAiProxy>(Def(17, "PseudoAi-P"));
    ASSERT_NE(point, nullptr);
    // The state reported by the sub unit does not show while the unit link has not been restored;
    // restoring the link brings it in.
    point->OnRemoteState(1);
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnRemoteAiValue(21.5f);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 21.5f);
    // The error code arrives as a float and is cut to an integer.
    point->OnRemoteValue(7.0f);
    EXPECT_EQ(point->GetErrorCode(), 7);
    // The 2 is the mira_no that Def gives a Proxy.
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    // The Proxy neither evaluates nor looks its parent up.
    CFakeNetwork network;
    point->Evaluate();
    EXPECT_TRUE(network.asked.empty());
    EXPECT_EQ(point->FindParent(), 1);
}

TEST_F(PseudoAiTest, SourceTable) {
    PseudoAiSourceUnit_t unit = Unit(22, 17);
    // A negative raw value checks the sign through the scaling: -80 / 16 = -5.0.
    unit.main_status[1] = -80;
    // DMODE is not scaled, so a raw 3 must come out as 3.0.
    unit.main_status[6] = 3;
    struct Case {
        const char* name;
        bool has_sub2;
        bool result;
        float out;
    } cases[] = {
        {"TMPC", false, true, -5.0f}, {"TMPH", false, true, 3.0f},   {"R3T", false, true, 4.0f},
        {"R1T", false, true, 5.0f},   {"R2T", false, true, 6.0f},    {"DMODE", false, true, 3.0f},
        {"R11T", false, true, -7.0f}, {"R12T", false, true, -8.0f},  {"R21T", true, true, 14.0f},
        {"R22T", true, true, 16.0f},  {"R21T", false, false, 99.0f}, {"XYZ", false, false, 99.0f},
        {"TMP", false, false, 99.0f},
    };
    for (const Case& c : cases) {
        unit.has_sub_status2 = c.has_sub2;
        // 99.0 is a value that no row yields, so finding it afterwards proves that a failed lookup
        // wrote nothing.
        float out = 99.0f;
        EXPECT_EQ(LookupPseudoAiSource(unit, c.name, out), c.result) << c.name;
        EXPECT_FLOAT_EQ(out, c.out) << c.name;
    }
    // Data marked not valid: the value is written, the result is false.
    unit.data_flags = 0x80;
    float out = 0.0f;
    EXPECT_FALSE(LookupPseudoAiSource(unit, "R1T", out));
    EXPECT_FLOAT_EQ(out, 5.0f);
    // A source name of all 16 characters is compared without a terminator.
    char full[16];
    // The first four characters equal a table name, but the fifth meets that name's terminator, so
    // there is no match.
    std::memcpy(full, "TMPCTMPCTMPCTMPC", 16);
    EXPECT_FALSE(LookupPseudoAiSource(unit, full, out));
}

TEST_F(PseudoAiTest, EvaluationOfALinkedPoint) {
    CFakeNetwork network;
    PseudoAiSourceUnit_t other = Unit(25, 17);               // not a source device type
    PseudoAiSourceUnit_t far = Unit(26, 18);                 // another address
    PseudoAiSourceUnit_t wrapped = Unit(32, 17 + 256, 281);  // the address compared as a byte
    // The two units that must be skipped stand before the match, so taking the first entry would
    // fail. The match has kind 281 while the link has 280, which is allowed.
    network.devices = {other, far, wrapped};
    CPntPseudoAiLocal* point = Filed(Linked(18, "R1T"));
    ASSERT_NE(point, nullptr);
    point->Evaluate();
    ASSERT_EQ(network.asked.size(), 1u);
    EXPECT_EQ(network.asked[0], std::make_pair(0, 1));
    // R1T is element 4 of the main array: 80 / 16 = 5.0. This also shows that a first successful
    // evaluation is enough to bring communication to normal.
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 5.0f);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // A second sub-status name on a unit without one: the value stays, the
    // communication goes to 0.
    CPntPseudoAiLocal* sub2 = Filed(Linked(19, "R21T"));
    ASSERT_NE(sub2, nullptr);
    // Communication must be normal first, or the later loss would be ignored as coming before any
    // contact. The value 1.0 tells a kept value from the initial 0.0.
    sub2->OnCommValue(CommState::kNormal);
    sub2->SetValue(1.0f);
    sub2->Evaluate();
    EXPECT_FLOAT_EQ(sub2->GetCurrentValue(), 1.0f);
    EXPECT_EQ(sub2->GetCommState(), CommState::kLost);
}

TEST_F(PseudoAiTest, NothingIsLookedUp) {
    struct Case {
        const char* what;
        int32_t status;
        int64_t source_kind;
        int32_t port_no;
        int32_t device_kind;
    } cases[] = {
        {"network busy 1", 1, 280, 1, 280}, {"network busy 2", 2, 280, 1, 280},
        {"source kind 0", 0, 0, 1, 280},    {"port 8", 0, 280, 8, 280},
        {"port -1", 0, 280, -1, 280},       {"device kind 0", 0, 280, 1, 0},
    };
    CFakeNetwork network;
    int32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network.status = c.status;
        network.devices = {Unit(22, 17, c.device_kind)};
        // The points stay filed from one case to the next, so each needs a new identifier.
        PseudoAiDef def = Linked(++id, "TMPC");
        def.source_kind = c.source_kind;
        def.ai.pcom.port_no = c.port_no;
        CPntPseudoAiLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        // Without a first normal state the expected loss would not be taken, and the check below
        // could not tell a refused lookup from an ignored report.
        point->OnCommValue(CommState::kNormal);
        point->Evaluate();
        EXPECT_FLOAT_EQ(point->GetCurrentValue(), 0.0f);
        EXPECT_EQ(point->GetCommState(), CommState::kLost);
    }
    // Without a network driver the point reports no communication either.
    SetPseudoAiNetwork(nullptr);
    CPntPseudoAiLocal* point = Filed(Linked(40, "TMPC"));
    ASSERT_NE(point, nullptr);
    point->OnCommValue(CommState::kNormal);
    point->Evaluate();
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    // The fake is put back as it was; its destructor clears the seam at the end of the test.
    SetPseudoAiNetwork(&network);
}

TEST_F(PseudoAiTest, ParentAndTrendOfTheCurrentValue) {
    PseudoAiDef def = Def(41);
    def.parent = 42;
    CPntPseudoAiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    // Point 42 is not filed yet, so the first search finds nothing. The same call succeeds once it
    // is, because the parent is searched anew each time.
    EXPECT_EQ(point->FindParent(), 0);
    CPntPseudoAiLocal* parent = Filed(Def(42));
    EXPECT_EQ(point->FindParent(), 1);
    EXPECT_EQ(point->GetParent(), parent);
    point->OnCommValue(CommState::kNormal);
    point->SetValue(12.0f);
    // This time is a whole minute, the twelfth of its hour. With the default sampling interval of
    // 5, the next sample falls on minute 15, which is 180 seconds later.
    const int32_t minute12 = 1699999920;
    point->OnTrendTick(minute12, 1);
    for (int32_t minute = 13; minute <= 15; ++minute) {
        point->OnTrendTick(minute12 + (minute - 12) * 60, 0);
    }
    // One sample in slot 0 and position 1 prove that the restart tick at minute 12 and the ticks
    // at 13 and 14 stored nothing.
    EXPECT_TRUE(point->GetTrendSample(0) == (AiTrendData_t{minute12 + 180, 1, 12.0f}));
    EXPECT_EQ(point->GetTrendPosition(), 1);
}

TEST_F(PseudoAiTest, ManagementPointElementEndsWithSubtypeVistraAndParent) {
    PseudoAiDef def = Linked(60, "TMPC");
    def.parent = 61;
    def.ai.pcom.port_type = 5;
    CPntPseudoAiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    const std::string xml = MgmtPointXml(*point);
    // A backward search from position 0 matches only at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(xml.rfind("<management-point>\r\n<mgmtpt-id>60</mgmtpt-id>\r\n", 0), 0u) << xml;
    // Port type 5 is written with two digits.
    EXPECT_NE(xml.find("<port-type>05</port-type>\r\n"), std::string::npos);
    const std::string tail =
        "<mgmtpt-subtype>32768</mgmtpt-subtype>\r\n<vistra-addr>0</vistra-addr>\r\n"
        "<parentpt-id>61</parentpt-id>\r\n</management-point>\r\n";
    // Guards the subtraction below, which would wrap round if the text were shorter than the tail.
    ASSERT_GE(xml.size(), tail.size());
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
}

}  // namespace
