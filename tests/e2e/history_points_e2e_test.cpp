// The history export over a loaded point model: the records that name its
// points and areas show their names as the model holds them, and the
// address and error-code texts come from the point display helpers.
#include <string>

#include "points/core/loader/manager_data_test_file.h"
#include "points/io/core_dio/core_dio_test_records.h"
#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

class HistoryPointsE2e : public HistoryE2e {
protected:
    void SetUp() override {
        HistoryE2e::SetUp();
        io_test::DigitalDef door;
        door.pcom.id = 105;
        door.pcom.port_type = 1;
        door.pcom.port_no = 2;
        door.pcom.concent = 16;
        door.pcom.name = u"Door contact";
        mdp::File file;
        file.points = mdp::Block("BlockPnt", {io_test::Framed("Di", door.Body())});
        file.areas = mdp::Block("BlockArea", {mdp::AreaItem(0, u"", {{1, 101}}, -1),
                                              mdp::AreaItem(101, u"East wing", {{2, 105}})});
        WriteManagerData(site_.path(), file.Text());
    }
};

// A record of the event about an object, with the stored name the dump
// holds for it and the point fields of the given display type.
DumpRecord About(const std::string& code, const std::string& object_kind,
                 const std::string& object_id, const std::string& point_type,
                 const std::string& error_code = "0") {
    DumpRecord r;
    r.code = code;
    r.object_kind = object_kind;
    r.object_id = object_id;
    r.object_name = "Stored name";
    r.point_type = point_type;
    r.port = "2";
    r.address = "17";
    r.target = object_id;
    r.error_code = error_code;
    return r;
}

TEST_F(HistoryPointsE2e, RecordsShowTheNamesAndTextsOfTheModel) {
    const DumpRecord records[] = {
        About("556925936", "2", "105", "4"),          // B008 about the digital input
        About("554697727", "2", "105", "6", "2069"),  // B023 with a network error code
        About("554697727", "2", "106", "31", "7"),    // a point the model lacks: a BACnet one
        About("672137238", "1", "101", "0"),          // A022 about the area
        About("672137238", "1", "102", "0"),          // an area the model lacks
    };
    std::string dump;
    int key = 0;
    for (DumpRecord r : records) {
        r.key = std::to_string(++key);
        dump += r.Line();
    }
    const ProgramRun run = Export(HistoryConf(), dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) +
                                             "->->->->->Manager Load Periodic File\n" +
                                             kEndLoadLine + kHwsPowerUpLine);
    EXPECT_EQ(site_.Read(kHistoryFile),
              std::string(kHistoryHeader) +
                  "1,14/11/2023,22:13,Error,B008,A/C error Detection(Unit0),Door contact,,3,18,"
                  "105,--\r\n"
                  "2,14/11/2023,22:13,Error,B023,Communication error detected,Door contact,,3,"
                  "2-01,105,38-05\r\n"
                  "3,14/11/2023,22:13,Error,B023,Communication error detected,Stored name,,2,"
                  "17:0,106,7\r\n"
                  "4,14/11/2023,22:13,Settings,A022,Area deleted,East wing,,,,101,\r\n"
                  "5,14/11/2023,22:13,Settings,A022,Area deleted,Stored name,,,,102,\r\n");
}

}  // namespace
