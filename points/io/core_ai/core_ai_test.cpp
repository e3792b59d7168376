// The controller analog input: the Local form loaded from records of the
// test writer, the saver's round trip with and without the trend, the load
// failures with the sample-count and position guards, the conversion, the
// limit watch and the trend sampling.
#include "points/io/core_ai/core_ai.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "points/kind/analog_test_records.h"

namespace {

using namespace io_test;

// Tests start from the record of Def(), change the fields they are about and load it, so each test
// shows only what differs from the default. The loaded point stays filed in the manager, which is
// why points within one test use different identifiers.
class CoreAiTest : public IoPointTest {
protected:
    static AnalogInDef Def(int32_t id) {
        AnalogInDef def;
        def.pcom.id = id;
        def.pcom.port_type = 2;
        def.pcom.port_no = 3;
        def.pcom.name = u"Room temp";
        return def;
    }
    // Null after a failed load, so callers assert on the result before they use it. A successful
    // load must also print nothing.
    CPntCoreAiLocal* Filed(const AnalogInDef& def) {
        Loaded<CPntCoreAiLocal> loaded = Load<CPntCoreAiLocal>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
    // A point that reports, watched with both alarm settings on.
    CPntCoreAiLocal* Watched(int32_t id) {
        AnalogInDef def = Def(id);
        def.upper = 80.0;
        def.lower = 20.0;
        def.dead_band = 5.0;
        def.upper_setting = 1;
        def.lower_setting = 1;
        CPntCoreAiLocal* point = Filed(def);
        if (point != nullptr) {
            // Communication comes first, because limits are checked only in the normal state. The
            // value 50.0 lies between the limits 20.0 and 80.0, so turning the watch on sets no
            // status bit.
            point->OnCommValue(CommState::kNormal);
            point->OnRawValue(RawOf(50.0));
            point->SetAlarmWatch(1);
        }
        return point;
    }
    // The raw count of an engineering value of the default range.
    static int32_t RawOf(double value) { return static_cast<int32_t>(value * 40.95 + 0.5); }
};

TEST_F(CoreAiTest, LocalLoadsRegistersAndAnswers) {
    CPntCoreAiLocal* point = Filed(Def(21));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), 1);
    EXPECT_EQ(point->GetId(), 21);
    EXPECT_EQ(manager_->FindPointById(21), point);
    EXPECT_EQ(std::u16string(point->GetAiCom().unit_text), u"degC");
    EXPECT_FLOAT_EQ(point->GetAiWat().dead_band, 5.0f);
    // With the trend switch on, the buffer has 576 slots, which is 48 hours at one sample every 5
    // minutes.
    EXPECT_EQ(point->GetTrendCapacity(), 576);
}

TEST_F(CoreAiTest, ConstructorDefaults) {
    // Built without a record, so the values below come from the constructor alone.
    CPntCoreAiLocal point;
    const AiCom_t com = point.GetAiCom();
    EXPECT_EQ(com.sampling_interval, 5);
    EXPECT_EQ(com.trend_switch, 1);
    EXPECT_EQ(com.raw_max, 4095);
    EXPECT_FLOAT_EQ(com.range_high, 100.0f);
    EXPECT_EQ(std::u16string(com.unit_text), u"---");
    EXPECT_EQ(std::u16string(com.name), u"NoName");
    // In order: the two analog-input task values, the upper limit, the lower limit, the dead band
    // and the two alarm settings, both off.
    EXPECT_TRUE(point.GetAiWat() == (AiWat_t{0, 60, 100.0f, 0.0f, 5.0f, 0, 0}));
    // The Local form has no trend buffer until a record is loaded.
    EXPECT_EQ(point.GetTrendCapacity(), 0);
}

TEST_F(CoreAiTest, SaverWritesTheRecordItRead) {
    AnalogInDef with = Def(5);
    // Two samples are filled below, so the next one would go to index 2.
    with.position = 2;
    TextBlockWriter t;
    // Each sample is three integers: time, valid flag and value in hundredths, so 2150 reads back
    // as 21.5. The second sample is negative to show that signs survive the round trip.
    t.Head("T", 0).Int(kNow).Int(1).Int(2150).Int(-kNow).Int(0).Int(-2150);
    // Pads the block with 574 empty samples, giving 576 in all to match the capacity.
    for (int k = 2; k < 576; ++k) {
        t.Int(0).Int(0).Int(0);
    }
    with.samples = t.End("T").Text();
    AnalogInDef without = Def(6);
    without.trend_switch = 0;
    for (const AnalogInDef& def : {with, without}) {
        CPntCoreAiLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(SavedRecord(*point), Framed("Ai", def.Body()));
    }
    EXPECT_TRUE(manager_->FindPointById(5) != nullptr);
    auto* first = static_cast<CPntCoreAiLocal*>(manager_->FindPointById(5));
    EXPECT_TRUE(first->GetTrendSample(0) == (AiTrendData_t{kNow, 1, 21.5f}));
    // Without the trend switch exactly one slot is kept.
    EXPECT_EQ(static_cast<CPntCoreAiLocal*>(manager_->FindPointById(6))->GetTrendCapacity(), 1);
}

TEST_F(CoreAiTest, LoadFailures) {
    struct Case {
        std::function<void(AnalogInDef&)> change;
        std::string out;
    } cases[] = {
        // Guards: the sample count and the position must fit the buffer.
        {[](AnalogInDef& s) { s.count = 577; }, ""},
        {[](AnalogInDef& s) { s.position = 576; }, ""},
        {[](AnalogInDef& s) { s.position = -1; }, ""},
        {[](AnalogInDef& s) { s.count = -2; }, ""},
        {[](AnalogInDef& s) {
             // Without the trend switch the buffer has one slot, so a count of 2 is already too
             // many.
             s.trend_switch = 0;
             s.count = 2;
         },
         ""},
        {[](AnalogInDef& s) {
             // With no samples to read, the position alone is at fault: index 1 lies past the only
             // slot, 0.
             s.trend_switch = 0;
             s.count = 0;
             s.position = 1;
         },
         ""},
    };
    for (const Case& c : cases) {
        // Identifier 9 can be used again for each case because a refused point is never filed.
        AnalogInDef def = Def(9);
        c.change(def);
        // The pointer difference is the index of the case, which a failure message then shows.
        SCOPED_TRACE(&c - cases);
        Loaded<CPntCoreAiLocal> loaded = Load<CPntCoreAiLocal>(def.Body());
        EXPECT_FALSE(loaded.ok);
        // These guards refuse the record without printing a line, so the expected text is empty.
        EXPECT_EQ(loaded.out, c.out);
        EXPECT_FALSE(IsFiled(loaded.point));
    }
    // A bad record is reported through the load result and must not reach the fatal handler.
    EXPECT_EQ(fatal_calls_, 0);
}

// The value is raw x (high - low) / 4095 + low. For the last case that is 1000 x 100 / 4095 - 20 =
// 4.420024.
TEST_F(CoreAiTest, EngineeringValueOfTheRange) {
    struct Case {
        float low, high;
        int32_t raw;
        float value;
    } cases[] = {{0.0f, 100.0f, 0, 0.0f},
                 {0.0f, 100.0f, 2048, 50.01221f},
                 {0.0f, 100.0f, 4095, 100.0f},
                 {-20.0f, 80.0f, 1000, 4.420024f}};
    int32_t id = 40;
    for (const Case& c : cases) {
        AnalogInDef def = Def(++id);
        def.range_low = c.low;
        def.range_high = c.high;
        CPntCoreAiLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        // No communication is reported first: the raw count is stored and converted without it.
        point->OnRawValue(c.raw);
        EXPECT_EQ(point->GetRawCount(), c.raw);
        EXPECT_NEAR(point->GetEngValue(), c.value, 1e-4f) << c.raw;
    }
}

TEST_F(CoreAiTest, LimitWatchWithDeadBand) {
    CPntCoreAiLocal* point = Watched(7);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetAlarmSetting(kStatusAlarm1), 1);
    // Bit 4 belongs to neither limit, so its setting reads as 0.
    EXPECT_EQ(point->GetAlarmSetting(4), 0);
    // Order matters, as each step starts from the bits the one before left. With limits 80 and 20
    // and dead band 5, the upper bit sets at 81, holds at 77 because that is not below 75, and
    // clears at 74. The lower bit sets at 19, holds at 24 because that is not above 25, and clears
    // at 26.
    struct Step {
        double value;
        int32_t status;
    } steps[] = {
        {50.0, 0}, {81.0, kStatusAlarm1}, {77.0, kStatusAlarm1},  // within the dead band
        {74.0, 0}, {19.0, kStatusAlarm2}, {24.0, kStatusAlarm2}, {26.0, 0},
    };
    for (const Step& s : steps) {
        point->OnRawValue(RawOf(s.value));
        EXPECT_EQ(point->GetStatusBits() & 3, s.status) << s.value;
    }
    // Sets the upper bit again, so that turning the watch off has something to clear.
    point->OnRawValue(RawOf(90.0));
    point->SetAlarmWatch(0);
    EXPECT_EQ(point->GetStatusBits(), 0);
    point->OnRawValue(RawOf(95.0));
    EXPECT_EQ(point->GetStatusBits(), 0);  // not watched
    // Turning the watch on checks the stored 95.0 at once, without waiting for a new raw count.
    point->SetAlarmWatch(1);
    EXPECT_EQ(point->GetStatusBits() & 3, kStatusAlarm1);
    // New limits clear the bits and check again with the new dead band.
    point->SetAlarmLimits({99.0f, 10.0f, 1.0f});
    // The stored 95.0 now lies between 10.0 and 99.0, so the check after clearing sets nothing.
    EXPECT_EQ(point->GetStatusBits() & 3, 0);
    EXPECT_FLOAT_EQ(point->GetAiWat().upper_limit, 99.0f);
}

TEST_F(CoreAiTest, NoCheckWithoutCommunicationOrWithAnError) {
    CPntCoreAiLocal* point = Watched(8);
    ASSERT_NE(point, nullptr);
    point->OnErrorValue(3);
    // The count is stored although 90.0 goes unchecked; the check that follows the cleared error
    // uses it.
    point->OnRawValue(RawOf(90.0));
    EXPECT_EQ(point->GetStatusBits() & 3, 0);
    point->OnErrorValue(0);  // the check runs when the error clears
    EXPECT_EQ(point->GetStatusBits() & 3, kStatusAlarm1);
}

TEST_F(CoreAiTest, CommunicationAdvancesTheRunState) {
    CPntCoreAiLocal* point = Filed(Def(9));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetRunState(), RunState::kConstructed);
    // Starting alone leaves the Local form waiting; the first normal communication report then
    // moves it to running.
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    point->OnCommValue(CommState::kNormal);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
}

TEST_F(CoreAiTest, TrendSamplesFallOnMultiplesOfTheInterval) {
    CPntCoreAiLocal* point = Filed(Def(10));
    ASSERT_NE(point, nullptr);
    point->OnCommValue(CommState::kNormal);
    point->OnRawValue(RawOf(50.0));
    // 1699999920 is 22:12:00 UTC.
    const int32_t minute12 = 1699999920;
    // A restart only lines up the countdown and takes no sample: from 22:12 the next multiple of 5
    // is 22:15, so 3 minutes remain.
    point->OnTrendTick(minute12, 1);
    EXPECT_EQ(point->GetTrendCountdown(), 3);
    // The ticks at 22:13 and 22:14 only count down; the one at 22:15 takes the sample.
    for (int32_t minute = 13; minute <= 15; ++minute) {
        point->OnTrendTick(minute12 + (minute - 12) * 60, 0);
    }
    const AiTrendData_t sample = point->GetTrendSample(0);
    EXPECT_EQ(sample.time, minute12 + 180);
    EXPECT_EQ(sample.valid, 1);
    // One raw count is about 0.024, so rounding to the nearest count is off by about 0.012 at
    // most, within the tolerance.
    EXPECT_NEAR(sample.value, 50.0f, 0.02f);
    EXPECT_EQ(point->GetTrendPosition(), 1);
    // After a sample the countdown starts again from the full interval.
    EXPECT_EQ(point->GetTrendCountdown(), 5);
}

TEST_F(CoreAiTest, TrendPositionWrapsAtTheCapacity) {
    AnalogInDef def = Def(11);
    // One slot and a one-minute interval make the position wrap after every sample: it moves from
    // 0 to 1, reaches the capacity and returns to 0, so the later sample overwrites the earlier
    // one.
    def.trend_switch = 0;
    def.interval = 1;
    CPntCoreAiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    point->OnTrendTick(kNow, 1);
    point->OnTrendTick(kNow + 60, 0);
    point->OnTrendTick(kNow + 120, 0);
    EXPECT_EQ(point->GetTrendPosition(), 0);
    EXPECT_EQ(point->GetTrendSample(0).time, kNow + 120);
    EXPECT_EQ(point->GetTrendSample(0).valid, 0);  // no communication yet
}

TEST_F(CoreAiTest, RemoteRegistersItsChannelAndKeepsItsTrend) {
    AnalogInDef def = Def(13);
    def.tag = "Ai-R";
    // The switch is off in the record, yet the capacity below stays 576, because the Remote
    // constructor allots its buffer and marks it fixed.
    def.trend_switch = 0;
    Loaded<CPntCoreAiRemote> loaded = Load<CPntCoreAiRemote>(def.Body());
    ASSERT_TRUE(loaded.ok) << loaded.out;
    CPntCoreAiRemote* point = loaded.point;
    // Unlike the Local form, the Remote form runs right after loading, with no StartRun call or
    // communication report.
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    EXPECT_EQ(point->GetTrendCapacity(), 576);
    EXPECT_EQ(SavedRecord(*point), Framed("Ai-R", def.Body()));
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kAnalogIo);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Size(), 12);
    // The registration reads {2, 3, 13}: the register kind, the channel from port_no and the
    // point's identifier.
    EXPECT_EQ(posted[0].Int(0), 2);
    EXPECT_EQ(posted[0].Int(4), 3);
    EXPECT_EQ(posted[0].Int(8), 13);
    // The Remote stores what it is told; the watch is the main unit's.
    point->OnRawValue(4095);
    EXPECT_EQ(point->GetRawCount(), 4095);
    point->OnCommValue(CommState::kNormal);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnErrorValue(2);
    EXPECT_EQ(point->GetErrorCode(), 2);
}

TEST_F(CoreAiTest, RemoteWithoutTheTaskOrAboveChannel100) {
    AnalogInDef def = Def(14);
    def.tag = "Ai-R";
    // The task is still present for this load, so only the channel limit of 100 can hold the post
    // back.
    def.pcom.port_no = 101;
    EXPECT_TRUE(Load<CPntCoreAiRemote>(def.Body()).ok);
    // Removed only after the first load, so that the second one, with the valid channel 4, tests
    // the absent task by itself.
    channels_.Remove(TaskChannel::kAnalogIo);
    AnalogInDef other = Def(15);
    other.tag = "Ai-R";
    other.pcom.port_no = 4;
    EXPECT_TRUE(Load<CPntCoreAiRemote>(other.Body()).ok);
    // Covers both loads: each point loads, but neither leaves a registration behind.
    EXPECT_TRUE(Posted(TaskChannel::kAnalogIo).empty());
}

}  // namespace
