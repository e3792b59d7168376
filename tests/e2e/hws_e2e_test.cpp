// A hot-water system's start in the built program: the configuration files
// say so, HwsManagerData.mpd loads with its lines or is rejected with the
// restart request, and a history export names a hot-water group as the
// loaded model holds it.
#include <string>

#include "managers/hws/hws_manager_data_test_text.h"
#include "points/core/loader/manager_data_test_file.h"
#include "points/io/core_dio/core_dio_test_records.h"
#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

constexpr int kRestartSeen = 259 & 255;

std::string Xml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body + "\r\n";
}

class HwsE2e : public HistoryE2e {
protected:
    // option-hws 1 and this controller's address 10 on port 0.
    void HotWaterSystem(const std::string& option = "1") {
        site_.Write("DBdata/sflfs/appConfig.xml",
                    Xml("<app><option-hws>" + option + "</option-hws></app>"));
        site_.Write("DBdata/sflfs/xrConfig.xml",
                    Xml("<xr><zor0><port><address>10</address></port></zor0></xr>"));
    }
    static HwsGroupText Boiler() {
        HwsGroupText group;
        group.name = u"Boiler House";
        group.group_no = 3;
        group.group_id = 500;
        return group;
    }
};

TEST_F(HwsE2e, HotWaterSystemLoadsItsGroups) {
    HotWaterSystem();
    WriteHwsManagerData(site_.path(), HwsFileText({Boiler()}));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 65);  // no settings file: the start went on to it
    EXPECT_EQ(run.err, kNoSettingsFile);
    EXPECT_EQ(WithoutLoadTimes(run.out),
              kNoManagerDataLines + kHwsPowerUpLine + kStartLoadLine + kEndLoadLine);
}

TEST_F(HwsE2e, MissingFileLetsTheStartGoOn) {
    HotWaterSystem();
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataLines + kHwsPowerUpLine + kStartLoadLine +
                                             "There is no ManagerData-FILE\n");
}

TEST_F(HwsE2e, OtherSystemsDoNotReadTheFile) {
    HotWaterSystem("0");
    WriteHwsManagerData(site_.path(), "not even a head\n");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataLines + kHwsPowerUpLine);
}

TEST_F(HwsE2e, RejectedFileEndsWithTheRestartRequest) {
    HotWaterSystem();
    HwsGroupText twin = Boiler();
    twin.group_no = 4;
    WriteHwsManagerData(site_.path(), HwsFileText({Boiler(), twin}));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, kRestartSeen);
    EXPECT_EQ(run.err,
              "DBdata/sflfs/FLASH/HwsManagerData.mpd.gz: hot-water group record 1 is refused\n");
    EXPECT_EQ(WithoutLoadTimes(run.out),
              kNoManagerDataLines + kHwsPowerUpLine + kStartLoadLine +
                  "Dup ID CHwsPntManager::AddHwsGrp\nCould not Add to Manager HwsGroup\n"
                  "LoadData Err CMdlHwsGroup\nHws Load Err Order[1]\nLoad Error in HwsBlock\n");
}

// A group id that names a point of ManagerData.mpd is refused like a
// repeated group id.
TEST_F(HwsE2e, GroupIdOfAPointIsRefused) {
    HotWaterSystem();
    io_test::DigitalDef door;
    door.pcom.id = 500;
    door.pcom.port_type = 1;
    door.pcom.name = u"Door contact";
    mdp::File file;
    file.points = mdp::Block("BlockPnt", {io_test::Framed("Di", door.Body())});
    WriteManagerData(site_.path(), file.Text());
    WriteHwsManagerData(site_.path(), HwsFileText({Boiler()}));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, kRestartSeen);
    const std::string out = WithoutLoadTimes(run.out);
    const std::string hws_lines =
        kHwsPowerUpLine + std::string(kStartLoadLine) +
        "Dup ID CHwsPntManager::AddHwsGrp\nCould not Add to Manager HwsGroup\n"
        "LoadData Err CMdlHwsGroup\nHws Load Err Order[0]\nLoad Error in HwsBlock\n";
    ASSERT_GE(out.size(), hws_lines.size());
    EXPECT_EQ(out.substr(out.size() - hws_lines.size()), hws_lines);
}

// A property section whose frame is broken ends the start through the fatal
// exit, as every broken section of the text-block files does.
TEST_F(HwsE2e, BrokenPropertySectionEndsThroughTheFatalExit) {
    HotWaterSystem();
    std::string text = HwsFileText({Boiler()});
    text.replace(text.find(":PHwsPrp"), 8, ":PHwsPrq");
    WriteHwsManagerData(site_.path(), text);
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 70);
    EXPECT_NE(run.out.find("fatalError Called"), std::string::npos);
    EXPECT_EQ(run.err,
              "DBdata/sflfs/FLASH/HwsManagerData.mpd.gz: hot-water group record 0 has its section "
              "PHwsPrp framed wrongly\n");
}

TEST_F(HwsE2e, HistoryExportNamesTheHotWaterGroup) {
    HotWaterSystem();
    WriteHwsManagerData(site_.path(), HwsFileText({Boiler()}));
    DumpRecord error;
    error.code = "561121134";  // 0x2172076E, B902
    error.object_kind = "5";
    error.object_id = "500";
    error.object_name = "Stored name";
    error.value1 = "0";
    error.value2 = "1";
    error.port = "3";
    error.target = "500";
    error.error_code = "4660";
    DumpRecord gone = error;  // a group the model lacks keeps its stored name
    gone.key = "2";
    gone.object_id = "501";
    gone.target = "501";
    const ProgramRun run = Export(HistoryConf(), error.Line() + gone.Line());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    const std::vector<std::string> rows = FileRows(site_.Read(kHistoryFile));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4],
              "1,14/11/2023,22:13,Error,B902,Equipment error detected(Tank2),Boiler House,,4,,"
              "500,A2-13");
    EXPECT_EQ(rows[5],
              "2,14/11/2023,22:13,Error,B902,Equipment error detected(Tank2),Stored name,,4,,"
              "501,A2-13");
}

}  // namespace
