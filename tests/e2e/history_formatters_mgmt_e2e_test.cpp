// The history export of one record of every event code whose texts come
// from the power limit, peak-cut and metering texts, the hot-water equipment
// texts and the management, network and maintenance texts: the run saves
// its file, and each row carries the texts of its event.
#include <cstdint>
#include <iterator>
#include <string>

#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/manager_data_lines.h"

namespace {

// What the record is about, and so its pointType, port, address and target
// fields.
enum class About : uint8_t {
    // The digital input at port 2 (shown 3), address 16 (shown 17), id 105,
    // with error code 5.
    kDigitalInput,
    kBacnetPoint,  // a BACnet point (display type 31), id 105
    kValues,       // no point: pointType carries a third value, targetId a fourth
};

struct EventRecord {
    uint32_t code;
    About about;
    int32_t value1;
    int32_t value2;
    int32_t value3;  // kValues: pointType
    int32_t value4;  // kValues: targetId
    const char* value_text;
    // The cells after the time: type, number, contents, name, source, port,
    // address, ID and code.
    const char* cells;
    // The Code cell is the point model's error-code text and is not checked.
    bool code_of_the_point = false;
};

using enum About;

// 2023-11-14 07:05:00 UTC: the period start of the peak-cut summary.
constexpr int32_t kPeriodStart = 1699945500;
// 2026-03-01 and 2026-03-31 packed into one value each.
constexpr int32_t kMarchFirst = (2026 << 16) | (3 << 8) | 1;
constexpr int32_t kMarchLast = (2026 << 16) | (3 << 8) | 31;
// 31 December, 23:05 from the highest byte down.
constexpr int32_t kNewYearsEve = (12 << 24) | (31 << 16) | (23 << 8) | 5;

const EventRecord kRecords[] = {
    // Power limit, peak-cut and metering texts.
    {0x21310beb, kDigitalInput, 0, 0, 0, 0, "", "Error,D051,Invalid QDX data(Pw ovrflow),,,3,17,,"},
    {0x21310bec, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D052,Invalid QDX data(IdlePw ovrflow ),,,3,17,,"},
    {0x21310bed, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D053,Invalid QDX data(Abnormal electric input pulse),,,3,17,,"},
    {0x21310bf2, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D058,Invalid Gas QDX data(Gas overflow),,,3,17,,"},
    {0x21310bf3, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D059,Invalid Gas QDX data(Gas Input Pulse Err),,,3,17,,"},
    {0x21310bf4, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D060,Invalid Ic QDX data(Nt Pw ovrflow),,,3,17,,"},
    {0x21310bf5, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D061,Invalid Ic QDX data(Idle Nt Pw ovrflow ),,,3,17,,"},
    // The address as stored.
    {0x21310bf6, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D062,Invalid Ic QDX data(Ic Pw ovrflow),,,3,16,,"},
    {0x21310bf7, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D063,Invalid Ic QDX data(Nt Ic Pw ovrflow ),,,3,16,,"},
    {0x21310bf8, kDigitalInput, 0, 0, 0, 0, "",
     "Error,D064,Invalid Ic QDX data(OD-Unit Pwr Err),,,3,16,,"},
    {0x24100821, kValues, 3, 120, 100, 0, "",
     "Control,C081,Peak Cut:Ctrl. Level3 Est. kW:120kW Target kW:100kW,,,,,,"},
    {0x24100822, kValues, 0, 95, 100, 0, "",
     "Control,C082,Peak Cut:Resumed Est. kW:95kW Target kW:100kW,,,,,,"},
    {0x24100853, kValues, 9, 80, 90, 0, "",
     "Control,C131,Power Limit control:Critical Est. kW:80kW Target kW:90kW,,,,,,"},
    {0x24100856, kValues, 0, 0, 0, 0, "", "Control,C134,Power Limit control:Release,,,,,,"},
    {0x24100bf1, kValues, 0, 0, 0, 0, "", "Control,D057,QDX: Data Clear,,,,,,"},
    {0x2810084f, kValues, 250, 0, 0, 0, "",
     "Settings,C127,Modify target electric-power(250kW),,,,,,"},
    {0x44101005, kValues, kPeriodStart, 1999, 2500, 3, "",
     "Control,E101,Peak cut info. Period start time 07:05 Power:1kW Max ctrl. Level:3 Max est. "
     "kW:2kW,,,,,,"},
    {0x48101019, kDigitalInput, -1, 5, 0, 0, "",
     "Settings,E121,Modify pulse value[4294967295]->[5],,,3,17,105,"},
    // Hot-water equipment texts.
    {0x21100770, kDigitalInput, 1, 11, 0, 0, "",
     "Error,B904,Communication error detected(HP Eqp. 12),,,3,17,105,", true},
    {0x2172076e, kDigitalInput, 0, 1, 0, 0, "",
     "Error,B902,Equipment error detected(Tank2),,,3,17,105,", true},
    {0x2210076f, kDigitalInput, 0, 1, 0, 0, "",
     "Release,B903,Equipment error Restoration(Tank2),,,3,17,105,"},
    {0x22100771, kDigitalInput, 20, 0, 0, 0, "",
     "Release,B905,Communication restored(RH Eqp. 1),,,3,17,105,"},
    {0x3010079f, kDigitalInput, 3, 0, 0, 0, "", "Status,B951,Full Store On,,,3,17,105,"},
    {0x4110132f, kDigitalInput, 20, 11, 0, 0, "",
     "Error,E911,Communication error detected(RH Eqp. 12),,,3,17,105,", true},
    {0x42101330, kDigitalInput, 1, 12, 0, 0, "",
     "Release,E912,Communication restored(HP Eqp. 1),,,3,17,105,"},
    {0x48101326, kDigitalInput, 1, 2, 0, 0, "3",
     "Settings,E902,Forced Start(HP Eqp. 3),,,3,17,105,"},
    {0x48101331, kValues, 1, 0, 0, 0, "",
     "Settings,E913,HWS Control Select(Individual Control),,,,,,"},
    // Management, network and maintenance texts.
    {0x41101008, kValues, 12, 0, 0, 0, "",
     "Error,E104,Failed to restore factory set of outdoor unit. (Vistra Address:12),,,,,,"},
    {0x4110106d, kDigitalInput, 0, 0, 0, 0, "", "Error,E205,Receive Invalid Value,,,3,17,105,"},
    {0x48100fab, kValues, 5, 0, 0, 0, "", "Settings,E011,A/C Auto Register(5),,,,,,"},
    // A BACnet point shows its ID only.
    {0x48100fb5, kBacnetPoint, 0, 0, 0, 0, "", "Settings,E021,Mgmt. Point added,,,,,105,"},
    {0x48100fb6, kDigitalInput, 0, 0, 0, 0, "", "Settings,E022,Mgmt. Point deleted,,,3,17,105,"},
    {0x48100fdd, kValues, 0, kMarchFirst, kMarchLast, 0, "",
     "Settings,E061,History deleted(01/03/2026-31/03/2026),,,,,,"},
    {0x48101056, kValues, 2026, kNewYearsEve, 1, 0, "",
     "Settings,E182,Leakage Check Time 31/12/2026 23:05 (Program 2),,,,,,"},
    {0x48101073, kValues, 1234, 0, 0, 0, "", "Settings,E211,BACnet client set up,,,,1234,,"},
    {0x48101074, kValues, 7, 1, 0, 0, "", "Settings,E212,BACnet server registered,,,,7,,"},
    {0x4810109b, kDigitalInput, 255, 3, 0, 0, "A-2",
     "Settings,E251,On Site Install changed  (Mode:ff SW:3 Position:A-2),,,3,17,105,"},
};

DumpRecord DumpOf(const EventRecord& r, int32_t key) {
    DumpRecord record = EventDumpRecord(key, r.code, r.value1, r.value2, r.value_text);
    switch (r.about) {
        case kDigitalInput:
        case kBacnetPoint:
            record.point_type = r.about == kBacnetPoint ? "31" : "4";
            record.port = "2";
            record.address = "16";
            record.target = "105";
            record.error_code = "5";
            break;
        case kValues:
            record.point_type = std::to_string(r.value3);
            record.target = std::to_string(r.value4);
            break;
    }
    return record;
}

TEST_F(HistoryE2e, EveryCodeOfThePowerHotWaterAndManagementTexts) {
    ASSERT_EQ(std::size(kRecords), 37u);  // 18 + 9 + 10 event codes
    std::string dump;
    for (size_t i = 0; i < std::size(kRecords); ++i) {
        dump += DumpOf(kRecords[i], static_cast<int32_t>(i + 1)).Line();
    }
    HistoryConf conf;
    conf.include = "1";  // the records of record-class bit 30 too
    const ProgramRun run = Export(conf, dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);

    const std::string file = site_.Read(kHistoryFile);
    const std::string header = kHistoryHeader;
    ASSERT_EQ(file.compare(0, header.size(), header), 0) << file;
    // Row by row; a row whose Code cell is the point model's is checked up to it.
    size_t at = header.size();
    for (size_t i = 0; i < std::size(kRecords); ++i) {
        const std::string want = std::to_string(i + 1) + ",14/11/2023,22:13," + kRecords[i].cells;
        const size_t end = file.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "row " << i + 1;
        const std::string row = file.substr(at, end - at);
        if (kRecords[i].code_of_the_point) {
            EXPECT_EQ(row.substr(0, want.size()), want);
        } else {
            EXPECT_EQ(row, want);
        }
        at = end + 2;
    }
    EXPECT_EQ(at, file.size());
}

}  // namespace
