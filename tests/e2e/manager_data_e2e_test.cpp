// The start of the point model in the built program: ManagerData.mpd
// missing, unopenable, loaded, or rejected with the restart request.
#include <string>

#include "points/core/loader/manager_data_test_file.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

// A rejected file ends the process with status 259, which a POSIX parent
// sees as 259 & 255.
constexpr int kRestartSeen = 259 & 255;

const std::string kPeriodic = "->->->->->Manager Load Periodic File\n";

class ManagerDataE2e : public E2eSite {
protected:
    ProgramRun RunWith(const std::string& text) {
        WriteManagerData(site_.path(), text);
        return Run();
    }
};

TEST_F(ManagerDataE2e, LoadedModelLetsTheStartGoOn) {
    mdp::File file;
    file.ports = mdp::Block(
        "BlockPort",
        {mdp::PortItem("Port", 0, 0), mdp::PortItem("Port-P", 1, 1), mdp::ModbusItem(0, 4, 12)});
    file.devices = mdp::Block("BACnetDev", {mdp::DeviceItem(0x2000001)});
    file.seq_ports = mdp::Block("BlockSeqPort", {mdp::SeqPortItem(0, 2, "seq", 1)});
    file.groups = mdp::Block("BlockGrp", {mdp::GroupItem(u"Floor", {1, 2})});
    file.areas = mdp::Block("BlockArea", {mdp::AreaItem(0, u"", {{1, 101}}, -1),
                                          mdp::AreaItem(101, u"East", {{2, 1}})});
    const ProgramRun run = RunWith(file.Text());
    EXPECT_EQ(run.exit_status, 65);  // no settings file: the start went on to it
    EXPECT_EQ(run.err, kNoSettingsFile);
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) + kPeriodic +
                                             kEndLoadLine + kHwsPowerUpLine);
}

TEST_F(ManagerDataE2e, UnopenableFileGivesAnEmptyModel) {
    site_.Write("DBdata/sflfs/FLASH/ManagerData.mpd.gz", std::string("no gzip\x20\0\0\0", 11));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) +
                                             "Could Not Open ManagerData-FILE\n" + kHwsPowerUpLine);
}

struct Rejected {
    const char* name;
    void (*change)(mdp::File& file);
    std::string lines;
    // The cause on standard error, after the file's name.
    const char* cause;
};

const Rejected kRejected[] = {
    {"HeadVersion3", [](mdp::File& f) { f.head = ":S\nAll\n3\n"; }, "File Vers is not Current\n",
     "the file head is not of version 2"},
    {"RecordOfAnotherVersion",
     [](mdp::File& f) { f.points = mdp::Block("BlockPnt", {mdp::PointItem("RS485", "7\n")}); },
     kPeriodic + "Illegal Data Version of RS485\nLoadData Err CPntRS485\nPnt Load Err Order[0]\n"
                 "Load Error in PointBlock\n",
     "point record 0 (RS485) is refused"},
    {"UnknownKind",
     [](mdp::File& f) { f.points = mdp::Block("BlockPnt", {mdp::PointItem("XrIn ")}); },
     kPeriodic + "UnKnown Pnt Type Name\nPnt Load Err Order[0]\nLoad Error in PointBlock\n",
     "point record 0 has a kind tag the program does not know"},
    {"RemotePortOnTheMainUnit",
     [](mdp::File& f) { f.ports = mdp::Block("BlockPort", {mdp::PortItem("Port-R", 1, 0)}); },
     kPeriodic + "Load Error in PortBlock\n", "port item 0 belongs to the other unit role"},
    {"AreaCount663", [](mdp::File& f) { f.areas = mdp::Block("BlockArea", {}, 663); },
     kPeriodic + "Load Error in AreaBlock\n", "the block BlockArea counts more than 662 items"},
    {"NoBlockAfterTheManager",
     [](mdp::File& f) { f.ports = f.devices = f.points = f.groups = f.seq_ports = f.areas = ""; },
     kPeriodic + "No StartBlock of PortBlock\nLoad Error in PortBlock\n",
     "the block BlockPort ends early"},
};

constexpr char kModelName[] = "DBdata/sflfs/FLASH/ManagerData.mpd.gz: ";

TEST_F(ManagerDataE2e, RejectedFileEndsWithTheRestartRequest) {
    for (const Rejected& c : kRejected) {
        SCOPED_TRACE(c.name);
        mdp::File file;
        c.change(file);
        const ProgramRun run = RunWith(file.Text());
        EXPECT_EQ(run.exit_status, kRestartSeen);
        // No message: the process ends at once, with its cause.
        EXPECT_EQ(run.err, kModelName + std::string(c.cause) + "\n");
        EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) + c.lines);
        // The stored file is left as it is.
        EXPECT_EQ(ReadGzipFile(CompressedFilePath(site_.path(), "/FLASH/ManagerData.mpd")),
                  file.Text());
    }
}

// The unit role comes from the configuration's zor-no.
TEST_F(ManagerDataE2e, SubUnitTakesOnlyItsOwnRecords) {
    site_.Write("DBdata/sflfs/sysConfig.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                "<system><zor-no>1</zor-no></system>\r\n");
    mdp::File file;
    file.ports = mdp::Block("BlockPort", {mdp::PortItem("Port-R", 1, 0)});
    ProgramRun run = RunWith(file.Text());
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) + kPeriodic +
                                             kEndLoadLine + kHwsPowerUpLine);

    file.points = mdp::Block("BlockPnt", {mdp::PointItem("Di", "0\n")});
    run = RunWith(file.Text());
    EXPECT_EQ(run.exit_status, kRestartSeen);
    EXPECT_EQ(run.err,
              kModelName + std::string("point record 0 (Di) belongs to the other unit role\n"));
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) + kPeriodic +
                                             "Pnt Load Err Order[0]\nLoad Error in PointBlock\n");
}

}  // namespace
