/*
 * Exercises the mail program's load, save, enable and reset, and the row clearing of the leak
 * check state table. The mail records are built byte by byte in Stored, loaded from a scratch file
 * through LoadFrom, and compared with the bytes that SavedBy reads back. The load test is one long
 * sequence on a single program, so each step starts from what the earlier loads, failed ones
 * included, have left behind.
 */
#include "managers/programs/mail/mail_program.h"

#include <gtest/gtest.h>

#include <string>

#include "managers/programs/mail/leak_check_state_db.h"
#include "managers/programs/program_test_support.h"

namespace {

using MailTest = ProgramFileTest;

// The count is passed apart from the identifiers so that a record can claim more than it holds, as
// in a count of 2 followed by one identifier. The fixed part is 256 bytes of name, 1 flag byte and
// 128 bytes of text.
LeWriter Stored(const std::string& text, int32_t count, std::initializer_list<int32_t> ids) {
    LeWriter w;
    w.Wide(u"Alarm mail", 128).U8(1).Fixed(text, 128).I32(count);
    for (int32_t id : ids) {
        w.I32(id);
    }
    return w;
}

TEST_F(MailTest, LoadFillsBothCopiesAndSaveWritesTheSavedOnes) {
    const std::string stored = Stored("to: ops", 3, {5, -1, 9}).bytes();
    CMailProgram program;
    ASSERT_TRUE(LoadFrom(stored, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    EXPECT_EQ(std::u16string(program.GetName().GetString()), u"Alarm mail");
    EXPECT_STREQ(program.m_Text.GetString(), "to: ops");
    EXPECT_STREQ(program.m_SavedText.GetString(), "to: ops");
    ASSERT_EQ(program.m_Ids.GetSize(), 3);
    EXPECT_EQ(program.m_SavedIds.GetAt(2), 9);
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return program.Save(f); }), stored);

    // A count of 0 or less keeps the lists; a list cut short fails.
    for (const int32_t none : {0, -3}) {
        ASSERT_TRUE(LoadFrom(Stored("x", none, {}), [&](CUtlFFSFileExt& f) {
            return program.Load(f);
        })) << none;
        EXPECT_STREQ(program.m_SavedText.GetString(), "x");
        EXPECT_EQ(program.m_SavedIds.GetSize(), 3);
    }
    // The file has 4 bytes left where two identifiers need 8, so the load fails before the list is
    // replaced.
    EXPECT_FALSE(LoadFrom(Stored("y", 2, {1}), [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    EXPECT_EQ(program.m_Ids.GetSize(), 3);
    // The largest int32 count must be refused by its size in bytes, which only fits a 64-bit
    // product. The text comes before the list, so "z" is already taken when this load fails.
    EXPECT_FALSE(
        LoadFrom(Stored("z", 0x7FFFFFFF, {1}), [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    // 257 bytes end right after the enable flag, so the read of the text itself fails.
    EXPECT_FALSE(LoadFrom(Stored("z", 0, {}).bytes().substr(0, 257),
                          [&](CUtlFFSFileExt& f) { return program.Load(f); }));

    // The working copies are not what the save writes.
    program.m_Text.SetText("changed");
    program.m_Ids.Add(77);
    const std::string saved = SavedBy([&](CUtlFFSFileExt& f) { return program.Save(f); });
    // The text is "z" from the load that failed at its list, and the identifiers are still those
    // of the first load; neither "changed" nor 77 reaches the file.
    EXPECT_EQ(saved, Stored("z", 3, {5, -1, 9}).bytes());
}

TEST_F(MailTest, EnablingTakesTheTimeAndResetRestoresTheDefaults) {
    CMailProgram program;
    EXPECT_EQ(program.m_nValue1, 0);
    EXPECT_EQ(program.m_nValue2, -1);
    program.m_EnableTime = CUtlTime(1000);
    EXPECT_TRUE(program.SetEnable(0));  // unchanged
    EXPECT_EQ(program.m_EnableTime.GetSeconds(), 1000);
    EXPECT_TRUE(program.SetEnable(1));
    // The change from 0 to 1 replaces the planted 1000 with a later time, which is why such a
    // small value serves as the marker.
    EXPECT_GT(program.m_EnableTime.GetSeconds(), 1000);
    program.m_EnableTime = CUtlTime(1000);
    EXPECT_TRUE(program.SetEnable(0));  // disabling keeps the time
    EXPECT_EQ(program.GetEnable(), 0);
    EXPECT_EQ(program.m_EnableTime.GetSeconds(), 1000);

    program.m_nValue1 = 4;
    program.m_SavedIds.Add(1);
    program.Reset();
    EXPECT_EQ(program.m_nValue1, 0);
    EXPECT_EQ(program.m_SavedIds.GetSize(), 0);
    EXPECT_GT(program.m_EnableTime.GetSeconds(), 1000);
}

TEST(LeakCheckStateTest, ClearingARowZeroesItAndTheFlag) {
    CLeakCheckOuterProgramStateDB table;
    EXPECT_EQ(table.m_Rows[7][127].value2, 0);
    table.m_Rows[3][5] = {1, 2};
    table.m_Rows[4][0] = {3, 4};
    table.m_nFlag = 1;
    table.ClearRow(3);
    EXPECT_EQ(table.m_Rows[3][5].value1, 0);
    EXPECT_EQ(table.m_Rows[4][0].value2, 4);
    EXPECT_EQ(table.m_nFlag, 0);
    table.m_nFlag = 1;
    // Row 7 is in use above, so 8 is tried as the first index past the end. An index out of range
    // must leave the flag alone too, hence it is set to 1 again first.
    table.ClearRow(8);
    table.ClearRow(-1);
    EXPECT_EQ(table.m_nFlag, 1);
}

}  // namespace
