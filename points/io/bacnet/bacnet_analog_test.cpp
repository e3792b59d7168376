// The BACnet analog input and output: their records loaded, registered and
// written back with the identifiers they take from them, the real values
// reported (held to the range, and a Fahrenheit
// temperature in whole degrees), the output's current value and restore.
#include "points/io/bacnet/bacnet_analog.h"

#include <bit>
#include <string>

#include "points/kind/analog_test_records.h"

namespace {

using namespace io_test;

// Object type numbers. They go into the record's extra integers and, through Id, into the expected
// object identifiers, so one constant serves both sides of a check.
constexpr int32_t kAnalogInput = 0;
constexpr int32_t kAnalogOutput = 1;

// Fills only the real member and leaves the integer at 0. A point that read the wrong member would
// then show 0 and fail the checks.
BACnetValue_t Real(float v) {
    return BACnetValue_t{0, v};
}

// A preferences source that reports Fahrenheit. With no source set (nullptr) the tests expect
// values to pass unconverted.
bool Fahrenheit(UserPrefs_t& prefs) {
    prefs.temp_unit = 1;
    return true;
}

class BACnetAnalogTest : public IoPointTest {
protected:
    // The preferences source outlives a single test, so it is cleared here; otherwise a Fahrenheit
    // setting would leak into the next test and convert its values.
    void TearDown() override {
        SetCurrentUserPrefsSource(nullptr);
        IoPointTest::TearDown();
    }
    static AnalogInDef InDef(int32_t id) {
        AnalogInDef def;
        def.tag = "BACnetAi";
        def.pcom.id = id;
        def.upper = 80.0;
        def.lower = 20.0;
        // Only the upper limit is switched on here, so a value above 80 is expected to raise a
        // status bit while one below 20 raises none.
        def.upper_setting = 1;
        // The integers are device instance 9, then the object's type and instance.
        def.extra = IntSection("BACnetAi", {9, kAnalogInput, 3});
        return def;
    }
    static AnalogOutDef OutDef(int32_t id) {
        AnalogOutDef def;
        def.tag = "BACnetAo";
        def.pcom.id = id;
        def.lower = 10.0;
        def.upper = 90.0;
        def.extra = IntSection("BACnetAo", {9, kAnalogOutput, 4});
        return def;
    }
    // Packs an identifier as BACnet does, with the type above the 22 bits of the instance: type 1,
    // instance 4 gives 0x400004.
    static int32_t Id(int32_t type, int32_t instance) { return type << 22 | instance; }
};

TEST_F(BACnetAnalogTest, RecordsLoadRegisterAndWriteBack) {
    const AnalogInDef in_def = InDef(21);
    CPntBACnetAiLocal* in = FiledAs<CPntBACnetAiLocal>(in_def.Body());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetType(), 33);
    // Device identifiers are packed the same way with the device object type 8: 8 << 22 is
    // 0x2000000, and instance 9 is added in the low bits.
    EXPECT_EQ(in->GetDeviceId(), 0x2000009);
    EXPECT_EQ(in->GetObjectId(), Id(kAnalogInput, 3));
    EXPECT_EQ(in->GetObjRef().object_instance, 3);
    // Writing the point back must give the same text it was loaded from, so a field lost or
    // reordered on either path shows up here.
    EXPECT_EQ(SavedRecord(*in), Framed("BACnetAi", in_def.Body()));

    const AnalogOutDef out_def = OutDef(22);
    CPntBACnetAoLocal* out = FiledAs<CPntBACnetAoLocal>(out_def.Body());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetType(), 34);
    EXPECT_EQ(out->GetObjectId(), Id(kAnalogOutput, 4));
    EXPECT_EQ(out->GetAoCom().raw_max, 4095);
    EXPECT_EQ(SavedRecord(*out), Framed("BACnetAo", out_def.Body()));

    // An object type of 0xffff leaves the object unset.
    AnalogInDef unused = InDef(23);
    unused.extra = IntSection("BACnetAi", {9, 0xffff, 3});
    CPntBACnetAiLocal* none = FiledAs<CPntBACnetAiLocal>(unused.Body());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetObjectId(), -1);
    // With no object to watch, no report can ever make the point valid.
    EXPECT_FALSE(none->IsReportValid());
}

TEST_F(BACnetAnalogTest, InputValuesAreHeldToTheRangeAndWatched) {
    CPntBACnetAiLocal* point = FiledAs<CPntBACnetAiLocal>(InDef(25).Body());
    ASSERT_NE(point, nullptr);
    point->EnableLimitWatch(1);
    const int32_t object = Id(kAnalogInput, 3);
    // 250 is first held to 100, the top of the range, and the held value is then compared with the
    // upper limit of 80, which sets the alarm bit.
    point->OnValueReport(object, kBACnetReal, Real(250.0f), 0, 1);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 100.0f);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetStatusBits(), kStatusAlarm1);
    point->OnValueReport(object, kBACnetReal, Real(-5.0f), 0, 1);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 0.0f);
    EXPECT_EQ(point->GetStatusBits(), 0);
    // The union-like value carries 50 as a real, but the stated type is unsigned, so the type
    // alone must cause the refusal and the 0 from before stays.
    point->OnValueReport(object, kBACnetUnsigned, Real(50.0f), 0, 1);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 0.0f) << "only real values count";

    // An error report changes the code only; back at 0 the limits again.
    point->OnPresentValue(90.0f);
    point->OnErrorReport(7);
    EXPECT_EQ(point->GetErrorCode(), 7);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // The bit is cleared by hand while 90 is still above the limit of 80. Its return after error
    // code 0 proves that the limits were evaluated again.
    point->SetStatusBits(kStatusAlarm1, 0);
    point->OnErrorReport(0);
    EXPECT_EQ(point->GetStatusBits(), kStatusAlarm1);

    // A read failure ends normal communication.
    point->OnReadError(object);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    EXPECT_EQ(point->IsValueReceived(kAnalogInput, 3), 0);
}

TEST_F(BACnetAnalogTest, FahrenheitTemperaturesAreTakenInWholeDegrees) {
    // Conversion needs both the point's temp_flag and a Fahrenheit preference; the last two cases
    // each drop one of them. For 68.9 the fraction goes first, then (68 - 32) * 5 / 9 gives 20.0.
    struct Case {
        int64_t temp_flag;
        bool fahrenheit;
        float reported;
        float value;
    } cases[] = {
        {1, true, 68.9f, 20.0f},   // 68 F
        {1, true, -0.5f, -17.8f},  // truncated toward zero: 0 F
        {1, false, 68.9f, 68.9f},
        {0, true, 68.9f, 68.9f},
    };
    int32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.temp_flag << c.fahrenheit << " " << c.reported);
        SetCurrentUserPrefsSource(c.fahrenheit ? Fahrenheit : nullptr);
        // Each case files its own point in the same manager, so each takes a new id.
        AnalogInDef def = InDef(++id);
        def.temp_flag = c.temp_flag;
        // Lowers the range so that -17.8 is not held at 0, which would hide the converted value.
        def.range_low = -100.0;
        CPntBACnetAiLocal* point = FiledAs<CPntBACnetAiLocal>(def.Body());
        ASSERT_NE(point, nullptr);
        point->OnValueReport(Id(kAnalogInput, 3), kBACnetReal, Real(c.reported), 0, 1);
        // The tolerance admits -17.78 for -17.8 but not the 20.5 that 68.9 would give without the
        // truncation.
        EXPECT_NEAR(point->GetCurrentValue(), c.value, 0.05);
    }
}

TEST_F(BACnetAnalogTest, OutputValueRestoreAndRequest) {
    AnalogOutDef def = OutDef(40);
    def.restore = 0;
    // A saved value of 100000 marks that nothing was stored, so no restore is requested although
    // the restore setting is the same as for the second point below.
    def.saved = 100000.0;
    CPntBACnetAoLocal* point = FiledAs<CPntBACnetAoLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetRestoreRequest(), -1) << "nothing was stored";
    EXPECT_FLOAT_EQ(point->GetPresentValue(), kBACnetNoPresentValue);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 10.0f) << "none counts as 0, held to the limits";
    // Storing before a value has come must leave the mark in place, not save the 10 that the
    // limits produced.
    point->StoreRestoreState();
    EXPECT_FLOAT_EQ(point->GetStoredValue(), 1e5f);

    point->OnCommState(CommState::kNormal);
    EXPECT_TRUE(std::isnan(point->GetKeptValue())) << "no value came yet";
    // The present value keeps the 95 as reported, while the current, kept and stored values use
    // the 90 it is held to.
    point->OnValueReport(Id(kAnalogOutput, 4), kBACnetReal, Real(95.0f), 0, 1);
    EXPECT_FLOAT_EQ(point->GetPresentValue(), 95.0f);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 90.0f);
    EXPECT_FLOAT_EQ(point->GetKeptValue(), 90.0f);
    float value = 0.0f;
    EXPECT_EQ(point->GetValue(1024, value), 1);
    EXPECT_FLOAT_EQ(value, 90.0f);
    point->StoreRestoreState();
    EXPECT_FLOAT_EQ(point->GetStoredValue(), 90.0f);

    point->ExecOutputValue(30.0f);
    EXPECT_FLOAT_EQ(point->GetPresentValue(), 95.0f) << "the client writes the object";
    point->RequestOutputValue(30.0f);
    const std::vector<PostedMessage> requests = Posted(TaskChannel::kOperation);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(0), 8);
    EXPECT_EQ(requests[0].Int(4), 40);
    // The message carries the float's bits in an integer, so the test compares bit patterns, not a
    // converted 30.
    EXPECT_EQ(requests[0].Int(8), std::bit_cast<int32_t>(30.0f));
    // A nonzero error code makes the same GetValue call return 0 where it returned 1 above.
    point->OnErrorReport(2);
    EXPECT_EQ(point->GetValue(1024, value), 0);

    AnalogOutDef restoring = OutDef(41);
    restoring.restore = 0;
    restoring.saved = 55.0;
    CPntBACnetAoLocal* other = FiledAs<CPntBACnetAoLocal>(restoring.Body());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetRestoreRequest(), 1);
    EXPECT_FLOAT_EQ(other->GetRestoreValue(), 55.0f);
    // A point with a value to restore does not run at once: it waits for normal communication, and
    // reaching that state also clears the request.
    other->StartRun();
    EXPECT_EQ(other->GetRunState(), RunState::kAwaitingData);
    other->OnCommState(CommState::kNormal);
    EXPECT_EQ(other->GetRunState(), RunState::kRunning);
    EXPECT_EQ(other->GetRestoreRequest(), 0);
}

}  // namespace
