// The controller's XML configuration files as the program meets them at
// start: read without a line on either output, whatever they hold, and never
// written back.
#include <string>

#include "stores/accounts/auth_test_fixture.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

class ConfigE2e : public E2eSite {
protected:
    static std::string Doc(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body + "\r\n";
    }
};

TEST_F(ConfigE2e, SystemAndZoneFilesAreReadAtStart) {
    const std::string system =
        Doc("<system>\r\n<system-type>\r\n2\r\n</system-type>\r\n<zor-no>1</zor-no>\r\n</system>");
    const std::string zone =
        Doc("<time-zone><time-bias>-540</time-bias><has-dst>1</has-dst><week-dst>"
            "<start-month>3</start-month></week-dst></time-zone>");
    site_.Write("DBdata/sflfs/sysConfig.xml", system);
    site_.Write("DBdata/sflfs/timezoneConfig.xml", zone);
    site_.Write("DBdata/data.bin", "data");
    Conf("0\n2 0 0 0 0 0 1\ndata.bin\n");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("data.bin"));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.Read("DBdata/sflfs/sysConfig.xml"), system);
    EXPECT_EQ(site_.Read("DBdata/sflfs/timezoneConfig.xml"), zone);
    EXPECT_EQ(site_.List("DBdata/sflfs"), "sysConfig.xml timezoneConfig.xml");
}

TEST_F(ConfigE2e, BrokenConfigurationFilesReportNothing) {
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"no declaration", "<system><system-type>2</system-type></system>"},
        {"an end tag that does not match", Doc("<time-zone><time-bias>60</time-bia></time-zone>")},
        {"nesting too deep", Doc("<system><a><a><a><a><a><a><a><a><a><a><zor-no>1</zor-no>")},
        {"an endless name", Doc("<" + std::string(100000, 'n'))},
        {"NUL bytes", std::string(32, '\0')},
        {"huge numbers", Doc("<xr><zor99999999999><port><address>99999999999</address></port>"
                             "</zor99999999999></xr>")},
    };
    for (const auto& c : cases) {
        for (const char* file :
             {"sysConfig.xml", "timezoneConfig.xml", "xrConfig.xml", "appConfig.xml",
              "netConfig.xml", "calibConfig.xml", "BACnetConfig.xml"}) {
            site_.Write(std::string("DBdata/sflfs/") + file, c.content);
        }
        const ProgramRun run = Run();  // no settings file: the start runs all the same
        EXPECT_EQ(run.exit_status, 65) << c.what;
        EXPECT_EQ(run.err, kNoSettingsFile) << c.what;
        EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut) << c.what;
    }
    // A folder where a file is expected cannot be read: the defaults stay.
    site_.MakeDir("DBdata/sflfs/FLASH/login.pas.gz");
    std::filesystem::remove(site_ / "DBdata/sflfs/sysConfig.xml");
    site_.MakeDir("DBdata/sflfs/sysConfig.xml");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
}

// The whole stored configuration in place: system and zone files and an
// accounts file.  The start reads all three without a line of error, and the
// export takes user 1's stored preferences from the accounts file.
TEST_F(ConfigE2e, ConfigurationAndAccountsAreBuiltAtStart) {
    const std::string system = Doc("<system><system-type>0</system-type></system>");
    const std::string zone = Doc("<time-zone><time-bias>-540</time-bias></time-zone>");
    const std::string accounts = GzipText(auth_test::Build(auth_test::RichFile(5)));
    site_.Write("DBdata/sflfs/sysConfig.xml", system);
    site_.Write("DBdata/sflfs/timezoneConfig.xml", zone);
    site_.Write("DBdata/sflfs/FLASH/KroAuth.dat.gz", accounts);
    Conf(LongFormConf("2"));  // the settings file names user 1
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    // User 1 of the accounts file: year-month-day, 12-hour clock, ";".
    const std::string file = "MngPointData_20230722-20230918.csv";
    EXPECT_EQ(run.err, kNoDumpLine + (kNoModelLine + SavedMessage(file)));
    EXPECT_EQ(site_.Read(file),
              "\r\n"
              "Controller Name;Site\r\n"
              "Export Date;2023/11/14 10:13PM\r\n"
              "Lumeira Version;Ver3.12.00\r\n"
              "Output period;2023/07/22 - 2023/09/18\r\n");
    EXPECT_EQ(site_.Read("DBdata/sflfs/FLASH/KroAuth.dat.gz"), accounts);
}

}  // namespace
