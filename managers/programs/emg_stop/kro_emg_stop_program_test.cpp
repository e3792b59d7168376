/*
 * Tests the custom emergency-stop program against five points that are registered once and shared
 * by all tests. Configure gives a program its stop number and settings, which marks the targets,
 * and the tests then enable it and look at the input mask, the active flag and the calls recorded
 * by each point. Storage tests build the byte form by hand and compare it with what Save writes.
 * The CSV tests install a row writer that collects rows in a global list and can refuse a chosen
 * one.
 */
#include "managers/programs/emg_stop/kro_emg_stop_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/messages/string_manager.h"
#include "managers/programs/program_csv_row.h"
#include "managers/programs/program_test_support.h"
#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"

namespace {

// The small point model of these tests, filed once in the manager
// singleton (which keeps its points for the process).  Each test works on
// its own stop number, so the stops' bits on shared points never meet.
struct Model {
    TestPoint* dio1;    // 8101, eligible for every stop
    TestPoint* dio2;    // 8102, eligible
    TestPoint* indoor;  // 8103, an indoor unit, eligible
    TestPoint* di;      // 8104, a digital input, never a target
    TestPoint* wago;    // 8105, eligible for stops other than 0
};

// Allocates a point that is off and in normal communication and registers it under its id. It is
// never deleted here, because the manager goes on holding it after the test ends.
TestPoint* File(int32_t type, int32_t id, int32_t inner, const char16_t* name) {
    auto* point = new TestPoint(type, id);
    point->Inner(inner).At(0, 99, id, 0);
    point->SetCommState(CommState::kNormal);
    point->m_nOnOff = 0;
    const std::u16string text(name);
    std::copy(text.begin(), text.end(), point->PCom().mgmtpt_name);
    EXPECT_EQ(CPntManager::create()->RegisterPoint(point), 1);
    return point;
}

// The static local is built on the first call only, so each id is registered once however many
// tests run.
Model& Points() {
    static Model model{
        File(kTypeXrDio, 8101, -1, u"Fan 1"),           File(kTypeXrDio, 8102, -1, u"Fan 2"),
        File(kTypeXrUnit, 8103, kInnerIndoor, u"Hall"), File(kTypeCoreDi, 8104, -1, u"Smoke"),
        File(kTypeWagoDio, 8105, -1, u"Pump"),
    };
    return model;
}

CLongArray Ids(const std::vector<int32_t>& ids) {
    CLongArray list;
    for (int32_t id : ids) {
        list.Add(id);
    }
    return list;
}

// A custom program of the stop with these inputs and outputs, not enabled.
void Configure(CKroEmgStopCustomProgram& program, int32_t stop_no,
               const std::vector<int32_t>& inputs, const std::vector<int32_t>& outputs,
               uint8_t list_mode) {
    // The stop number goes first because SetSettings marks the targets under it; set later, the
    // marks would belong to stop -1. A failed ASSERT_TRUE leaves only this helper, and the calling
    // test goes on.
    program.SetStopNo(stop_no);
    EmgStopSetting_t setting;
    setting.inputs = Ids(inputs);
    setting.outputs = Ids(outputs);
    setting.list_mode = list_mode;
    ASSERT_TRUE(program.SetSettings(setting));
}

// Puts the shared points back to off with no recorded calls before each test. Target marks are not
// cleared, which is why the tests keep to separate stop numbers.
class EmgStopTest : public ProgramFileTest {
protected:
    void SetUp() override {
        ProgramFileTest::SetUp();
        Points();
        for (TestPoint* p :
             {Points().dio1, Points().dio2, Points().indoor, Points().di, Points().wago}) {
            p->m_nOnOff = 0;
            p->m_EmgStopCalls.clear();
        }
    }
    Model& m = Points();
};

// With both inputs off the mask stays 0, so the program is enabled without becoming active, and
// can therefore be disabled again at the end.
TEST_F(EmgStopTest, EnablingWithEveryInputOffTouchesNoPoint) {
    CKroEmgStopCustomProgram program;
    Configure(program, 3, {8104, 8101}, {8102}, 1);
    EXPECT_TRUE(program.SetEnable(1));
    EXPECT_EQ(program.GetEnable(), 1);
    EXPECT_EQ(program.GetInputMask(), 0u);
    EXPECT_EQ(program.IsActive(), 0);
    EXPECT_TRUE(program.SetEnable(0x101));  // the same low byte: nothing changes
    EXPECT_TRUE(m.dio2->m_EmgStopCalls.empty());
    EXPECT_FALSE(program.SetSettings(EmgStopSetting_t{}));  // refused while enabled
    // The refused settings had empty lists, so two inputs still present show that nothing was
    // taken over.
    EXPECT_EQ(program.GetInputs().GetSize(), 2);
    EXPECT_TRUE(program.SetEnable(0));
    EXPECT_EQ(program.GetEnable(), 0);
}

TEST_F(EmgStopTest, AnInputOnMakesTheStopActiveOnItsTargetsAndItCannotBeDisabled) {
    CKroEmgStopCustomProgram program;
    Configure(program, 4, {8104, 8101}, {8102, 8103}, 1);
    // Configure alone has already marked the targets; enabling is not needed for that. Point 8101
    // is an input here and not a listed output, so it is no target.
    EXPECT_FALSE(m.dio1->IsEmgStopTarget(4));
    EXPECT_TRUE(m.dio2->IsEmgStopTarget(4));
    EXPECT_TRUE(m.indoor->IsEmgStopTarget(4));

    m.dio1->m_nOnOff = 1;  // the second input
    EXPECT_TRUE(program.SetEnable(1));
    // Point 8101 stands at index 1 of the inputs, so its bit is 1 << 1, while 8104 at index 0 is
    // off.
    EXPECT_EQ(program.GetInputMask(), 0b10u);
    EXPECT_EQ(program.IsActive(), 1);
    // One recorded call with value 1 means the stop was switched on exactly once for this target.
    EXPECT_EQ(m.dio2->m_EmgStopCalls, (std::vector<int32_t>{1}));
    EXPECT_EQ(m.indoor->m_EmgStopCalls, (std::vector<int32_t>{1}));
    EXPECT_TRUE(m.dio1->m_EmgStopCalls.empty());
    EXPECT_TRUE(m.di->m_EmgStopCalls.empty());

    EXPECT_FALSE(program.SetEnable(0));
    EXPECT_EQ(program.GetEnable(), 1);

    CKroEmgStopCustomProgram copy;
    copy.CopyAllFrom(program);
    EXPECT_EQ(copy.GetStopNo(), 4);
    EXPECT_EQ(copy.IsActive(), 1);
    EXPECT_EQ(copy.GetInputMask(), 0b10u);
    // Reset succeeds on an active program, unlike SetEnable(0), and also returns the stop number
    // to -1.
    program.Reset();
    EXPECT_EQ(program.IsActive(), 0);
    EXPECT_EQ(program.GetStopNo(), -1);
    EXPECT_EQ(program.GetInputs().GetSize(), 0);
}

TEST_F(EmgStopTest, UnlistedModeTargetsEveryEligiblePointButTheListed) {
    CKroEmgStopCustomProgram program;
    // No point has the id 9999, so the lookup finds nothing and that entry is passed over. List
    // mode 0 marks the eligible points first and then takes the mark from 8101.
    Configure(program, 5, {}, {8101, 9999}, 0);
    EXPECT_FALSE(m.dio1->IsEmgStopTarget(5));
    EXPECT_TRUE(m.dio2->IsEmgStopTarget(5));
    EXPECT_TRUE(m.indoor->IsEmgStopTarget(5));
    EXPECT_TRUE(m.wago->IsEmgStopTarget(5));
    EXPECT_FALSE(m.di->IsEmgStopTarget(5));

    // The same stop is configured again, which is allowed because the program was never enabled.
    // The marks of 8102 and 8105 must go, since list mode 1 begins by clearing the stop's marks.
    Configure(program, 5, {}, {8101}, 1);
    EXPECT_TRUE(m.dio1->IsEmgStopTarget(5));
    EXPECT_FALSE(m.dio2->IsEmgStopTarget(5));
    EXPECT_FALSE(m.wago->IsEmgStopTarget(5));
}

TEST_F(EmgStopTest, InputThirtyThreeSharesTheFirstBit) {
    // The ids run from 7000 to 7032, with the first replaced by 8101. Id 7032 is at index 32, and
    // 32 modulo 32 is 0, so it uses the same bit as 8101.
    std::vector<int32_t> inputs(33, 7000);
    for (int32_t i = 0; i < 33; ++i) {
        inputs[i] += i;
    }
    inputs[0] = 8101;
    CKroEmgStopCustomProgram program;
    Configure(program, 6, inputs, {}, 1);
    program.SetInputState(7032, true);
    EXPECT_EQ(program.GetInputMask(), 1u);
    program.SetInputState(8101, false);
    EXPECT_EQ(program.GetInputMask(), 0u);
    program.SetInputState(12345, true);  // not an input
    EXPECT_EQ(program.GetInputMask(), 0u);

    m.dio1->m_nOnOff = 1;
    program.EvaluateInputs();  // input 32 (no point) comes last and clears bit 0
    EXPECT_EQ(program.GetInputMask(), 0u);
}

// Builds the stored form by hand, with the name Fire, the enable flag 0 and the release mode 1, so
// that Load and Save are checked against bytes that neither of them produced.
LeWriter Stored(int32_t stop_no, const std::vector<int32_t>& inputs,
                const std::vector<int32_t>& outputs, uint8_t list_mode) {
    LeWriter w;
    w.Wide(u"Fire", 20).U8(0).I32(stop_no).U8(1).I32(static_cast<int32_t>(inputs.size()));
    for (int32_t id : inputs) {
        w.I32(id);
    }
    w.I32(static_cast<int32_t>(outputs.size()));
    for (int32_t id : outputs) {
        w.I32(id);
    }
    return w.U8(list_mode);
}

TEST_F(EmgStopTest, LoadReadsTheListsAppliesTheTargetsAndSavesBack) {
    const std::string stored = Stored(7, {8104, 8105}, {8103}, 1).bytes();
    CKroEmgStopCustomProgram program;
    ASSERT_TRUE(LoadFrom(stored, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    EXPECT_EQ(std::u16string(program.GetName().GetString()), u"Fire");
    EXPECT_EQ(program.GetStopNo(), 7);
    EXPECT_EQ(program.GetReleaseMode(), 1);
    ASSERT_EQ(program.GetInputs().GetSize(), 2);
    EXPECT_EQ(program.GetInputs().GetAt(1), 8105);
    EXPECT_EQ(program.GetListMode(), 1);
    // Load itself applies the targets: with list mode 1 only the listed output 8103 is marked for
    // stop 7.
    EXPECT_TRUE(m.indoor->IsEmgStopTarget(7));
    EXPECT_FALSE(m.dio1->IsEmgStopTarget(7));
    EXPECT_EQ(SavedBy([&](CUtlFFSFileExt& f) { return program.Save(f); }), stored);

    // Counts of 0 or less keep the lists; a list cut short is not taken.
    for (const int32_t none : {0, -4}) {
        LeWriter w;
        w.Wide(u"Fire", 20).U8(0).I32(7).U8(0).I32(none).I32(none).U8(0);
        ASSERT_TRUE(LoadFrom(w, [&](CUtlFFSFileExt& f) { return program.Load(f); })) << none;
        EXPECT_EQ(program.GetInputs().GetSize(), 2);
        EXPECT_EQ(program.GetOutputs().GetSize(), 1);
    }
    LeWriter cut;
    // The count announces three identifiers but only two follow. The input list must still begin
    // with 8104 afterwards, not with the 1 from this file.
    cut.Wide(u"Fire", 20).U8(0).I32(7).U8(0).I32(3).I32(1).I32(2);
    EXPECT_FALSE(LoadFrom(cut, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    EXPECT_EQ(program.GetInputs().GetAt(0), 8104);
    LeWriter huge;
    // The largest int32 count with a single identifier behind it must end in a failed load.
    huge.Wide(u"Fire", 20).U8(0).I32(7).U8(0).I32(0x7FFFFFFF).I32(1);
    EXPECT_FALSE(LoadFrom(huge, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
    // Only the final byte, the list mode, is cut off, so every earlier part reads well and the
    // load still has to fail.
    const std::string no_list_mode = stored.substr(0, stored.size() - 1);
    EXPECT_FALSE(LoadFrom(no_list_mode, [&](CUtlFFSFileExt& f) { return program.Load(f); }));
}

// ---- CSV description ----

std::vector<std::vector<std::u16string>> g_rows;
int g_fail_at = -1;  // the row (0-based) that the writer refuses

// Takes the place of the real row writer. A row is refused when as many rows as g_fail_at are
// already stored, so a refused row is not kept and the list size equals its index; -1 never
// matches a size.
bool CaptureRow(CUtlLFSStream&, const ProgramCsvRow& row, const UserPrefs_t&) {
    if (static_cast<int>(g_rows.size()) == g_fail_at) {
        return false;
    }
    std::vector<std::u16string> cells;
    for (int32_t i = 0; i < row.GetSize(); ++i) {
        cells.emplace_back(row[i].GetLength() > 0 ? row[i].GetString() : u"");
    }
    g_rows.push_back(cells);
    return true;
}

// Installs the capturing writer for each test and removes it afterwards, so that later tests do
// not write into the global list.
class EmgStopCsvTest : public EmgStopTest {
protected:
    void SetUp() override {
        EmgStopTest::SetUp();
        g_rows.clear();
        g_fail_at = -1;
        SetProgramCsvRowWriter(CaptureRow);
    }
    void TearDown() override {
        SetProgramCsvRowWriter(nullptr);
        EmgStopTest::TearDown();
    }
    CStringManager catalogue_;
    UserPrefs_t prefs_{};
    CUtlLFSStream stream_;
};

TEST_F(EmgStopCsvTest, TheDescriptionNamesEverySettingAndPoint) {
    CKroEmgStopCustomProgram program;
    program.SetName(u"Fire");
    // Ids 4242 and 9999 belong to no point and yield no row, which leaves two input names and one
    // output name. With stop number 0 the name row is expected to show Default instead of the name
    // that was set.
    Configure(program, 0, {8104, 4242, 8101}, {9999, 8103}, 0);
    program.SetEnable(1);
    ASSERT_TRUE(program.WriteCsv(stream_, prefs_));
    using Row = std::vector<std::u16string>;
    const std::vector<Row> expected = {
        {u"Program Name", u"Default"},
        {u"Enable/Disable", u"Enable"},
        {u"Input"},
        {u"Release Mode", u"Automatic"},
        {u"Mgmt. Point"},
        {u"Smoke"},
        {u"Fan 1"},
        {u"Output"},
        {u"Specification method", u"Unlisted Points"},
        {u"Mgmt. Point"},
        {u"Hall"},
        {},
    };
    EXPECT_EQ(g_rows, expected);

    g_rows.clear();
    program.SetStopNo(8);
    EmgStopSetting_t setting;
    program.GetSettings(setting);
    setting.release_mode = 1;
    setting.list_mode = 1;
    // Disabling has to come before SetSettings, which refuses while enabled. It succeeds because
    // all inputs were off and the stop never became active.
    program.SetEnable(0);
    ASSERT_TRUE(program.SetSettings(setting));
    ASSERT_TRUE(program.WriteCsv(stream_, prefs_));
    ASSERT_EQ(g_rows.size(), expected.size());
    EXPECT_EQ(g_rows[0], (Row{u"Program Name", u"Fire"}));
    EXPECT_EQ(g_rows[1], (Row{u"Enable/Disable", u"Disable"}));
    EXPECT_EQ(g_rows[3], (Row{u"Release Mode", u"Manual"}));
    EXPECT_EQ(g_rows[8], (Row{u"Specification method", u"Listed Points"}));
}

TEST_F(EmgStopCsvTest, TheFirstFailedRowStopsTheDescription) {
    CKroEmgStopCustomProgram program;
    Configure(program, 9, {8104, 8101}, {8103}, 0);
    // The description has 12 rows: 0 and 1 are the head, 5 is the first input name and 11 is the
    // closing empty row.
    for (const int fail_at : {0, 1, 5, 11}) {
        g_rows.clear();
        g_fail_at = fail_at;
        EXPECT_FALSE(program.WriteCsv(stream_, prefs_)) << fail_at;
        EXPECT_EQ(static_cast<int>(g_rows.size()), fail_at);
    }
    SetProgramCsvRowWriter(nullptr);  // no writer installed: nothing can be written
    EXPECT_FALSE(program.WriteCsv(stream_, prefs_));
}

}  // namespace
