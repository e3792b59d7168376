/*
 * Checks the stored form of an action against records built by ActionRecord. LoadFrom and SavedBy
 * run the action's Load and Save on a file, and position_ tells how far a load got. The tests
 * cover the defaults, a round trip with every field set, the rounding of temperatures, the values
 * accepted by the setting bytes and the records that must fail.
 */
#include "managers/programs/kro_action.h"

#include <gtest/gtest.h>

#include "managers/programs/program_test_support.h"

namespace {

using ActionTest = ProgramFileTest;

// A record with a distinct value in every place, so that a field read or
// written out of order shows.
ActionRecord Distinct() {
    ActionRecord r;
    r.type = 2;
    // Four different bytes, so a wrong byte order shows.
    r.id = 0x01020304;
    // Bytes 1..17 each hold a value their place accepts, or Load would refuse the record; byte 18
    // may be anything.
    const uint8_t bytes[18] = {32, 1, 4, 2, 1, 16, 8, 2, 1, 2, 1, 0, 1, 2, 4, 1, 10, 0xEE};
    std::copy(std::begin(bytes), std::end(bytes), r.bytes);
    // Whole or half degrees, which survive rounding to a tenth, so the saved record can be
    // compared exactly.
    const float t[6] = {18.5f, -4.0f, 99.5f, -12.5f, 127.0f, -0.5f};
    std::copy(std::begin(t), std::end(t), r.t);
    r.float1 = 1.25f;
    r.float2 = -7.75f;
    r.mode = 1;
    return r;
}

TEST_F(ActionTest, ANewActionHoldsTheDefaultsAndStoresThem) {
    CKroAction action;
    EXPECT_EQ(action.GetTarget(), (CMiraCtrlAreaPntID{0, -1}));
    for (int32_t n = 1; n <= 18; ++n) {
        EXPECT_EQ(action.GetByte(n), n == 17 ? 3 : 0) << n;
    }
    EXPECT_EQ(action.GetMode(), 3);
    EXPECT_EQ(action.GetFloat1(), -1.0f);
    EXPECT_EQ(action.GetFloat2(), 0.0f);
    const float temps[6] = {25, 25, 70, -30, 70, -30};
    for (int32_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(action.GetTemp(n).GetFloat(), temps[n - 1]) << n;
    }
    EXPECT_TRUE(action.IsValid());
    const std::string saved = SavedBy([&](CUtlFFSFileExt& f) { return action.Save(f); });
    EXPECT_EQ(saved.size(), 62u);
    // Ties the defaults of ActionRecord to those of Reset. Later tests change single fields of
    // such a record and rely on the rest being accepted.
    EXPECT_EQ(saved, ActionRecord{}.Bytes().bytes());
}

TEST_F(ActionTest, EveryFieldLoadsInPlaceAndSavesBack) {
    const ActionRecord record = Distinct();
    CKroAction action;
    ASSERT_TRUE(LoadFrom(record.Bytes(), [&](CUtlFFSFileExt& f) { return action.Load(f); }));
    // Load must use up the whole record and stop at its end.
    EXPECT_EQ(position_, 62);
    EXPECT_EQ(action.GetTarget(), (CMiraCtrlAreaPntID{2, 0x01020304}));
    for (int32_t n = 1; n <= 18; ++n) {
        EXPECT_EQ(action.GetByte(n), record.bytes[n - 1]) << n;
    }
    for (int32_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(action.GetTemp(n).GetFloat(), record.t[n - 1]) << n;
    }
    EXPECT_EQ(action.GetFloat1(), 1.25f);
    EXPECT_EQ(action.GetFloat2(), -7.75f);
    EXPECT_EQ(action.GetMode(), 1);
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return action.Save(f); }), record.Bytes().bytes());

    // A copy carries every member.
    CKroAction copy;
    copy = action;
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return copy.Save(f); }), record.Bytes().bytes());
    // Reset starts here from other values than the defaults, so a member it missed would show in
    // the saved bytes.
    copy.Reset();
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return copy.Save(f); }),
              ActionRecord{}.Bytes().bytes());
}

TEST_F(ActionTest, TemperaturesAreHeldToATenthAndFloatsAsTheirBytes) {
    ActionRecord record;
    record.t[0] = 23.46f;                              // rounds to 23.5
    record.t[1] = -0.02f;                              // the stored zero
    record.t[2] = 500.0f;                              // beyond the range: held at its end
    record.float1 = std::bit_cast<float>(0x7FC00001);  // a NaN keeps its bytes
    CKroAction action;
    ASSERT_TRUE(LoadFrom(record.Bytes(), [&](CUtlFFSFileExt& f) { return action.Load(f); }));
    EXPECT_EQ(action.GetTemp(1).GetFloat(), 23.5f);
    EXPECT_EQ(action.GetTemp(2), (TempValue_t{0x80, 0}));
    EXPECT_EQ(action.GetTemp(3), (TempValue_t{0x7F, 9}));

    ActionRecord expected = record;
    expected.t[0] = 23.5f;
    expected.t[1] = -0.0f;
    expected.t[2] = 127.9f;
    const std::string saved = SavedBy([&](CUtlFFSFileExt& f) { return action.Save(f); });
    // The first 26 bytes are the target (8), bytes 1..10, and T1 and T2 at 4 each; float 1 starts
    // at 26.
    EXPECT_EQ(saved.substr(0, 26), expected.Bytes().bytes().substr(0, 26));
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end. These are the bytes of 0x7FC00001, lowest first; comparing as floats would not do,
    // since a NaN equals nothing.
    EXPECT_EQ(saved.substr(26, 4), std::string("\x01\x00\xC0\x7F", 4));
}

TEST_F(ActionTest, EachSettingByteAcceptsOnlyItsValues) {
    // For bytes 1..17: the highest value the place accepts, and one it
    // refuses.
    const struct {
        int32_t n;
        uint8_t accepted;
        uint8_t refused;
    } cases[] = {
        {1, 32, 3},     {2, 1, 2},  {3, 4, 3},   {4, 2, 3},   {5, 2, 3},    {6, 32, 5}, {7, 8, 16},
        {8, 32, 33},    {9, 2, 3},  {10, 2, 3},  {11, 1, 2},  {12, 1, 2},   {13, 1, 2}, {14, 4, 8},
        {15, 32, 0x80}, {16, 2, 3}, {17, 10, 0}, {17, 1, 11}, {1, 4, 0xFF},
    };
    for (const auto& c : cases) {
        // Only the byte under test differs from the defaults, so it alone decides the result. 0x80
        // and 0xFF lie above 63 and must be refused before the mask is shifted.
        for (const bool good : {true, false}) {
            ActionRecord record;
            record.bytes[c.n - 1] = good ? c.accepted : c.refused;
            CKroAction action;
            EXPECT_EQ(LoadFrom(record.Bytes(), [&](CUtlFFSFileExt& f) { return action.Load(f); }),
                      good)
                << "byte " << c.n << " = " << int{record.bytes[c.n - 1]};
        }
    }
    ActionRecord any;
    any.bytes[17] = 0xFF;
    CKroAction action;
    EXPECT_TRUE(LoadFrom(any.Bytes(), [&](CUtlFFSFileExt& f) { return action.Load(f); }));
}

TEST_F(ActionTest, BadTargetModeOrShortRecordFails) {
    const auto with = [](auto change) {
        ActionRecord r;
        change(r);
        return r.Bytes().bytes();
    };
    // A refused value stops the load right after itself: the target type is the first 4 bytes, and
    // the mode ends at 8 + 10 + 8 + 4 + 4 = 34.
    const struct {
        const char* what;
        std::string bytes;
        int32_t position;  // where the load stopped
    } cases[] = {
        {"target type 3", with([](ActionRecord& r) { r.type = 3; }), 4},
        {"target type -1", with([](ActionRecord& r) { r.type = -1; }), 4},
        {"mode 4", with([](ActionRecord& r) { r.mode = 4; }), 34},
        {"mode -1", with([](ActionRecord& r) { r.mode = -1; }), 34},
        {"one byte short", ActionRecord{}.Bytes().bytes().substr(0, 61), 61},
        {"nothing", "", 0},
    };
    for (const auto& c : cases) {
        CKroAction action;
        EXPECT_FALSE(LoadFrom(c.bytes, [&](CUtlFFSFileExt& f) { return action.Load(f); }))
            << c.what;
        EXPECT_EQ(position_, c.position) << c.what;
    }
}

}  // namespace
