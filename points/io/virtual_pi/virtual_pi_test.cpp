// The virtual pulse point: its three records and round trips, the
// identifier shared with another form, the power formula and the integration over a fake outdoor
// unit, the sampling, the Proxy's count and the management-point element (the totals at start in
// virtual_pi_totals_test.cpp).
#include "points/io/virtual_pi/virtual_pi.h"

#include "points/io/virtual_pi/virtual_pi_test_fixture.h"

namespace {

using namespace virtual_pi_test;

// Each form is loaded from text, looked up in the manager and saved again; the saved text must
// equal the framed input. The ids 1, 2 and 3 stay filed, so the checks after the loop can fetch
// each form by id.
TEST_F(VirtualPiTest, EachFormLoadsRegistersAndSavesTheRecordItRead) {
    VirtualPiDef with_trend = Def(1);
    with_trend.pcom.trend = 1;
    with_trend.index = 2;
    // This value and the idle power below are exact in binary and fit three decimals, so the round
    // trip cannot differ by rounding.
    with_trend.voltage = 415.5;
    with_trend.idle = -0.125;
    for (const VirtualPiDef& def : {with_trend, Def(2, "VirtualPi-P"), Def(3, "VirtualPi-R")}) {
        SCOPED_TRACE(def.tag);
        CPntVirtualPi* point =
            FiledFormOf<CPntVirtualPi, CPntVirtualPiLocal, CPntVirtualPiProxy, CPntVirtualPiRemote>(
                def.tag, def.Body(), 1);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 24);
        EXPECT_EQ(point->GetVistraAddress(), def.pcom.id);
        EXPECT_EQ(manager_->FindVirtualPiById(def.pcom.id), point);
        EXPECT_EQ(SavedRecord(*point), Framed(def.tag, def.Body()));
    }
    auto* first = static_cast<CPntVirtualPiLocal*>(manager_->FindPointById(1));
    EXPECT_NE(first->GetTrendRing(), nullptr);
    EXPECT_FLOAT_EQ(first->GetValues().voltage, 415.5f);
    EXPECT_NE(first->GetSampleTimerId(), -1);
    EXPECT_EQ(static_cast<CPntVirtualPiRemote*>(manager_->FindPointById(3))->GetRunState(),
              RunState::kRunning);
    EXPECT_NE(static_cast<CPntVirtualPiRemote*>(manager_->FindPointById(3))->GetTimerId(), -1);
    // The Proxy's sample timer stays idle and it touches no block.
    EXPECT_EQ(static_cast<CPntVirtualPiProxy*>(manager_->FindPointById(2))->GetSampleTimerId(), -1);
    EXPECT_EQ(static_cast<CPntVirtualPiProxy*>(manager_->FindPointById(2))->GetBlockIds().main, -1);
}

// This point is neither loaded nor filed, so its block identifiers and sample timer are still -1.
TEST_F(VirtualPiTest, ConstructorDefaults) {
    CPntVirtualPiLocal point;
    const PiCom_t com = point.GetPiCom();
    EXPECT_EQ(com.divisor, 1);
    EXPECT_EQ(com.value3, 20);
    EXPECT_FLOAT_EQ(com.scale, 0.1f);
    EXPECT_EQ(com.date, 20351231);
    EXPECT_EQ(point.GetVistraAddress(), 1);
    EXPECT_FLOAT_EQ(point.GetValues().voltage, 200.0f);
    EXPECT_EQ(point.GetBlockIds().main, -1);
    EXPECT_EQ(point.GetSampleTimerId(), -1);
}

TEST_F(VirtualPiTest, RefusedRegistrationNamesTheForm) {
    // The Local point filed here holds id 10, so each form that then asks for the same id is
    // refused and must print the line with its own tag.
    ASSERT_NE(Filed(Def(10)), nullptr);
    for (const auto& [tag, line] : {std::pair{"VirtualPi", "Could not Add to Manager VirtualPi\n"},
                                    {"VirtualPi-P", "Could not Add to Manager VirtualPi-P\n"},
                                    {"VirtualPi-R", "Could not Add to Manager VirtualPi-R\n"}}) {
        ExpectRefusedTwin<CPntVirtualPi, CPntVirtualPiLocal, CPntVirtualPiProxy,
                          CPntVirtualPiRemote>(tag, Def(10, tag).Body(), line);
    }
}

// The energy is (voltage x current x 1.732 x 0.92 / 1000 + idle power) / 60, with the idle power
// already in kilowatts. For 200 V and 10 A that is 3.18688 kW, or 0.0531147 kWh a minute.
TEST_F(VirtualPiTest, PowerOfOneMinute) {
    struct Case {
        double voltage;
        double idle;
        float current;
        double energy;
    } cases[] = {
        {200.0, 0.0, 10.0f, 200.0 * 10.0 * 1.732 * 0.92 / 1000.0 / 60.0},
        {200.0, 1.5, 0.0f, 1.5 / 60.0},
        {200.0, -5.0, 10.0f, 0.0},  // a negative power adds nothing
        {200.0, 0.0, std::numeric_limits<float>::quiet_NaN(), 0.0},
    };
    // Each case needs an id of its own, because the points of earlier cases stay registered.
    int32_t id = 40;
    for (const Case& c : cases) {
        VirtualPiDef def = Def(++id);
        def.voltage = c.voltage;
        def.idle = c.idle;
        CPntVirtualPiLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(point->PowerPerMinute(c.current), c.energy, 1e-9) << c.current;
    }
    // Ties the formula to the rounded figure that the integration test below uses.
    EXPECT_NEAR(200.0 * 10.0 * 1.732 * 0.92 / 1000.0 / 60.0, 0.0531147, 1e-7);
}

TEST_F(VirtualPiTest, SamplingAndIntegrationOverAnOutdoorUnit) {
    const VirtualPiDef def = Def(50);
    CPntVirtualPiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    const int32_t timer = point->GetSampleTimerId();
    // Before the unit is linked the sampling reports no communication.
    point->OnTimer(timer);
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    // This unit matches the point in port 1 and Vistra address 50. The next one shares only the
    // address, and its 99 A would show up if the port were ignored.
    TestPoint* unit = OutdoorUnit(51, 1, 50, 10.0f);
    OutdoorUnit(52, 2, 50, 99.0f);  // another port
    point->LinkOutdoorUnit();
    EXPECT_EQ(point->GetOutdoorUnit(), unit);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetSampleTimerId(), timer);  // it stays armed
    EXPECT_EQ(point->GetCurrentValid(), 1);
    EXPECT_FLOAT_EQ(point->GetLastCurrent(), 10.0f);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->IsCountValid(), 1);
    // 0.0531147 kWh a minute: the count moves to 1 at the second minute,
    // and the blocks are written only then.
    point->Accumulate();
    EXPECT_EQ(point->GetCount(), 1);  // 0.053 rounds to one tenth
    // One write for the main block and one for the sub block.
    EXPECT_EQ(blocks_.slot_writes, 2);
    // Two minutes make 0.1062 kWh, which still rounds to one tenth, so nothing is written.
    point->Accumulate();
    EXPECT_EQ(point->GetCount(), 1);
    EXPECT_EQ(blocks_.slot_writes, 2);
    // Three minutes make 0.1593 kWh, which rounds to two tenths; both blocks then receive the
    // whole total, not just this minute's share.
    point->Accumulate();
    EXPECT_EQ(point->GetCount(), 2);
    EXPECT_EQ(blocks_.slot_writes, 4);
    EXPECT_NEAR(blocks_.Total(kVirtualPiMainBlock, Offset(def)), 3 * 0.0531147, 1e-6);
    EXPECT_NEAR(blocks_.Total(kVirtualPiSubBlock, Offset(def)), 3 * 0.0531147, 1e-6);
    // A unit that stops communicating: no current, and the point follows it.
    unit->SetCommState(CommState::kLost);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetCurrentValid(), 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    // A lost point adds nothing, so the total stays at three minutes.
    point->Accumulate();
    EXPECT_NEAR(point->GetTotal(), 3 * 0.0531147, 1e-6);
    // Another timer's id is not the sample timer's.
    unit->SetCommState(CommState::kNormal);
    // The unit is kNormal again, so an accepted id would turn the point kNormal; staying kLost
    // shows that the call was ignored.
    point->OnTimer(timer + 1000);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
}

TEST_F(VirtualPiTest, NoCurrentWithoutAReaderOrWithDataControlOff) {
    CPntVirtualPiLocal* point = Filed(Def(60));
    ASSERT_NE(point, nullptr);
    TestPoint* unit = OutdoorUnit(61, 1, 60, 10.0f);
    point->LinkOutdoorUnit();
    unit->PCom().data_ctrl_off = 1;
    point->OnTimer(point->GetSampleTimerId());
    EXPECT_EQ(point->GetCurrentValid(), 0);
    // Data control off on the unit withholds the current but not the unit's communication state.
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    unit->PCom().data_ctrl_off = 0;
    // With the unit's data control on again, the missing reader is the only reason left for having
    // no current.
    SetOutdoorCurrentReader(nullptr);
    point->OnTimer(point->GetSampleTimerId());
    EXPECT_EQ(point->GetCurrentValid(), 0);
    // The point itself is kNormal here, so only the invalid current keeps the minute from being
    // added.
    point->Accumulate();
    EXPECT_DOUBLE_EQ(point->GetTotal(), 0.0);
}

TEST_F(VirtualPiTest, PresetChangesNothingAndEntriesCloseAsThePulseInputsDo) {
    VirtualPiDef def = Def(62);
    // A count in the record that differs from the empty blocks' total shows which of the two wins
    // at load.
    def.picom.count = 7;
    CPntVirtualPiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCount(), 0);  // the total gives the count
    point->SetCount(9);
    point->PresetCount(100);
    EXPECT_EQ(point->GetCount(), 9);
    // Flag 1 still closes the pulse entry: entry 0 takes the time and the count 9, and the index
    // moves on to 1.
    point->CloseDailyData(kNow, 1);
    EXPECT_TRUE(point->GetPulseEntry(0) == (PulseData_t{kNow, 9}));
    EXPECT_EQ(point->GetPulseIndex(), 1);
}

TEST_F(VirtualPiTest, ProxyTakesTheSubUnitsCountAndFollowsTheLink) {
    VirtualPiDef def = Def(63, "VirtualPi-P");
    // The same unit number is passed to OnUnitLinkLost below, so that the lost link concerns this
    // point.
    def.pcom.mira_no = 2;
    def.picom.count = 40;
    CPntVirtualPiProxy* point = Filed<CPntVirtualPiProxy>(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCount(), 0);
    point->OnRemoteCount({1, 77});
    EXPECT_EQ(point->GetCount(), 77);
    // Kind 2 is not a count record, so 77 must remain.
    point->OnRemoteCount({2, 5});
    EXPECT_EQ(point->GetCount(), 77);
    point->OnRemoteState(1);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
}

TEST_F(VirtualPiTest, RemoteTimerReportsNoCommunication) {
    CPntVirtualPiRemote* point = Filed<CPntVirtualPiRemote>(Def(64, "VirtualPi-R"));
    ASSERT_NE(point, nullptr);
    // Brought to kNormal first, so that kLost after the timer is a visible change.
    point->OnCommValue(CommState::kNormal);
    point->OnTimer(point->GetTimerId());
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    // Unlike the Proxy, the Remote form loads its total from the blocks, and so creates them at
    // load.
    EXPECT_NE(blocks_.Named(kVirtualPiMainBlock), nullptr);
}

TEST_F(VirtualPiTest, ManagementPointElementHasTheFixedPortTypeAndTheVistraAddress) {
    // Def gives the point port type 4 and uses the id as the Vistra address, so the 07 expected
    // below does not come from the record, while the 73 does.
    CPntVirtualPiRemote* point = Filed<CPntVirtualPiRemote>(Def(73, "VirtualPi-R"));
    ASSERT_NE(point, nullptr);
    const std::string xml = MgmtPointXml(*point);
    EXPECT_NE(xml.find("<port-type>07</port-type>\r\n"), std::string::npos) << xml;
    const std::string tail =
        "<mgmtpt-subtype>0</mgmtpt-subtype>\r\n<vistra-addr>73</vistra-addr>\r\n"
        "</management-point>\r\n";
    ASSERT_GE(xml.size(), tail.size());
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
}

}  // namespace
