// The Proxy forms of the controller analog points: their records, their
// registration, the link to the sub unit that serves them, the values the
// sub unit reports, and the output paths of the analog output (request,
// Local and Proxy drive, restore drive at the start).
#include <bit>
#include <string>

#include "points/io/core_ai/core_ai.h"
#include "points/io/core_ai/core_ai_makers.h"
#include "points/io/core_ai/core_ao.h"
#include "points/kind/analog_test_records.h"

namespace {

using namespace io_test;

class AnalogProxyTest : public IoPointTest {
protected:
    static AnalogInDef InDef(int32_t id) {
        AnalogInDef def;
        def.tag = "Ai-P";
        def.trend_part = false;
        def.pcom.id = id;
        def.pcom.mira_no = 2;
        def.pcom.port_no = 4;
        def.upper = 80.0;
        def.upper_setting = 1;
        return def;
    }
    static AnalogOutDef OutDef(int32_t id, const std::string& tag = "Ao-P") {
        AnalogOutDef def;
        def.tag = tag;
        def.pcom.id = id;
        def.pcom.mira_no = 3;
        def.pcom.port_no = id % 100;
        return def;
    }
    template <class Point, class Def>
    Point* Filed(const Def& def) {
        Loaded<Point> loaded = Load<Point>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
};

TEST_F(AnalogProxyTest, InputLoadsRegistersWithTheAnalogInputTaskAndRoundTrips) {
    const AnalogInDef def = InDef(31);
    auto* point = Filed<CPntCoreAiProxy>(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), 1);
    EXPECT_EQ(manager_->FindPointById(31), point);
    EXPECT_EQ(SavedRecord(*point), Framed("Ai-P", def.Body()));
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kAnalogInput);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Size(), 16);
    EXPECT_EQ(posted[0].Int(0), 0);
    EXPECT_EQ(posted[0].Int(4), 31);
    EXPECT_EQ(posted[0].Int(8), 0);
    EXPECT_EQ(posted[0].Int(12), 60);
    EXPECT_EQ(point->GetLinkFlag(), 0);
    EXPECT_EQ(point->GetRemoteState(), CommState::kNeverReported);
}

TEST_F(AnalogProxyTest, InputLoadsWithoutTheAnalogInputTask) {
    channels_.Remove(TaskChannel::kAnalogInput);
    EXPECT_NE(Filed<CPntCoreAiProxy>(InDef(32)), nullptr);
    EXPECT_TRUE(Posted(TaskChannel::kAnalogInput).empty());
}

// The identifiers are one space over the kinds: an output is refused the
// identifier of a filed input.
TEST_F(AnalogProxyTest, AnOutputOfAFiledInputsIdentifierIsRefused) {
    ASSERT_NE(Filed<CPntCoreAiProxy>(InDef(40)), nullptr);
    Loaded<CPntCoreAoProxy> loaded = Load<CPntCoreAoProxy>(OutDef(40).Body());
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.out.find("Could not Add to Manager AoProxy\n"), std::string::npos)
        << loaded.out;
}

TEST_F(AnalogProxyTest, InputFollowsTheLinkAndTheSubUnitsReports) {
    auto* point = Filed<CPntCoreAiProxy>(InDef(33));
    ASSERT_NE(point, nullptr);
    // A report of 1 before the link is up changes nothing.
    point->OnRemoteState(1);
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetLinkFlag(), 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // The sub unit's raw count and error code go through the input's rules.
    point->SetAlarmWatch(1);
    point->OnRemoteRaw(4000);
    EXPECT_EQ(point->GetRawCount(), 4000);
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm1, kStatusAlarm1);
    point->OnRemoteValue(5.0f);
    EXPECT_EQ(point->GetErrorCode(), 5);
    // A loss of another unit, or a flagged loss, is not this point's.
    point->OnUnitLinkLost(1, 0);
    point->OnUnitLinkLost(2, 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetLinkFlag(), 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    // Link back with the sub unit's last report 1: communication again.
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // A report other than 1 while communicating is taken.
    point->OnRemoteState(3);
    EXPECT_EQ(point->GetCommState(), CommStateFromNumber(3));
}

TEST_F(AnalogProxyTest, InputProxyKeepsNoTrend) {
    auto* point = Filed<CPntCoreAiProxy>(InDef(34));
    ASSERT_NE(point, nullptr);
    point->OnTrendTick(kNow, 1);
    point->OnTrendTick(kNow + 60, 0);
    EXPECT_EQ(point->GetTrendCapacity(), 0);
    EXPECT_EQ(point->GetTrendCountdown(), 0);
}

TEST_F(AnalogProxyTest, OutputLoadsWithItsRestoreRequestAndRoundTrips) {
    AnalogOutDef def = OutDef(35);
    def.restore = 0;
    def.saved = 42.5;
    auto* point = Filed<CPntCoreAoProxy>(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), 11);
    EXPECT_EQ(point->GetRestoreRequest(), 1);
    EXPECT_FLOAT_EQ(point->GetRestoreValue(), 42.5f);
    EXPECT_EQ(SavedRecord(*point), Framed("Ao-P", def.Body()));
}

TEST_F(AnalogProxyTest, RequestOutputPostsKind8ForEveryForm) {
    CPntCoreAo* points[] = {Filed<CPntCoreAoLocal>(OutDef(36, "Ao")),
                            Filed<CPntCoreAoProxy>(OutDef(37)),
                            Filed<CPntCoreAoRemote>(OutDef(38, "Ao-R"))};
    for (CPntCoreAo* point : points) {
        ASSERT_NE(point, nullptr);
        point->OnCommValue(CommState::kNormal);
        point->RequestOutput(12.5f);
    }
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kOperation);
    ASSERT_EQ(posted.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(posted[k].Size(), 36);
        EXPECT_EQ(posted[k].Int(0), 8);
        EXPECT_EQ(posted[k].Int(4), 36 + static_cast<int32_t>(k));
        EXPECT_EQ(std::bit_cast<float>(posted[k].Int(8)), 12.5f);
        EXPECT_EQ(posted[k].Int(12), 0);
        EXPECT_EQ(posted[k].Byte(24), 0);
        EXPECT_EQ(posted[k].Int(28), 0);
        EXPECT_EQ(posted[k].Byte(32), 1);
    }
}

TEST_F(AnalogProxyTest, ProxyStartsOnTheLinkAndDrivesThroughTheSubUnit) {
    AnalogOutDef def = OutDef(39);
    def.restore = 0;
    def.saved = 75.0;
    auto* point = Filed<CPntCoreAoProxy>(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetRestoreRequest(), 1);
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    // The link and the sub unit's report bring the communication; run
    // state 2 then starts the output.  The point base's restore-enable flag
    // is never set in this system, so the start drives nothing and only
    // ends the request.
    point->OnRemoteState(1);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    EXPECT_EQ(point->GetRestoreRequest(), 0);
    EXPECT_TRUE(Posted(TaskChannel::kProxyRequest).empty());
    // The operation task's call drives the output through the sub unit.
    point->DriveOutput(75.0f);
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].unit, 3);
    EXPECT_EQ(posted[0].Size(), 32);
    EXPECT_EQ(posted[0].Int(0), 32);
    EXPECT_EQ(posted[0].Int(4), 107);
    EXPECT_EQ(posted[0].Int(8), 39);
    EXPECT_EQ(posted[0].Int(12), kNow);
    EXPECT_EQ(std::bit_cast<float>(posted[0].Int(16)), 75.0f);
    EXPECT_TRUE(Posted(TaskChannel::kAnalogIo).empty());
    // The sub unit's raw count gives the current value.
    point->OnRemoteRaw(2048);
    EXPECT_EQ(point->GetRawValue(), 2048);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 50.0f);
    point->OnRemoteValue(4.0f);
    EXPECT_EQ(point->GetErrorCode(), 4);
}

TEST_F(AnalogProxyTest, NoDriveOrRequestWhileNotOperable) {
    auto* point = Filed<CPntCoreAoProxy>(OutDef(41));
    ASSERT_NE(point, nullptr);
    point->RequestOutput(10.0f);  // no communication yet
    point->DriveOutput(10.0f);
    EXPECT_TRUE(channels_.messages.empty());
}

}  // namespace
