// The programs' CSV descriptions through the row writer the start-up
// installs (InstallProgramCsvRowWriter): the user's separator, CR LF, and
// the bytes in the file.  What each program describes is tested with the
// program, through a writer that captures the rows.
#include <gtest/gtest.h>

#include "app/model_hooks.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/string_manager.h"
#include "managers/programs/emg_stop/kro_emg_stop_program.h"
#include "managers/programs/program_csv_row.h"
#include "managers/programs/program_test_support.h"
#include "points/core/pnt_manager.h"
#include "tests/support/scratch_dir.h"

namespace {

class ProgramCsvRowsTest : public ProgramFileTest {
protected:
    void SetUp() override {
        ProgramFileTest::SetUp();
        CPntManager::create();  // the stop's targets are looked up in it
        InstallProgramCsvRowWriter();
    }
    void TearDown() override {
        SetProgramCsvRowWriter(nullptr);
        ProgramFileTest::TearDown();
    }
    CStringManager catalogue_;
    UserPrefs_t prefs_{};
    CUtlLFSStream stream_;
};

TEST_F(ProgramCsvRowsTest, TheApplicationsRowWriterWritesTheRows) {
    ScratchDir out;
    WorkingDirScope cwd(out.path());
    CKroEmgStopCustomProgram program;
    program.SetStopNo(0);
    EmgStopSetting_t setting;  // no inputs or outputs
    setting.list_mode = 1;
    ASSERT_TRUE(program.SetSettings(setting));
    ASSERT_EQ(stream_.Open("/usb/emg.csv", "w"), 0);
    prefs_.language = 2;
    prefs_.csv_separator = 1;
    ASSERT_TRUE(program.WriteCsv(stream_, prefs_));
    ASSERT_EQ(stream_.Close(), 0);
    EXPECT_EQ(out.Read("emg.csv"),
              "Program Name;Default\r\nEnable/Disable;Disable\r\nInput\r\n"
              "Release Mode;Automatic\r\nMgmt. Point\r\nOutput\r\n"
              "Specification method;Listed Points\r\nMgmt. Point\r\n\r\n");
}

}  // namespace
