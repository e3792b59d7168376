// The history export of one record of every two-state, choice-list and
// set-point or temperature event code, run by the program: each record
// gets its texts, and the file is saved.
#include <iterator>

#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/manager_data_lines.h"

namespace {

// What a record's detail cells show: nothing, the point (Port, Address and
// ID; there is no point model, so the Address is empty), or the Port alone.
enum class Cells : uint8_t { kNone, kPoint, kPort };

// Each entry holds both halves of a check: code, value1, value2 and value_text go into the dump,
// while number, type, contents and cells give the row expected back. Changing an input without its
// expected text, or the other way round, fails the test.
struct StateRecord {
    // Written in hex here so that the class bits can be seen, but the dump carries it in decimal:
    // 0x241007d3 becomes "605030355".
    uint32_t code;
    const char* number;
    const char* type;
    // Signed, because some codes take negative values and others take the bits of a float:
    // -1068498944 is the bit pattern 0xC0500000, which is -3.25.
    int32_t value1;
    int32_t value2;
    const char* value_text;
    // Compared byte for byte, so a degree sign must be the single byte B0 and not the two bytes
    // UTF-8 has for it.
    const char* contents;  // as written, in Windows-1252
    Cells cells;
};

// A literal of its own, because a hex escape takes every hex digit after it: "\xB0C" would be read
// as one escape B0C, and not as the degree sign followed by a C.
#define DEG "\xB0"

// The position in the table gives the key and the row number. Values must be ones the code's
// formatter accepts, since a single refused record (E192 with value1 0, for one) ends the whole
// export without a file. What value1 means depends on the code: C001 reads 1 as Enabled, but C121
// and C122 both carry 0 and the code alone picks the word. Program numbers count from 0, so 2
// shows as Program 3. For C111 to C115 value1 is in tenths of a degree, shown as a whole number:
// 30 gives 3, and -15 gives -2.
const StateRecord kRecords[] = {
    // Two-state texts.
    {0x241007d3, "C003", "Control", 1, 0, "", "Schedule Term[Begin]", Cells::kNone},
    {0x2410080e, "C062", "Control", 1, 0, "", "Stop by Heat Opt Stop", Cells::kPoint},
    {0x2410082b, "C091", "Control", 0, 0, "", "Stop", Cells::kPort},
    {0x281007d1, "C001", "Settings", 1, 0, "", "Schedule[Enabled]", Cells::kNone},
    {0x281007db, "C011", "Settings", 0, 0, "", "Interlocking Control[Disabled]", Cells::kNone},
    {0x281007e5, "C021", "Settings", 1, 0, "", "Emergency Stop enabled", Cells::kNone},
    {0x281007ef, "C031", "Settings", 0, 0, "", "Automatic Change Over disabled", Cells::kNone},
    {0x281007f9, "C041", "Settings", 1, 0, "", "Temperature Limit enabled", Cells::kNone},
    {0x28100803, "C051", "Settings", 0, 0, "", "Sliding Temperature disabled", Cells::kNone},
    {0x2810080d, "C061", "Settings", 1, 0, "", "Heating Mode Optimization enabled", Cells::kPoint},
    {0x28100849, "C121", "Settings", 0, 0, "", "Setting Temp. ctrl(Enabled)", Cells::kNone},
    {0x2810084a, "C122", "Settings", 0, 0, "", "Setting Temp. ctrl(Disabled)", Cells::kNone},
    {0x2810084b, "C123", "Settings", 0, 0, "", "ON/OFF control(Enabled)", Cells::kNone},
    {0x2810084c, "C124", "Settings", 0, 0, "", "ON/OFF control(Disabled)", Cells::kNone},
    {0x2810084d, "C125", "Settings", 0, 0, "", "Outdoor unit capacity control(Enabled)",
     Cells::kNone},
    {0x2810084e, "C126", "Settings", 0, 0, "", "Outdoor unit capacity control(Disabled)",
     Cells::kNone},
    {0x2810085d, "C141", "Settings", 1, 0, "", "ARVENA Interlock enabled", Cells::kNone},
    {0x28100b55, "C901", "Settings", 1, 0, "", "HW supply schedule Enabled", Cells::kPoint},
    {0x28100b56, "C902", "Settings", 0, 0, "", "Limit HW System Disabled", Cells::kPoint},
    {0x30100454, "B108", "Status", 1, 0, "", "Start Timer Extension", Cells::kPoint},
    {0x3010045a, "B114", "Status", 1, 15, "", "Repeat Mode enabled(15min)", Cells::kPoint},
    {0x30100471, "B137", "Status", 0, 0, "", "Low noise off", Cells::kPoint},
    {0x41101009, "E105", "Error", 1, 0, "", "XR-NET Master/Slave Setting fixed (Master)",
     Cells::kPort},
    {0x48100fc9, "E041", "Settings", 0, 0, "", "Dealer Option disabled", Cells::kNone},
    {0x48100fe7, "E071", "Settings", 1, 0, "", "Detect Level modified(Enabled)", Cells::kNone},
    {0x48100fe8, "E072", "Settings", 0, 0, "", "Dry Operation Mode disabled", Cells::kNone},
    {0x48100ff1, "E081", "Settings", 0, 0, "", "Comm modified(Sub)", Cells::kNone},
    {0x48100ff2, "E082", "Settings", 1, 0, "", "Temp Limit Change modified(Enabled)", Cells::kNone},
    {0x48100ffb, "E091", "Settings", 1, 0, "", "Changeover Option set up", Cells::kPoint},
    {0x4810100f, "E111", "Settings", 0, 0, "", "XR-NET Master/Slave Setting fixed (Slave)",
     Cells::kPort},
    {0x48101012, "E114", "Settings", 1, 0, "", "Vistra Trial Address Check start", Cells::kPort},
    // Choice-list texts.
    {0x30100458, "B112", "Status", 4, 0, "", "Ventilation mode changed(Bypass)", Cells::kPoint},
    {0x30100459, "B113", "Status", 8, 0, "", "Ventilation amount changed(Auto (fresh up))",
     Cells::kPoint},
    {0x30100466, "B126", "Status", 2, 0, "", "Humidity Control Mode changed(Dehumidify)",
     Cells::kPoint},
    {0x30100467, "B127", "Status", 2, 0, "", "Set(Dehumi) changed(high)", Cells::kPoint},
    {0x30100468, "B128", "Status", 4, 0, "", "Set(Humid) changed(low)", Cells::kPoint},
    {0x3010046a, "B130", "Status", 1, 0, "", "Cooling Eco mode Enabled(Low)", Cells::kPoint},
    {0x3010046b, "B131", "Status", 0, 1, "", "Heating Eco mode Disabled", Cells::kPoint},
    {0x41100fb7, "E023", "Error", 2, 0, "", "Mgmt. point load error(File not found)", Cells::kNone},
    {0x4110105f, "E191", "Error", 7, 0, "", "Leakage Check failed(ID unit urgent off)",
     Cells::kNone},
    {0x41101060, "E192", "Error", 3, 0, "", "Leakage Check stop failed(Comm Err)", Cells::kNone},
    {0x44101057, "E183", "Control", 2, 0, "", "Leakage Check Schedule executed (Program 3)",
     Cells::kNone},
    {0x48100fd3, "E051", "Settings", 2, 0, "", "Time Zone Settings modified(GMT-10:00:Hawaii)",
     Cells::kNone},
    {0x48101055, "E181", "Settings", 1, 1, "", "Leakage Check Schedule enabled (Program 2)",
     Cells::kNone},
    {0x48101087, "E231", "Settings", 3, 0, "", "Energy Save Mode  modified(Energy Saving)",
     Cells::kNone},
    // Set-point, temperature and analog value texts (Celsius, the system
    // default user's unit).
    {0x2810083f, "C111", "Settings", 30, 0, "", "Cool Recovery Temp modified(3" DEG "C)",
     Cells::kNone},
    {0x28100840, "C112", "Settings", 60, 0, "", "Heat Recovery Temp modified(6" DEG "C)",
     Cells::kNone},
    {0x28100841, "C113", "Settings", 10, 0, "",
     "Setback High:Relative Setup Setpoint Modify(1" DEG "C)", Cells::kNone},
    {0x28100842, "C114", "Settings", 20, 0, "",
     "Setback High:Relative Setback Setpoint Modify(2" DEG "C)", Cells::kNone},
    {0x28100843, "C115", "Settings", -15, 0, "",
     "Setback Low:Relative Setup Setpoint Modify(-2" DEG "C)", Cells::kNone},
    {0x28100844, "C116", "Settings", 2000, 0, "",
     "Setback Low:Relative Setback Setpoint Modify(128" DEG "C)", Cells::kNone},
    {0x30100455, "B109", "Status", 180, 320, "1",
     "Cool set temp limit enabled(18.0" DEG "C-32.0" DEG "C)", Cells::kPoint},
    {0x30100456, "B110", "Status", 180, 320, "0", "Heat set temp limit disabled", Cells::kPoint},
    {0x3010045b, "B115", "Status", 255, 1, "kWh", "Modify 25.5kWh", Cells::kPoint},
    {0x30100469, "B129", "Status", 0, 0, "Auto", "Modify Auto", Cells::kPoint},
    // The float 2.0; no point model, so no analog point is a temperature.
    {0x48101023, "E131", "Settings", 1073741824, 0, "", "Analog value modified(Hysteresis:2.00)",
     Cells::kPoint},
    // Bits that are no number read as 0.
    {0x48101024, "E132", "Settings", 2143289344, 0, "", "Analog value modified(Max. value:0.00)",
     Cells::kPoint},
    // The float -3.25.
    {0x48101025, "E133", "Settings", -1068498944, 0, "", "Analog value modified(Min. value:-3.25)",
     Cells::kPoint},
    {0x48101325, "E901", "Settings", 200, 0, "", "Change max heated temp.(127" DEG "C)",
     Cells::kPoint},
};

#undef DEG

// One loop builds the dump and the expected rows side by side, then a single export handles all
// records together.
TEST_F(HistoryE2e, EveryTwoStateChoiceAndTemperatureCodeHasItsTexts) {
    std::string dump;
    std::string rows;
    int32_t key = 0;
    for (const StateRecord& r : kRecords) {
        // Raised before use, so the first key is 1. The export sorts by key as a number and
        // numbers its rows from 1, so the key is also the expected row number, and row 10 follows
        // row 9.
        ++key;
        // A fresh record each time, so no field carries over from the entry before. The time keeps
        // its default, which the rows show as 14/11/2023 and 22:13.
        DumpRecord record;
        record.key = std::to_string(key);
        record.code = std::to_string(r.code);
        record.value1 = std::to_string(r.value1);
        record.value2 = std::to_string(r.value2);
        record.value_text = r.value_text;
        // Every record gets the same point fields, even those whose row must show none of them. A
        // Cells::kNone entry thus proves that its texts leave the port and ID out, not that they
        // were missing.
        record.point_type = "1";
        record.port = "2";
        record.address = "17";
        record.target = "44";
        dump += record.Line();
        // The last four cells, Port, Address, ID and Code. The stored port 2 shows as 3, and the
        // ID is the target as stored.
        const char* details = r.cells == Cells::kPoint  ? "3,,44,"
                              : r.cells == Cells::kPort ? "3,,,"
                                                        : ",,,";
        // The three commas after the contents leave Name and Instructed by empty and lead to the
        // Port cell. The first record gives "1,14/11/2023,22:13,Control,C003,Schedule
        // Term[Begin],,,,,,".
        rows += std::to_string(key) + ",14/11/2023,22:13," + r.type + "," + r.number + "," +
                r.contents + ",,," + details + "\r\n";
    }
    // 31 two-state, 14 choice-list and 14 set-point, temperature or analog records. An entry added
    // or removed needs this number changed too, or the test stops before the export runs.
    ASSERT_EQ(std::size(kRecords), 59u);
    HistoryConf conf;
    // Bit 30 is set in 0x48100fc9 (E041) but not in 0x241007d3 (C003). Without the flag the E
    // records would be left out and the rows after them renumbered.
    conf.include = "1";  // the records of record-class bit 30 too
    const ProgramRun run = Export(conf, dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    // Comparing the whole file also checks the header, the order of the rows and that nothing
    // follows the last one.
    EXPECT_EQ(site_.Read(kHistoryFile), std::string(kHistoryHeader) + rows);
}

}  // namespace
