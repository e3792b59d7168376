// The energy-data export (mode 2), run by the program from its settings file,
// on sites without a ManagerData.mpd: no managed points, so a run writes the
// header of the "MngPointData" file alone (blocks: energy_blocks_e2e_test).
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/manager_data_lines.h"

namespace {

// Runs the export on sites that have no point model, so that settings, dump names and side files
// can be tested apart from any blocks. Each test writes its input files and settings, runs the
// program, then checks the exit status and the files left on the site. Successful runs save just
// the header, while a dump name that cannot be used must end the run before any export file
// appears.
class EnergyExportE2e : public E2eSite {};

constexpr const char* kFileName = kEnergyFileName;
constexpr const char* kHeader = kEnergyHeader;

TEST_F(EnergyExportE2e, DumpsWithoutManagedPointsGiveTheHeader) {
    // The row belongs to a point that no model defines; it must neither add output nor cause a
    // message.
    site_.Write("DBdata/day1.txt", "1024\t20230801093000\t12.5\ttrue\n");
    site_.Write("DBdata/sub/day2.txt", "");
    // The older file must be replaced as a whole, which the comparison with the bare header shows.
    site_.Write(kFileName, "an earlier export");
    // The backslash in the second name must lead to DBdata/sub/day2.txt. That file is empty, which
    // is accepted, whereas a missing one would end the run with status 65.
    Conf(LongFormConf("2", "day1.txt\nsub\\day2.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, kNoModelLine + SavedMessage(kFileName));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.Read(kFileName), kHeader);
    // The full listing also proves that no temporary file stays behind.
    EXPECT_EQ(site_.List(), std::string("DBdata ") + kFileName);
}

TEST_F(EnergyExportE2e, AGroupUserTakesTheSettingsFilePreferences) {
    // No dump at all; month-day-year, 12-hour clock, ";" as separator.
    const auto conf_for_user = [](const std::string& user) {
        std::string conf = LongFormConf("2");
        // The user number and the preferences are replaced together. If the settings text no
        // longer held this line, find would return npos and replace would throw, so the test
        // cannot pass on unchanged settings.
        const std::string line = "\n1\n2 0 0 0 0 0 1\n";
        return conf.replace(conf.find(line), line.size(), "\n" + user + "\n2 1 1 0 0 1 1\n");
    };
    Conf(conf_for_user("11"));
    ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    // The brackets join the last two parts into a string first, which the first part can then be
    // added to.
    EXPECT_EQ(run.err,
              kNoDumpLine + (kNoModelLine + SavedMessage("MngPointData_07222023-09182023.csv")));
    // The date order also changes the file name: 22072023 becomes 07222023.
    EXPECT_EQ(site_.Read("MngPointData_07222023-09182023.csv"),
              "\r\n"
              "Controller Name;Site\r\n"
              "Export Date;11/14/2023 10:13PM\r\n"
              "Lumeira Version;Ver3.12.00\r\n"
              "Output period;07/22/2023 - 09/18/2023\r\n");

    // The system default user keeps its own preferences.
    Conf(conf_for_user("1"));
    // Only the user number differs from the first run, so the return to day-first dates, the
    // 24-hour clock and commas comes from the user alone.
    run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, kNoDumpLine + (kNoModelLine + SavedMessage(kFileName)));
    EXPECT_EQ(site_.Read(kFileName), kHeader);
}

TEST_F(EnergyExportE2e, DumpsThatCannotBeReadAreInvalidData) {
    site_.Write("DBdata/good.txt", "1\t20230801093000\t1\t1\n");
    // The file exists, so its case is refused for the form of the name and not for a missing file.
    site_.Write("secret.txt", "outside the input folder");
    const struct {
        const char* name;
        const char* cause;
    } cases[] = {
        {"missing.txt", "DBdata/missing.txt: no such file"},  // does not exist
        {"",  // the input folder itself, named at its line
         "DBdata/conv.conf:14: an empty name names the folder DBdata/, not a file"},
        {"..\\secret.txt",  // outside the input folder
         "DBdata/conv.conf:14: a name must not have a \"..\" component (\"..\\secret.txt\")"},
        {"/etc/hostname",  // absolute
         "DBdata/conv.conf:14: a name must not be absolute (\"/etc/hostname\")"},
    };
    for (const auto& [name, cause] : cases) {
        Conf(LongFormConf("2", std::string("good.txt\n") + name + "\n"));
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65) << name;
        EXPECT_EQ(run.err, Refused(cause, kInvalidData)) << name;
        // No export file may be left after a refusal, not even one with the header alone.
        EXPECT_EQ(site_.List(), "DBdata secret.txt") << name;
    }
}

TEST_F(EnergyExportE2e, DamagedEnergyManagementFilesDoNotStopTheRun) {
    // Three kinds of damage: text that is not gzip, 100 bytes of 0xff and an empty file. The
    // output must be the same as without these files; the error stream is not compared here.
    site_.Write("DBdata/sflfs/FLASH/WatlyYojitsu.dat.gz", "not gzip at all");
    site_.Write("DBdata/sflfs/FLASH/WatlyUnyou.dat.gz", std::string(100, '\xff'));
    site_.Write("DBdata/sflfs/FLASH/WatlySESetup.dat.gz", "");
    Conf(LongFormConf("2"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.Read(kFileName), kHeader);
}

}  // namespace
