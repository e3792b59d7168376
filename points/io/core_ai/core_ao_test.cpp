// The controller analog output: the conversions between engineering values
// and raw counts, the Local form's record round trip, the
// restore request after a load, the saved value and the output message.
#include "points/io/core_ai/core_ao.h"

#include <cmath>
#include <string>

#include "points/kind/analog_test_records.h"
#include "points/kind/ao_conversion.h"

namespace {

using namespace io_test;

// Checks the output at two levels. The conversion tests call the functions directly with settings
// built by Com, while the others build a record with Def, load it into a point and then make the
// calls that a driver or task would make: a start, a communication change, a reported raw count.
// Results are read from the getters, the saved record and the messages posted to the analog I/O
// task. A point must be loaded before those calls, because the load decides its restore request.
AoCom_t Com(float eng0, float eng1, int32_t raw_max, float lower, float upper,
            int32_t exponent = -1) {
    AoCom_t com;
    com.eng0 = eng0;
    com.eng1 = eng1;
    com.raw_max = raw_max;
    com.lower_limit = lower;
    com.upper_limit = upper;
    com.decimal_exponent = exponent;
    return com;
}

class CoreAoTest : public IoPointTest {
protected:
    // The ids used here are below 100, so the port-no equals the id, and the message checks can
    // expect the id as the channel.
    static AnalogOutDef Def(int32_t id) {
        AnalogOutDef def;
        def.pcom.id = id;
        def.pcom.port_type = 3;
        def.pcom.port_no = id % 100;
        def.pcom.name = u"Valve";
        return def;
    }
    // Load failures are recorded without ending the test and come back as null, so each caller
    // asserts on the pointer before using it. A good load must also print nothing.
    CPntCoreAoLocal* Filed(const AnalogOutDef& def) {
        Loaded<CPntCoreAoLocal> loaded = Load<CPntCoreAoLocal>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
};

TEST_F(CoreAoTest, RawCountOfAValue) {
    CPntCoreAoLocal point;
    // The value is held within the limits, then divided by the step and rounded to the nearest
    // count: 12.5 of 100 over 4095 is 511.875, so 512. With a lower limit of 10, the value 2
    // counts as 10, which is 409.5 and gives 410. With eng0 100 and eng1 0, 140 gives -1638 and
    // -40 gives 5733; the limits allow both values, so the count itself has to be bounded to 0 and
    // 4095. The tiny range gives a quotient near 4e63, which no int32_t can hold, so it must be
    // bounded before the cast.
    struct Case {
        AoCom_t com;
        float value;
        int32_t raw;
    } cases[] = {
        {Com(0, 100, 4095, 0, 100), 12.5f, 512},
        {Com(0, 100, 4095, 0, 100), 75.0f, 3071},
        {Com(0, 100, 4095, 0, 100), 150.0f, 4095},
        {Com(0, 100, 4095, 0, 100), -3.0f, 0},
        {Com(0, 100, 32760, 0, 100), 12.5f, 4095},
        {Com(0, 100, 32760, 0, 100), 33.3f, 10909},
        // Below the lower limit: the count of the lower limit.
        {Com(0, 100, 4095, 10, 100), 2.0f, 410},
        // eng1 below eng0: negative steps, the count stays within range.
        {Com(100, 0, 4095, -50, 150), 25.0f, 3071},
        {Com(100, 0, 4095, -50, 150), 140.0f, 0},
        {Com(100, 0, 4095, -50, 150), -40.0f, 4095},
        // Guards: a raw maximum of 0 and a huge step give bounded counts.
        {Com(0, 100, 0, 0, 100), 50.0f, 0},
        {Com(0, 1e-30f, 4095, -1e30f, 1e30f), 1e30f, 4095},
        {Com(0, 1e-30f, 4095, -1e30f, 1e30f), -1e30f, 0},
        {Com(0, 100, 4095, 0, 100), std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AoValueToRaw(point, c.com, c.value), c.raw) << c.value;
    }
}

TEST_F(CoreAoTest, ValueOfARawCount) {
    CPntCoreAoLocal point;
    // The count times the step is rounded to the decimals of the exponent, then held within the
    // limits. 2048 of 4095 is 50.01, which is 50.0 with one decimal (exponent -1) and 50 with none
    // (exponent 0). A single count is 0.024 and rounds to 0.0.
    struct Case {
        AoCom_t com;
        int32_t raw;
        float value;
    } cases[] = {
        {Com(0, 100, 4095, 0, 100), 2048, 50.0f},
        {Com(0, 100, 4095, 0, 100), 512, 12.5f},
        {Com(0, 100, 4095, 0, 100), 1, 0.0f},
        {Com(0, 100, 4095, 0, 100), 4095, 100.0f},
        // Rounded away from zero: -0.27 gives -0.3 before the limits.
        {Com(-0.27f, 100, 4095, -1, 100), 0, -0.3f},
        {Com(-0.27f, 100, 4095, 0, 100), 0, 0.0f},
        {Com(0, 100, 4095, 0, 100, 0), 2048, 50.0f},
        {Com(0, 100, 4095, 0, 50), 4095, 50.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AoRawToValue(point, c.com, c.raw), c.value, 1e-5f) << c.raw;
    }
    // 100 divided by 4000 counts; the step itself is not rounded to the decimals.
    EXPECT_DOUBLE_EQ(AoRawStep(point, Com(0, 100, 4000, 0, 100)), 0.025);
}

TEST_F(CoreAoTest, ConstructorDefaults) {
    CPntCoreAoLocal point;
    const AoCom_t com = point.GetAoCom();
    EXPECT_FLOAT_EQ(com.eng1, 100.0f);
    EXPECT_EQ(com.raw_max, 4095);
    EXPECT_EQ(com.restore_setting, 4);
    EXPECT_EQ(com.decimal_exponent, -1);
    EXPECT_EQ(std::u16string(com.name), u"NoName");
    // Written as a number so that a change of kAoNoRawCount shows up here.
    EXPECT_EQ(point.GetRawValue(), 1000000);
    // NaN equals nothing, itself included, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(point.GetCurrentValue()));
}

TEST_F(CoreAoTest, LocalLoadsRegistersAndSavesTheRecordItRead) {
    AnalogOutDef def = Def(31);
    CPntCoreAoLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), 11);
    EXPECT_EQ(manager_->FindPointById(31), point);
    EXPECT_FLOAT_EQ(point->GetSavedValue(), 12.5f);
    EXPECT_EQ(std::u16string(point->GetAoCom().unit_text), u"%");
    // Holds only while the load leaves the saved value alone: AfterLoad copies it to the restore
    // value and does not change it.
    EXPECT_EQ(SavedRecord(*point), Framed("Ao", def.Body()));
}

TEST_F(CoreAoTest, RestoreRequestAfterTheLoad) {
    struct Case {
        int64_t restore;
        double saved;
        int32_t request;
        float restore_value;
    } cases[] = {{4, 12.5, 0, 0.0f}, {0, 12.5, 1, 12.5f}, {0, 100000.0, -1, 0.0f}};
    int32_t id = 50;
    for (const Case& c : cases) {
        // A new id for each case, since the points loaded before it are still registered.
        AnalogOutDef def = Def(++id);
        def.restore = c.restore;
        def.saved = c.saved;
        CPntCoreAoLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetRestoreRequest(), c.request) << c.restore << " " << c.saved;
        EXPECT_FLOAT_EQ(point->GetRestoreValue(), c.restore_value);
    }
}

TEST_F(CoreAoTest, OutputWithoutARawCount) {
    AnalogOutDef def = Def(61);
    def.restore = 0;
    CPntCoreAoLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    // GetEngValue gives 0.0 here, but SetCurrentValue drops it for lack of a raw count, so the
    // current value stays NaN.
    point->PowerUp(0);
    EXPECT_FLOAT_EQ(point->GetEngValue(), 0.0f);
    EXPECT_TRUE(std::isnan(point->GetCurrentValue()));
    // Overwrites the saved value from the record with the mark, even though no output took place.
    point->StoreRestoreState();
    EXPECT_FLOAT_EQ(point->GetSavedValue(), 1e5f);
    // The saver writes it, and the next load finds nothing to restore.
    const std::string saved = SavedRecord(*point);
    AnalogOutDef next = def;
    next.saved = 100000.0;
    EXPECT_EQ(saved, Framed("Ao", next.Body()));
    // The same id is loaded again below, so the first point's registration has to go; its record
    // text was taken before this.
    manager_->Clear();
    CPntCoreAoLocal* again = Filed(next);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRestoreRequest(), -1);
}

TEST_F(CoreAoTest, ReportedRawCountGivesTheValue) {
    CPntCoreAoLocal* point = Filed(Def(62));
    ASSERT_NE(point, nullptr);
    // Starts at a value that no call below returns, so a missing write would be noticed.
    float value = -1.0f;
    point->OnRawValue(2048);
    EXPECT_EQ(point->GetRawValue(), 2048);
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 50.0f);
    // The return value only tells whether the value is valid; the value is written in either case.
    EXPECT_EQ(point->GetValue(1024, value), 0);  // no communication yet
    EXPECT_FLOAT_EQ(value, 50.0f);
    point->OnCommValue(CommState::kNormal);
    EXPECT_EQ(point->GetValue(1024, value), 1);
    point->OnErrorValue(5);
    EXPECT_EQ(point->GetErrorCode(), 5);
    // The error code alone makes the value invalid, although the communication is still normal.
    EXPECT_EQ(point->GetValue(1024, value), 0);
    EXPECT_EQ(point->GetValue(7, value), 0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Saves the rounded engineering value, 50.0, not the raw count or the unrounded 50.01.
    point->StoreRestoreState();
    EXPECT_FLOAT_EQ(point->GetSavedValue(), 50.0f);
}

TEST_F(CoreAoTest, StartAndDriveOutput) {
    AnalogOutDef def = Def(63);
    def.restore = 0;
    def.saved = 75.0;
    CPntCoreAoLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    point->DriveOutput(75.0f);  // no communication: not operable
    EXPECT_TRUE(Posted(TaskChannel::kAnalogIo).empty());
    // Without communication the start only waits; the communication return below completes it
    // through StartOutput.
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    point->OnCommValue(CommState::kNormal);
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    EXPECT_EQ(point->GetRestoreRequest(), 0);  // the start is done with it
    point->DriveOutput(75.0f);
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kAnalogIo);
    ASSERT_EQ(posted.size(), 1u);
    // Three 32-bit values at offsets 0, 4 and 8. The last is the raw count: 75 of 100 over 4095 is
    // 3071.25, so 3071.
    ASSERT_EQ(posted[0].Size(), 12);
    EXPECT_EQ(posted[0].Int(0), 4);
    EXPECT_EQ(posted[0].Int(4), 63);  // the channel: the port-no
    EXPECT_EQ(posted[0].Int(8), 3071);
}

TEST_F(CoreAoTest, RestoreValueOnlyWithRestoreSettingOne) {
    // Both settings are nonzero, so the load leaves the request at 0 and the restore value at 0.0;
    // what differs afterwards comes from SetRestoreValue alone.
    for (int64_t setting : {1, 4}) {
        AnalogOutDef def = Def(static_cast<int32_t>(70 + setting));
        def.restore = setting;
        CPntCoreAoLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        point->SetRestoreValue(33.0f);
        EXPECT_EQ(point->GetRestoreRequest(), setting == 1 ? 1 : 0);
        EXPECT_FLOAT_EQ(point->GetRestoreValue(), setting == 1 ? 33.0f : 0.0f);
    }
}

TEST_F(CoreAoTest, NoMessageForAChannelAbove100) {
    AnalogOutDef def = Def(80);
    // Replaces the port-no that Def took from the id. DriveOutput does not compare the channel
    // itself, so the refusal has to come from the calls it makes.
    def.pcom.port_no = 101;
    def.restore = 0;
    CPntCoreAoLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    point->OnCommValue(CommState::kNormal);
    point->DriveOutput(50.0f);
    EXPECT_TRUE(Posted(TaskChannel::kAnalogIo).empty());
}

TEST_F(CoreAoTest, RemoteRegistersItsChannelAndDrivesTheOutput) {
    AnalogOutDef def = Def(64);
    def.tag = "Ao-R";
    Loaded<CPntCoreAoRemote> loaded = Load<CPntCoreAoRemote>(def.Body());
    ASSERT_TRUE(loaded.ok) << loaded.out;
    CPntCoreAoRemote* point = loaded.point;
    // Running straight after the load, with no StartRun, unlike the Local form.
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    EXPECT_EQ(SavedRecord(*point), Framed("Ao-R", def.Body()));
    point->OnCommValue(CommState::kNormal);
    point->OnRawValue(512);
    EXPECT_EQ(point->GetRawValue(), 512);
    EXPECT_TRUE(std::isnan(point->GetCurrentValue()));  // the Remote only stores
    point->DriveOutput(12.5f);
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kAnalogIo);
    // The load has already posted the channel's registration, so that message comes first and the
    // output second. Id and port-no are both 64, so the two equal fields do not show which is
    // which.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].Int(0), 2);
    EXPECT_EQ(posted[0].Int(4), 64);
    EXPECT_EQ(posted[0].Int(8), 64);
    EXPECT_EQ(posted[1].Int(0), 4);
    EXPECT_EQ(posted[1].Int(8), 512);
}

}  // namespace
