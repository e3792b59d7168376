// One record of every event code whose texts come from the settings with a
// value, the settings chosen from lists, the port, unit and communication
// errors and the point changes, with the cells of its row.
#pragma once

#include <cstdint>
#include <string>

#include "tests/e2e/history_e2e_site.h"

namespace history_records_value {

struct EventRecord {
    uint32_t code;
    int32_t value1;
    int32_t value2;
    const char* value_text;
    // The cells after the time: type, number, contents, name, source, port,
    // address, ID and code.
    const char* cells;
    // The Code cell is the point model's error-code text and is not checked.
    bool code_of_the_point = false;
};

// Every record is about the digital input at port 2 (shown 3), address 16
// (shown 17), id 105; the point texts only show where the event has them.
inline const EventRecord kRecords[] = {
    // Settings with a value.
    {0x2410000b, 0, 0, "op", "Control,A011,Logged in(op),,,,,,"},
    {0x2410000c, 0, 0, "op", "Control,A012,Logged out(op),,,,,,"},
    {0x28100015, 0, 0, "", "Settings,A021,Area added,,,,,105,"},
    {0x28100016, 0, 0, "", "Settings,A022,Area deleted,,,,,105,"},
    {0x28100017, 0, 0, "North", "Settings,A023,Area renamed(North),,,,,105,"},
    {0x28100018, 0, 0, "", "Settings,A024,Members modified,,,,,105,"},
    {0x28100019, 30, 0, "", "Settings,A025,Seq ON Interval modified(30sec),,,,,105,"},
    {0x2810001a, 45, 0, "", "Settings,A026,Seq OFF Interval modified(45sec),,,,,105,"},
    {0x2810001b, 0, 0, "", "Settings,A027,Area moved,,,,,105,"},
    {0x2810001f, 0, 0, "AHU 3", "Settings,A031,Modify Management Point Name(AHU 3),,,,,105,"},
    {0x28100033, 0, 0, "ctl-1", "Settings,A051,Modify Host name(ctl-1),,,,,,"},
    {0x28100034, 0, 0, "10.0.0.2", "Settings,A052,Modify IP address(10.0.0.2),,,,,,"},
    {0x28100035, 0, 0, "255.0.0.0", "Settings,A053,Modify Subnet mask(255.0.0.0),,,,,,"},
    {0x28100036, 0, 0, "10.0.0.1", "Settings,A054,Modify Default gateway(10.0.0.1),,,,,,"},
    {0x28100037, 0, 0, "10.0.0.53", "Settings,A055,Modify Preferred DNS(10.0.0.53),,,,,,"},
    {0x28100038, 0, 0, "10.0.0.54", "Settings,A056,Modify Alternate DNS(10.0.0.54),,,,,,"},
    {0x28100039, 8080, 0, "", "Settings,A057,Web Svr Port No. modified(8080),,,,,,"},
    {0x2810003d, 1, 0, "ops@site",
     "Settings,A061,E-mail enabled (E-mail address (To):ops@site),,,,,,"},
    {0x2810005b, 1, 0, "", "Settings,A091,Password for administrator Enabled,,,,,,"},
    {0x2810005d, 0, 0, "", "Settings,A093,Password to release Screen Lock Disabled,,,,,,"},
    {0x2810005f, 1, 0, "", "Settings,A095,Password to release HWS Screen Lock Enabled,,,,,,"},
    {0x28100066, 10, 0, "", "Settings,A102,Modify Delay Time when idle modified(10min),,,,,,"},
    {0x28100067, 1, 0, "", "Settings,A103,Screen Saver OFF on error Enabled,,,,,,"},
    {0x2810006f, 5, 0, "", "Settings,A111,ScLum modified(5),,,,,,"},
    {0x28100070, 3, 0, "", "Settings,A112,Buzzer Volume modified(3),,,,,,"},
    {0x28100072, 2, 0, "", "Settings,A114,Touch Vol modified(2),,,,,,"},
    {0x2810007a, 0, 0, "", "Settings,A122,Daylight Saving Time Settings Disabled,,,,,,"},
    {0x2810008d, 1, 0, "", "Settings,A141,Confirm Dialogue Enabled,,,,,,"},
    // Settings chosen from lists, date and time.
    {0x211000a2, 1, 651, "",
     "Error,A162,Internet connection failed(Reason:Unable to find modemError Code(651)),,,,,,"},
    {0x28100029, 1, 0, "", "Settings,A041,Maintenance mode,,,3,17,105,"},
    {0x28100065, 2, 0, "", "Settings,A101,Screen Saver modified(Screen 1),,,,,,"},
    {0x28100071, 180, 0, "", "Settings,A113,Buzzer Duration modified(3 min),,,,,,"},
    {0x28100079, 1700000000, 0, "", "Settings,A121,Time modified(14/11/2023 22:13:20),,,,,,"},
    {0x2810007b, 0x02000203, 0x0200010b, "",
     "Settings,A123,Daylight Saving Time Settings modified(From:Mar 2nd Sun 02:00 To:Nov 1st "
     "Sun 02:00 ),,,,,,"},
    {0x28100083, 2, 0, "", "Settings,A131,Language modified(English),,,,,,"},
    {0x28100084, 0, 0, "", "Settings,A132,Display Date modified(DD/MM/YYYY),,,,,,"},
    {0x28100085, 1, 0, "", "Settings,A133,Time modified(12h),,,,,,"},
    {0x28100086, 0, 0, "",
     "Settings,A134,Temp modified(\xB0"
     "C),,,,,,"},
    {0x28100087, 0, 0, "", "Settings,A135,DecPnt/CSV Sep modified(DecPt:. CSV Sep:,),,,,,,"},
    {0x28100088, 1, 0, "", "Settings,A136,Icon Color modified(Green),,,,,,"},
    {0x281000ab, 2, 0, "", "Settings,A171,Modify Contact(Line2),,,,,,"},
    // Port, unit and communication errors.
    {0x213103e9, 0, 0, "", "Error,B001,Instrument Combination Err,,,3,,,MA"},
    {0x213103ea, 0, 0, "", "Error,B002,Address Duplicated,,,3,,,MC"},
    {0x213103eb, 0, 0, "", "Error,B003,Xr port master duplication error,,,3,,,MA"},
    {0x211003ed, 0, 0, "", "Error,B005,Instr Comm Err,,,3,,,M8"},
    {0x213203f0, 2, 0, "", "Error,B008,A/C error Detection(Unit2),,,3,17,105,", true},
    {0x221003f1, 2, 0, "", "Release,B009,A/C error Detection(Unit2),,,3,17,105,", true},
    {0x217203f2, 2, 0, "", "Error,B010,A/C error Detection(Unit2),,,3,17,105,", true},
    {0x217203f3, 2, 0, "", "Error,B011,A/C error detected(Unit2),,,3,17,105,", true},
    {0x211003ff, 0, 0, "", "Error,B023,Communication error detected,,,3,17,105,", true},
    {0x41101069, 0, 0, "", "Error,E201,Communication error detected,,,3,17,105,", true},
    {0x22100400, 0, 0, "", "Release,B024,Communication restored,,,3,17,105,"},
    {0x4210106a, 0, 0, "", "Release,E202,Communication restored,,,3,17,105,"},
    // Error code 0: only the message and the ID.
    {0x21100407, 0, 0, "srv", "Error,B031,Communication error detected,,,,,105,"},
    {0x4110106b, 0, 0, "srv", "Error,E203,Communication error detected,,,,,105,"},
    {0x22100408, 0, 0, "", "Release,B032,Communication restored,,,,,105,"},
    {0x4210106c, 0, 0, "", "Release,E204,Communication restored,,,,,105,"},
    // Point setting and operation changes.
    {0x28100385, 40, 0, "", "Settings,A901,Modify lower limit level (40%),,,3,17,105,"},
    {0x28100386, 0, 60, "", "Settings,A902,Modify hot water temp.(High Temp. 60.0),,,3,17,105,"},
    {0x28100387, 1, 0, "", "Settings,A903,Modify HW supply power(High Power),,,3,17,105,"},
    {0x2810038f, 1, 0, "", "Settings,A911,Change main tank(Tank2),,,3,17,105,"},
    {0x3010044d, 1, 0, "", "Status,B101,Start,,,3,17,105,"},
    {0x3010044e, 4, 0, "", "Status,B102,Operation mode changed(Cool),,,3,17,105,"},
    {0x3010044f, 265, 0, "",
     "Status,B103,Setpoint changed(26.5\xB0"
     "C),,,3,17,105,"},
    {0x30100450, 2, 0, "", "Status,B104,Fan speed changed(High),,,3,17,105,"},
    {0x30100451, 3, 0, "", "Status,B105,Airflow Direction(3),,,3,17,105,"},
    {0x30100452, 1, 0, "2",
     "Status,B106,Rmt Ctlr setup(Rmt Ctlr enabled Mode enabled Temp. disabled),,,3,17,105,"},
};

// The dump line of a record, keyed `key`.
inline DumpRecord DumpOf(const EventRecord& r, int32_t key) {
    DumpRecord record = EventDumpRecord(key, r.code, r.value1, r.value2, r.value_text);
    // A digital input; the communication errors with their detail on a
    // BACnet point, whose Code text is the error code (0).
    const bool bacnet = r.code == 0x21100407 || r.code == 0x4110106b;
    record.point_type = bacnet ? "31" : "4";
    record.port = "2";
    record.address = "16";
    record.target = "105";
    return record;
}

}  // namespace history_records_value
