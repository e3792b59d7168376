// Inputs that are not plain files: a pipe nobody writes, a device, or a
// link to one, in the place of any file the program reads.  Each run must
// end at once, and end as it does when that file is missing; the thing in
// the file's place is left where it was.
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"

namespace {

namespace fs = std::filesystem;

// A run that blocks on its input is stopped after this long and fails.
constexpr int kPromptSeconds = 15;

enum class Kind { kPipe, kZeroDevice, kNullDevice };

struct KindCase {
    const char* what;
    Kind kind;
};

constexpr KindCase kKinds[] = {
    {"a pipe nobody writes", Kind::kPipe},
    {"a link to an endless device", Kind::kZeroDevice},
    {"a link to an empty device", Kind::kNullDevice},
};

// A place of an input: the settings that make the program read it, the
// thing its own failure is measured against (no file there, or a folder for
// the copy, which refuses a folder as a failed copy), and that end's status.
struct InputPlace {
    const char* name;
    const char* path;
    std::string conf;  // empty: no settings file
    bool reference_is_folder;
    int status;
};

const std::string kCopyConf = "0\n2 0 0 0 0 0 1\ninput.dat\n";
const std::string kHistoryConf = LongFormConf("1", "input.dat\n");
// An energy export that is saved, so that the start and the export meet
// every controller file; with input.dat as a second dump.
const std::string kEnergyConf = LongFormConf("2", "good.txt\n");
const std::string kEnergyWithInputConf = LongFormConf("2", "good.txt\ninput.dat\n");

#define CONTROLLER_FILE(name, path) \
    { name, path, kEnergyConf, false, 0 }

const InputPlace kPlaces[] = {
    {"SettingsFile", "DBdata/conv.conf", "", false, 65},
    {"CopySource", "DBdata/input.dat", kCopyConf, false, 65},
    {"HistoryDump", "DBdata/input.dat", kHistoryConf, false, 65},
    {"EnergyDump", "DBdata/input.dat", kEnergyWithInputConf, false, 65},
    CONTROLLER_FILE("RamImage", "BBRAM.dat"),
    CONTROLLER_FILE("ManagerData", "DBdata/sflfs/FLASH/ManagerData.mpd.gz"),
    CONTROLLER_FILE("SysConfig", "DBdata/sflfs/sysConfig.xml"),
    CONTROLLER_FILE("TimezoneConfig", "DBdata/sflfs/timezoneConfig.xml"),
    CONTROLLER_FILE("AppConfig", "DBdata/sflfs/appConfig.xml"),
    CONTROLLER_FILE("XrConfig", "DBdata/sflfs/xrConfig.xml"),
    CONTROLLER_FILE("NetConfig", "DBdata/sflfs/netConfig.xml"),
    CONTROLLER_FILE("CalibConfig", "DBdata/sflfs/calibConfig.xml"),
    CONTROLLER_FILE("BacnetConfig", "DBdata/sflfs/BACnetConfig.xml"),
    CONTROLLER_FILE("Accounts", "DBdata/sflfs/FLASH/KroAuth.dat.gz"),
    CONTROLLER_FILE("LoginList", "DBdata/sflfs/FLASH/login.pas.gz"),
    CONTROLLER_FILE("ScreenLockFlag", "DBdata/sflfs/FLASH/LOCK"),
    CONTROLLER_FILE("HotWaterLockFlag", "DBdata/sflfs/FLASH/HWSLOCK"),
    CONTROLLER_FILE("OptionStartup", "DBdata/sflfs/FLASH/OptStartup.dat.gz"),
    CONTROLLER_FILE("EnergyResults", "DBdata/sflfs/FLASH/WatlyYojitsu.dat.gz"),
    CONTROLLER_FILE("EnergyOperation", "DBdata/sflfs/FLASH/WatlyUnyou.dat.gz"),
    CONTROLLER_FILE("EnergySetup", "DBdata/sflfs/FLASH/WatlySESetup.dat.gz"),
    // Orphaned backups of interrupted rewrites.
    CONTROLLER_FILE("ManagerDataBackup", "DBdata/sflfs/FLASH/ManagerData.mpd.gz.ORG"),
    CONTROLLER_FILE("SysConfigBackup", "DBdata/sflfs/sysConfig.xml.ORG"),
};

#undef CONTROLLER_FILE

void PrintTo(const InputPlace& place, std::ostream* out) {
    *out << place.name;
}

class NonFileInputsE2e : public E2eSite {
protected:
    ProgramRun RunPromptly() {
        RunOptions options;
        options.timeout_seconds = kPromptSeconds;
        return Run(options);
    }

    void Place(const std::string& relative, Kind kind) {
        const fs::path at = site_ / relative;
        fs::create_directories(at.parent_path());
        switch (kind) {
            case Kind::kPipe:
                ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
                break;
            case Kind::kZeroDevice:
                fs::create_symlink("/dev/zero", at);
                break;
            case Kind::kNullDevice:
                fs::create_symlink("/dev/null", at);
                break;
        }
    }
};

class NonFileInputPlaceE2e : public NonFileInputsE2e,
                             public ::testing::WithParamInterface<InputPlace> {};

// The run with the reference in the input's place, then one run with each
// kind of non-file there, which must end the same way, at once.
TEST_P(NonFileInputPlaceE2e, EndsAsItsOwnFailureAtOnce) {
    const InputPlace& place = GetParam();
    site_.Write("DBdata/good.txt", "1\t20230801093000\t1\t1\n");
    if (!place.conf.empty()) {
        Conf(place.conf);
    }
    if (place.reference_is_folder) {
        site_.MakeDir(place.path);
    }
    const ProgramRun reference = RunPromptly();
    ASSERT_EQ(reference.exit_status, place.status);
    fs::remove(site_ / place.path);
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.what);
        Place(place.path, k.kind);
        const ProgramRun run = RunPromptly();
        EXPECT_LT(run.seconds, kPromptSeconds);
        EXPECT_EQ(run.exit_status, reference.exit_status);
        // The same end; where the input itself was the cause, the non-file's
        // own cause before the same closing message.
        const std::string own = std::string(place.path) + ": ";
        const std::string none = own + "not read (there is none)";
        if (reference.err.rfind(none, 0) == 0) {
            // The input a saved run did not read, said with its own reason.
            EXPECT_EQ(run.err, std::string(reference.err)
                                   .replace(0, none.size(), own + "not read (not a regular file)"));
        } else if (reference.err.rfind(own, 0) == 0) {
            EXPECT_EQ(run.err, Refused(own + "not a regular file",
                                       reference.err.substr(reference.err.find('\n') + 1).c_str()));
        } else {
            EXPECT_EQ(run.err, reference.err);
        }
        EXPECT_EQ(WithoutLoadTimes(run.out), WithoutLoadTimes(reference.out));
        // Nothing moved or deleted what stands in the file's place.
        EXPECT_EQ(fs::symlink_status(site_ / place.path).type(),
                  k.kind == Kind::kPipe ? fs::file_type::fifo : fs::file_type::symlink);
        fs::remove(site_ / place.path);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryInput, NonFileInputPlaceE2e, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<InputPlace>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NonFileInputsE2e, BackupThatIsNoFileLeavesItsFileAsItWas) {
    site_.Write("DBdata/sflfs/FLASH/Mail.dat.gz", "kept");
    Place("DBdata/sflfs/FLASH/Mail.dat.gz.ORG", Kind::kPipe);
    const ProgramRun run = RunPromptly();
    EXPECT_EQ(run.exit_status, 65);  // no settings file: the start went on to it
    EXPECT_EQ(site_.Read("DBdata/sflfs/FLASH/Mail.dat.gz"), "kept");
    EXPECT_EQ(fs::symlink_status(site_ / "DBdata/sflfs/FLASH/Mail.dat.gz.ORG").type(),
              fs::file_type::fifo);
}

}  // namespace
