// The field-bus analog output and input: their records loaded, registered
// and written back, the sample guard, the output's restore set-up, its
// execution through the raw count and its value, and the input's
// conversion, limit watch and error reports.
#include "points/io/wago/wago_analog.h"

#include <bit>
#include <cmath>
#include <string>

#include "foundation/messages/current_user_prefs.h"
#include "points/kind/analog_test_records.h"

namespace {

using namespace io_test;

// An output whose restore enable a test can set (nothing in this system
// sets it).
class TestAo : public CPntWagoAoLocal {
public:
    void EnableRestore() { m_nRestoreEnable = 1; }
};

class WagoAnalogTest : public IoPointTest {
protected:
    // The full count of 32760 stands for 100.0 in these tests, so 25.0 becomes 8190 and 50.0
    // becomes 16380.
    static AnalogOutDef OutDef(int32_t id) {
        AnalogOutDef def;
        def.tag = "WagoAo";
        def.pcom.id = id;
        def.pcom.name = u"Valve";
        def.raw_max = 32760;
        return def;
    }
    // A raw maximum of 1000 makes ten counts one unit, so raw 800 reads 80.0. With limits 80 and
    // 20 and a dead band of 5, a raised upper alarm still holds at 76.0 and is gone at 74.0.
    static AnalogInDef InDef(int32_t id) {
        AnalogInDef def;
        def.tag = "WagoAi";
        def.pcom.id = id;
        def.pcom.name = u"Room";
        def.raw_max = 1000;
        def.upper = 80.0;
        def.lower = 20.0;
        def.dead_band = 5.0;
        def.upper_setting = 1;
        def.lower_setting = 1;
        return def;
    }
};

TEST_F(WagoAnalogTest, RecordsLoadRegisterAndWriteBack) {
    // Points that loaded no record show the built-in defaults. The raw value is then the no-report
    // mark, which lies far above the largest count, and the kept value is NaN.
    CPntWagoAoLocal defaults;
    EXPECT_EQ(defaults.GetAoCom().raw_max, 32760);
    EXPECT_EQ(defaults.GetAoCom().restore_setting, 4);
    EXPECT_EQ(defaults.GetRawValue(), kWagoNoRawValue);
    EXPECT_TRUE(std::isnan(defaults.GetKeptValue()));
    CPntWagoAiLocal in_defaults;
    EXPECT_EQ(in_defaults.GetAiCom().raw_max, 32760);
    EXPECT_FLOAT_EQ(in_defaults.GetAiWat().dead_band, 5.0f);

    const AnalogOutDef out_def = OutDef(31);
    CPntWagoAoLocal* out = FiledAs<CPntWagoAoLocal>(out_def.Body());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetType(), 28);
    EXPECT_EQ(manager_->FindPointById(31), out);
    EXPECT_FLOAT_EQ(out->GetStoredValue(), 12.5f);
    EXPECT_EQ(SavedRecord(*out), Framed("WagoAo", out_def.Body()));

    const AnalogInDef in_def = InDef(32);
    CPntWagoAiLocal* in = FiledAs<CPntWagoAiLocal>(in_def.Body());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetType(), 29);
    EXPECT_EQ(in->GetTrendCapacity(), 576);
    EXPECT_EQ(SavedRecord(*in), Framed("WagoAi", in_def.Body()));

    // Without the trend switch one sample is kept and none written.
    AnalogInDef no_trend = InDef(33);
    // The record offers one sample while its trend switch is off. The point must load it with room
    // for a single sample.
    no_trend.trend_switch = 0;
    no_trend.count = 1;
    CPntWagoAiLocal* single = FiledAs<CPntWagoAiLocal>(no_trend.Body());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetTrendCapacity(), 1);
    // The expected text changes to a count of 0 before the comparison, because the sample that was
    // read is not written back.
    no_trend.count = 0;
    EXPECT_EQ(SavedRecord(*single), Framed("WagoAi", no_trend.Body()));
}

TEST_F(WagoAnalogTest, MoreSamplesThanTheBufferHoldsNeverReachIt) {
    AnalogInDef def = InDef(34);
    // The buffer holds 576 samples, so 577 is the first count that must be refused. The load then
    // writes nothing out and leaves no point under the id.
    def.count = 577;
    EXPECT_EQ(Load<CPntWagoAiLocal>(def.Body()).out, "");
    EXPECT_EQ(manager_->FindPointById(34), nullptr);
}

TEST_F(WagoAnalogTest, OutputRestoreFollowsTheSettingAndStoredValue) {
    // Setting 0 restores the stored value: 42.5 gives request 1 and value 42.5, while a stored
    // 100000 means that nothing was kept and gives request -1. Settings 1 and 4 ask for no
    // restore, even with 42.5 stored.
    struct Case {
        int64_t setting;
        double stored;
        int32_t request;
        float restore;
    } cases[] = {
        {0, 100000.0, -1, 0.0f}, {0, 42.5, 1, 42.5f}, {1, 42.5, 0, 0.0f}, {4, 42.5, 0, 0.0f}};
    int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.stored);
        // The id is raised first, so the four cases load points 41 to 44 and none meets an id
        // already filed.
        AnalogOutDef def = OutDef(++id);
        def.restore = c.setting;
        def.saved = c.stored;
        CPntWagoAoLocal* point = FiledAs<CPntWagoAoLocal>(def.Body());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetRestoreRequest(), c.request);
        EXPECT_FLOAT_EQ(point->GetRestoreValue(), c.restore);
    }
}

TEST_F(WagoAnalogTest, OutputExecutesThroughTheRawCount) {
    AnalogOutDef def = OutDef(50);
    // Setting 0 with a stored 25.0 leaves a restore request pending after the load, which the
    // first report below carries out.
    def.restore = 0;
    def.saved = 25.0;
    TestAo* point = FiledAs<TestAo>(def.Body());
    ASSERT_NE(point, nullptr);
    float value = 1.0f;
    EXPECT_EQ(point->GetValue(1024, value), 0) << "no communication yet";
    // Storing now replaces the stored 25.0 by the mark 1e5, as no raw value was reported. The
    // restore further down still outputs 25.0, since it uses the restore value taken at load.
    point->StoreRestoreState();
    EXPECT_FLOAT_EQ(point->GetStoredValue(), 1e5f) << "nothing reported: nothing to restore";

    // The first report starts the run; the restore outputs the stored value.
    point->EnableRestore();
    // Without communication the start cannot finish, so the point waits for data until the report
    // below.
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    point->OnCommReport(CommState::kNormal);
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    EXPECT_EQ(point->GetRestoreRequest(), 0);
    // 25.0 is a quarter of the range, and a quarter of 32760 is 8190. The count is present without
    // a module report because the output takes its own count as one.
    EXPECT_EQ(point->GetRawValue(), 8190);
    EXPECT_FLOAT_EQ(point->GetKeptValue(), 25.0f);

    point->ExecOutputValue(50.0f);
    EXPECT_EQ(point->GetRawValue(), 16380);
    EXPECT_EQ(point->GetValue(1024, value), 1);
    EXPECT_FLOAT_EQ(value, 50.0f);
    // The first argument decides whether there is a value to give. A refusal also overwrites the
    // caller's variable with 0, so the 50.0 read before is gone.
    EXPECT_EQ(point->GetValue(1, value), 0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    point->StoreRestoreState();
    EXPECT_FLOAT_EQ(point->GetStoredValue(), 50.0f);

    // A request posts a message to the operation channel and does not execute the output itself.
    point->RequestOutputValue(75.0f);
    const std::vector<PostedMessage> requests = Posted(TaskChannel::kOperation);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Size(), 36);
    EXPECT_EQ(requests[0].Int(0), 8);
    EXPECT_EQ(requests[0].Int(4), 50);
    // The value travels as the bit pattern of the float in an integer field. A plain conversion
    // would compare against 75 and fail.
    EXPECT_EQ(requests[0].Int(8), std::bit_cast<int32_t>(75.0f));
    EXPECT_EQ(requests[0].Byte(32), 1);

    // A nonzero error code makes the value unavailable, although the module still communicates.
    point->OnErrorReport(3);
    EXPECT_EQ(point->GetValue(1024, value), 0);
    point->SetRestoreValue(10.0f);
    EXPECT_FLOAT_EQ(point->GetRestoreValue(), 25.0f) << "restore setting 0 keeps its value";
}

TEST_F(WagoAnalogTest, OutputSettingsFollowTheTemperatureUnit) {
    AnalogOutDef def = OutDef(55);
    def.temp_flag = 1;
    // The record's exponent of 2 differs from both answers below, which shows that the getter
    // works the exponent out from the temperature unit.
    def.exponent = 2;
    CPntWagoAoLocal* point = FiledAs<CPntWagoAoLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetAoCom().decimal_exponent, -1) << "Celsius: tenths";
    SetCurrentUserPrefsSource([](UserPrefs_t& prefs) {
        prefs.temp_unit = 1;
        return true;
    });
    EXPECT_EQ(point->GetAoCom().decimal_exponent, 0) << "Fahrenheit: units";
    // The preference source is removed before the record is written, and the record must still
    // carry the exponent 2.
    SetCurrentUserPrefsSource(nullptr);
    EXPECT_EQ(SavedRecord(*point), Framed("WagoAo", def.Body())) << "the record is unchanged";
}

TEST_F(WagoAnalogTest, InputConvertsAndWatchesItsLimits) {
    CPntWagoAiLocal* point = FiledAs<CPntWagoAiLocal>(InDef(60).Body());
    ASSERT_NE(point, nullptr);
    // The watch has to be on before the first report, since the status bits stay 0 while it is
    // off.
    point->EnableLimitWatch(1);
    struct Step {
        int32_t raw;
        int32_t bits;
    } steps[] = {
        {800, 0},  // exactly at the upper limit: no alarm
        {810, kStatusAlarm1},
        {760, kStatusAlarm1},  // inside by the dead band only
        {740, 0},
        {190, kStatusAlarm2},
        {260, 0},
    };
    // The order of the steps matters, because an alarm depends on the bits the step before left.
    // 76.0 keeps the alarm raised at 81.0, though the same value with no alarm standing would
    // raise none.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.raw);
        point->OnRawReport(s.raw);
        EXPECT_FLOAT_EQ(point->GetCurrentValue(), s.raw / 10.0f);
        EXPECT_EQ(point->GetStatusBits(), s.bits);
    }
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // Reports arrived but the run was never started, so the state records data before the start.
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);

    point->OnRawReport(900);
    EXPECT_EQ(point->GetStatusBits(), kStatusAlarm1);
    point->OnErrorReport(4);
    EXPECT_EQ(point->GetErrorCode(), 4);
    // The value is still 90.0, above the limit of 80, so the alarm is back as soon as the error
    // ends.
    point->OnErrorReport(0);
    EXPECT_EQ(point->GetStatusBits(), kStatusAlarm1) << "cleared, then set again by the check";
    point->EnableLimitWatch(0);
    EXPECT_EQ(point->GetStatusBits(), 0);

    AiWat_t limits;
    limits.upper_limit = 95.0f;
    limits.lower_limit = 5.0f;
    limits.dead_band = 1.0f;
    point->EnableLimitWatch(1);
    // The value of 90.0 lies inside the new limits of 5.0 and 95.0, so no alarm remains with the
    // watch on.
    point->SetLimitSettings(limits);
    EXPECT_EQ(point->GetStatusBits(), 0);
    EXPECT_EQ(point->GetAlarmSetting(kStatusAlarm1), 1);
    EXPECT_EQ(point->GetAlarmSetting(kStatusOverRunning), 0);
}

TEST_F(WagoAnalogTest, InputSamplesItsTrend) {
    CPntWagoAiLocal* point = FiledAs<CPntWagoAiLocal>(InDef(65).Body());
    ASSERT_NE(point, nullptr);
    // The value must be in place before the ticks, as the sample takes the current value: raw 500
    // is 50.0.
    point->OnRawReport(500);
    const int32_t on_the_hour = 1700000400;  // 22:20 UTC, a multiple of 5 minutes
    point->OnTrendTick(on_the_hour, 1);
    // The ticks at 60 to 240 seconds store nothing. The one at 300 seconds completes the five
    // minutes and fills sample 0, which moves the position to 1.
    for (int32_t minute = 1; minute <= 5; ++minute) {
        point->OnTrendTick(on_the_hour + 60 * minute, 0);
    }
    const AiTrendData_t sample = point->GetTrendSample(0);
    EXPECT_EQ(sample.time, on_the_hour + 300);
    EXPECT_EQ(sample.valid, 1);
    EXPECT_FLOAT_EQ(sample.value, 50.0f);
    EXPECT_EQ(point->GetTrendPosition(), 1);
}

}  // namespace
