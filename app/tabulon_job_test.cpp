#include "app/tabulon_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "stores/accounts/kro_auth_manager.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each test runs in a fresh working directory with an input folder.
class TabulonJobTest : public ::testing::Test {
protected:
    void SetUp() override { dir_.MakeDir("DBdata"); }

    // Runs the job on its worker to its end, as the progress display does.
    static JobResult_t RunToEnd(CTabulonJob& job) {
        job.Start();
        while (job.GetState() != kJobFinished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return job.GetResult();
    }

    ConvConf_t CopyOf(const std::u16string& name, int32_t mode = 0) {
        ConvConf_t conf;
        conf.mode = mode;
        conf.files.push_back(name);
        return conf;
    }

    ScratchDir dir_;
    WorkingDirScope in_dir_{dir_.path()};
};

TEST_F(TabulonJobTest, CopiesBinaryFileOverExistingTarget) {
    std::string bytes;
    for (int i = 0; i < 3 * 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    dir_.Write("DBdata/sub/data.bin", bytes);
    dir_.Write("sub/data.bin", "old content that is longer than nothing");
    ConvConf_t conf = CopyOf(u"sub\\data.bin");
    CTabulonJob job(conf);
    const JobResult_t result = RunToEnd(job);
    EXPECT_EQ(result.status, kJobDone);
    EXPECT_EQ(result.text, u"sub\\data.bin");
    EXPECT_EQ(job.GetProgress(), 100);
    EXPECT_EQ(dir_.Read("sub/data.bin"), bytes);
    EXPECT_EQ(dir_.List("sub"), "data.bin");
}

TEST_F(TabulonJobTest, StatusOfEachCopyFailure) {
    dir_.Write("DBdata/present", "x");
    dir_.MakeDir("DBdata/folder");
    dir_.Write("DBdata/deep/file", "x");
    dir_.Write("outside", "keep");
    struct Case {
        const char16_t* name;
        int32_t status;
    } cases[] = {
        {u"missing.bin", kJobInvalidData},
        {u"..\\outside", kJobInvalidData},
        {u"deep\\..\\..\\outside", kJobInvalidData},
        {u"/etc/hostname", kJobInvalidData},
        {u"\\present", kJobInvalidData},
        {u"", kJobOutputError},            // the input folder itself
        {u"folder", kJobOutputError},      // a folder cannot be copied
        {u"deep\\file", kJobOutputError},  // no folder "deep" beside the target
    };
    for (const Case& c : cases) {
        ConvConf_t conf = CopyOf(c.name);
        CTabulonJob job(conf);
        std::u16string text;
        EXPECT_EQ(job.CopyDataFile(&text), c.status)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(job.GetProgress(), 0);
    }
    EXPECT_EQ(dir_.Read("outside"), "keep");
    EXPECT_EQ(dir_.List(), "DBdata outside");
}

TEST_F(TabulonJobTest, FailedCopyKeepsTheTarget) {
    dir_.Write("DBdata/t", "new");
    dir_.MakeDir("t");  // a folder in the target's place: the rename fails
    dir_.Write("t/inside", "kept");
    ConvConf_t conf = CopyOf(u"t");
    CTabulonJob job(conf);
    EXPECT_EQ(RunToEnd(job).status, kJobOutputError);
    EXPECT_EQ(dir_.Read("t/inside"), "kept");
    EXPECT_EQ(dir_.List(), "DBdata t");
}

TEST_F(TabulonJobTest, CopyOntoItsOwnSourceKeepsIt) {
    std::filesystem::remove(dir_ / "DBdata");
    std::filesystem::create_directory_symlink(".", dir_ / "DBdata");
    dir_.Write("self.bin", "content");
    ConvConf_t conf = CopyOf(u"self.bin");
    CTabulonJob job(conf);
    EXPECT_EQ(RunToEnd(job).status, kJobDone);
    EXPECT_EQ(dir_.Read("self.bin"), "content");
}

TEST_F(TabulonJobTest, ModesOtherThanTheExportsCopy) {
    dir_.Write("DBdata/f", "x");
    struct Case {
        int32_t mode;
        bool with_name;
        int32_t status;
    } cases[] = {
        {3, true, kJobDone},
        {-5, true, kJobDone},
        {3, false, kJobOutputError},  // long form without names
        {0, false, kJobOutputError},
        // The history export reads "f" as its dump: a line without the
        // twenty fields is invalid data.
        {1, true, kJobInvalidData},
        // The energy-data export over a dump without rows: the header alone.
        {2, true, kJobDone},
    };
    for (const Case& c : cases) {
        ConvConf_t conf;
        conf.mode = c.mode;
        if (c.with_name) {
            conf.files.push_back(u"f");
        }
        CTabulonJob job(conf);
        EXPECT_EQ(RunToEnd(job).status, c.status) << c.mode;
    }
}

TEST_F(TabulonJobTest, LifeCycle) {
    ConvConf_t conf = CopyOf(u"missing");
    {
        CTabulonJob job(conf);  // never started: Stop returns at once
        EXPECT_EQ(job.GetState(), kJobIdle);
        job.Stop();
        EXPECT_TRUE(job.IsCancelRequested());
        EXPECT_EQ(job.GetState(), kJobIdle);
    }
    CTabulonJob job(conf);
    EXPECT_EQ(RunToEnd(job).status, kJobInvalidData);
    job.Start();  // a job runs once
    EXPECT_EQ(job.GetState(), kJobFinished);
    job.Stop();  // after the worker ended: returns at once
    EXPECT_EQ(job.GetResult().status, kJobInvalidData);
}

// The exports' modes first install the settings file's preferences, into a
// group entry only; the copy installs nothing.
TEST_F(TabulonJobTest, SettingsPreferencesGoIntoGroupEntriesOnly) {
    CKroAuthManager* accounts = CKroAuthManager::create();
    struct Case {
        int32_t mode;
        int32_t user;
        bool installed;
    };
    for (const Case c : {Case{1, 11, true}, Case{2, 10, true}, Case{0, 12, false},
                         Case{3, 13, false}, Case{1, 0, false}, Case{2, 1, false}}) {
        accounts->SetDefaults();
        ConvConf_t conf = CopyOf(u"none.bin", c.mode);
        conf.user_no = c.user;
        conf.prefs = {7, 2, 1, 1, 1, 1, 0};
        CTabulonJob job(conf);
        RunToEnd(job);
        UserPrefs_t prefs;
        ASSERT_EQ(accounts->GetUserPrefs(c.user, prefs), kAuthUserFound);
        EXPECT_EQ(prefs.language, c.installed ? 7 : 2) << c.mode << " " << c.user;
        EXPECT_EQ(prefs.temp_unit, 0);  // always the system default user's
    }
    accounts->SetDefaults();
}

}  // namespace
