/*
 * Tests storing, loading and state clearing of the interlock program. Small builders put together
 * the stored bytes of inputs, outputs and the base part, and each test feeds such bytes to Load.
 * Results are checked through the program's public fields, through the bytes it saves again, and
 * through the file position at which a load stopped. Expected sizes come from the stored layout,
 * so a change of that layout has to be made in the builders too.
 */
#include "managers/programs/interlock/kro_ilk_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/programs/program_test_support.h"

namespace {

using InterlockTest = ProgramFileTest;

// The name takes 32 characters of 2 bytes and the enable flag 1 byte, 65 in all.
constexpr int32_t kBaseBytes = 32 * 2 + 1;

// One stored input: two int32 and 20 condition bytes of the same value, 28 bytes together.
LeWriter Input(int32_t a, int32_t b, char fill) {
    return LeWriter().I32(a).I32(b).Raw(std::string(20, fill));
}

LeWriter Output(int32_t a, int32_t b, const std::vector<ActionRecord>& actions) {
    LeWriter w;
    w.I32(a).I32(b).I32(static_cast<int32_t>(actions.size()));
    for (const ActionRecord& action : actions) {
        w.Append(action.Bytes());
    }
    return w;
}

// An action that loads with the target {1, id}; the test of the stored form compares against
// exactly that.
ActionRecord AreaAction(int32_t id) {
    ActionRecord a;
    a.type = 1;
    a.id = id;
    a.bytes[1] = 1;
    return a;
}

LeWriter Base() {
    return LeWriter().Wide(u"Door", 32).U8(1);
}

// The full sample is 305 bytes: base 65, input count 4, three inputs 84, output count 4, an output
// with two actions 12 + 2 * 62 = 136, and an empty output 12.
LeWriter Program() {
    return Base()
        .I32(3)
        .Append(Input(1, -2, 'a'))
        .Append(Input(3, 4, 'b'))
        .Append(Input(5, 6, '\xFF'))
        .I32(2)
        .Append(Output(7, 8, {AreaAction(101), AreaAction(102)}))
        .Append(Output(9, 10, {}));
}

// Every input shows a cleared state and both bit sets are zero.
void ExpectClearedStates(const CKroilkProgram& program) {
    for (int32_t i = 0; i < program.m_Inputs.GetSize(); ++i) {
        EXPECT_EQ(program.m_Inputs[i].m_nState, 255) << i;
        EXPECT_EQ(program.m_Inputs[i].m_nStateValue1, 4) << i;
        EXPECT_EQ(program.m_Inputs[i].m_nStateValue2, 0) << i;
    }
    for (const CKroilkBits* bits : {&program.m_Bits1, &program.m_Bits2}) {
        EXPECT_EQ(bits->bits, (std::array<uint8_t, 8>{}));
        // The count must equal the number of inputs even though the bits are zero, as clearing
        // leaves it alone.
        EXPECT_EQ(bits->count, program.m_Inputs.GetSize());
    }
}

TEST_F(InterlockTest, AStoredProgramLoadsAndSavesTheSameBytes) {
    const std::string stored = Program().bytes();
    CKroilkProgram program;
    ASSERT_TRUE(LoadFrom(stored, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    // The load must consume the file to its last byte, neither stopping early nor asking for more.
    EXPECT_EQ(position_, static_cast<int32_t>(stored.size()));
    ASSERT_EQ(program.m_Inputs.GetSize(), 3);
    EXPECT_EQ(program.m_Inputs[1].m_nValue1, 3);
    // The third input is filled with 0xFF, so its last condition byte shows that the whole block
    // was read as unsigned bytes.
    EXPECT_EQ(program.m_Inputs[2].m_Condition[19], 0xFF);
    ASSERT_EQ(program.m_Outputs.GetSize(), 2);
    ASSERT_EQ(program.m_Outputs[0].m_Actions.GetSize(), 2);
    EXPECT_EQ(program.m_Outputs[0].m_Actions[1].GetTarget(), (CMiraCtrlAreaPntID{1, 102}));
    EXPECT_EQ(program.m_Outputs[1].m_nValue2, 10);
    ExpectClearedStates(program);

    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return program.SaveProgram(f); }), stored);
    // The base save is the name and the flag only.
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return program.Save(f); }), Base().bytes());

    // After a reset the saved form still has an output count of 2, with two outputs of zero values
    // and no actions.
    program.Reset();
    const std::string empty = LeWriter()
                                  .Wide(u"", 32)
                                  .U8(0)
                                  .I32(0)
                                  .I32(2)
                                  .Append(Output(0, 0, {}))
                                  .Append(Output(0, 0, {}))
                                  .bytes();
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return program.SaveProgram(f); }), empty);
}

TEST_F(InterlockTest, OutputsNotInTheFileKeepWhatTheyHeld) {
    CKroilkProgram program;
    ASSERT_TRUE(LoadFrom(Program(), [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    // The second file has no inputs and one output. The inputs are replaced by none, but the
    // second output keeps the 9 from the first load.
    ASSERT_TRUE(LoadFrom(Base().I32(0).I32(1).Append(Output(70, 80, {AreaAction(5)})),
                         [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    EXPECT_EQ(program.m_Inputs.GetSize(), 0);
    EXPECT_EQ(program.m_Outputs[0].m_nValue1, 70);
    ASSERT_EQ(program.m_Outputs[0].m_Actions.GetSize(), 1);
    EXPECT_EQ(program.m_Outputs[1].m_nValue1, 9);

    // Neither 0 nor -5 outputs is an error; the load succeeds and the 70 read before remains.
    for (const int32_t none : {0, -5}) {
        ASSERT_TRUE(
            LoadFrom(Base().I32(0).I32(none), [&](CUtlFFSFileExt& f) { return program.Load(f); }));
        EXPECT_EQ(program.m_Outputs[0].m_nValue1, 70) << none;
    }
}

TEST_F(InterlockTest, BadCountsAndRecordsFail) {
    ActionRecord refused;
    refused.bytes[0] = 3;
    // Where a position is given, the load must stop right after the bad count, before any record
    // is read: 65 + 4 = 69 for the inputs and 65 + 8 = 73 for the outputs. Two announced inputs
    // need 56 bytes, so with 28 left the count itself is refused.
    const struct {
        const char* what;
        LeWriter bytes;
        int32_t position;  // where the load stopped, -1: anywhere
    } cases[] = {
        {"51 inputs", Base().I32(51), kBaseBytes + 4},
        {"a negative input count", Base().I32(-1), kBaseBytes + 4},
        {"more inputs than the file holds", Base().I32(2).Append(Input(0, 0, 0)), kBaseBytes + 4},
        {"3 outputs", Base().I32(0).I32(3), kBaseBytes + 8},
        {"a short input", Base().I32(1).I32(0).I32(0), -1},
        {"a refused action", Base().I32(0).I32(1).Append(Output(0, 0, {refused})), -1},
        {"a negative action count", Base().I32(0).I32(1).I32(0).I32(0).I32(-1), -1},
        {"more actions than the file holds",
         Base().I32(0).I32(1).I32(0).I32(0).I32(0x2000000).Append(AreaAction(1).Bytes()), -1},
        {"no base part", LeWriter().Wide(u"Door", 20), -1},
    };
    for (const auto& c : cases) {
        // A new program for each case keeps what an earlier failed load changed out of the next
        // one.
        CKroilkProgram program;
        EXPECT_FALSE(LoadFrom(c.bytes, [&](CUtlFFSFileExt& f) { return program.Load(f); }))
            << c.what;
        if (c.position >= 0) {
            EXPECT_EQ(position_, c.position) << c.what;
        }
    }
}

TEST_F(InterlockTest, EnablingClearsTheStates) {
    CKroilkProgram program;
    ASSERT_TRUE(LoadFrom(Program(), [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    // States and bits are set by hand at both ends of their ranges, so that a partial clearing
    // would show.
    program.m_Inputs[0].m_nState = 1;
    program.m_Inputs[2].m_nStateValue1 = 9;
    program.m_Bits1.bits[0] = 0x5;
    program.m_Bits2.bits[7] = 0x80;
    // The loaded flag is 1 and is set to 0 here: the states are cleared on disabling as well as on
    // enabling.
    EXPECT_TRUE(program.SetEnable(0));
    EXPECT_EQ(program.GetEnable(), 0);
    ExpectClearedStates(program);
}

}  // namespace
