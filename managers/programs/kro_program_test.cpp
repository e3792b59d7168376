/*
 * Checks the stored form of the program base, the constant temperatures, the single program
 * instances and an action built before main. The base test uses a name length of 4, so its record
 * is small enough to compare in full: 4 x 2 name bytes and one flag byte, 9 in all.
 */
#include "managers/programs/kro_program.h"

#include <gtest/gtest.h>

#include <string>

#include "managers/programs/kro_action.h"
#include "managers/programs/kro_const_temp.h"
#include "managers/programs/program_instances.h"
#include "managers/programs/program_test_support.h"

namespace {

using ProgramBaseTest = ProgramFileTest;

TEST_F(ProgramBaseTest, NameIsStoredPaddedToItsLengthThenTheFlag) {
    CKroProgram program(4);
    // Five characters against a length of 4: refused, and the name stays empty.
    EXPECT_FALSE(program.SetName(u"Hall5"));
    EXPECT_EQ(program.GetName().GetLength(), 0);
    EXPECT_TRUE(program.SetName(u"Ha"));
    // Only the low byte of 0x101 is kept, which is 1.
    EXPECT_TRUE(program.SetEnable(0x101));
    EXPECT_EQ(program.GetEnable(), 1);
    const std::string expected = LeWriter().Wide(u"Ha", 4).U8(1).bytes();
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return program.Save(f); }), expected);

    CKroProgram back(4);
    ASSERT_TRUE(LoadFrom(expected, [&](CUtlFFSFileExt& f) { return back.Load(f); }));
    EXPECT_EQ(std::u16string(back.GetName().GetString()), u"Ha");
    EXPECT_EQ(back.GetEnable(), 1);

    // A name of the full length, without a terminator in the file.
    ASSERT_TRUE(LoadFrom(LeWriter().Wide(u"Four", 4).U8(0),
                         [&](CUtlFFSFileExt& f) { return back.Load(f); }));
    EXPECT_EQ(std::u16string(back.GetName().GetString()), u"Four");
    // All 8 name bytes are there but the flag is missing, so the load fails.
    EXPECT_FALSE(
        LoadFrom(LeWriter().Wide(u"Four", 4), [&](CUtlFFSFileExt& f) { return back.Load(f); }));
    // Three characters are 6 bytes, so the file ends inside the name.
    EXPECT_FALSE(
        LoadFrom(LeWriter().Wide(u"Fo", 3), [&](CUtlFFSFileExt& f) { return back.Load(f); }));

    CKroProgram copy(4);
    copy.CopyFrom(program);
    EXPECT_EQ(std::u16string(copy.GetName().GetString()), u"Ha");
    EXPECT_EQ(copy.GetEnable(), 1);
    copy.Reset();
    EXPECT_EQ(copy.GetName().GetLength(), 0);
    EXPECT_EQ(copy.GetEnable(), 0);
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return copy.Save(f); }), std::string(9, '\0'));
}

TEST(KroConstTempTest, ConstantsAreWholeDegrees) {
    const struct {
        KroConstTemp which;
        float degrees;
    } cases[] = {
        {KroConstTemp::k25, 25},       {KroConstTemp::k70, 70},
        {KroConstTemp::kMinus30, -30}, {KroConstTemp::kLowMinus30, -30},
        {KroConstTemp::kHigh70, 70},   {KroConstTemp::k16, 16},
        {KroConstTemp::k32, 32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetKroConstTemp(c.which).GetFloat(), c.degrees);
        EXPECT_EQ(GetKroConstTemp(c.which).tenths, 0);
    }
}

TEST(ProgramInstancesTest, EachKindHasOneInstanceMadeReset) {
    // Comparing addresses shows that both calls return the same object, not equal copies.
    EXPECT_EQ(&GetKroSchProgram(), &GetKroSchProgram());
    EXPECT_EQ(std::u16string(GetKroSchProgram().m_Exception.m_Names[4].GetString()), u"Ex5");
    EXPECT_EQ(GetKroilkProgram().m_Outputs.GetSize(), 2);
    EXPECT_EQ(GetKroEmgStopCustomProgram().GetStopNo(), -1);
    EXPECT_EQ(GetMailProgram().m_nValue2, -1);
    EXPECT_EQ(&GetLeakCheckOuterProgramStateDB(), &GetLeakCheckOuterProgramStateDB());
}

// Made while the program starts, before main and in no known order with the
// constants' own file: it still holds the constant temperatures.
const CKroAction kMadeAtStart;

TEST(KroConstTempTest, AnActionMadeBeforeMainHoldsTheConstants) {
    // The constructor of kMadeAtStart runs Reset, which calls GetKroConstTemp before main. That
    // works because the table is a static inside the function, built on the first call; a table at
    // namespace scope might not be built yet.
    const float expected[6] = {25, 25, 70, -30, 70, -30};
    for (int32_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(kMadeAtStart.GetTemp(n).GetFloat(), expected[n - 1]) << n;
    }
}

}  // namespace
