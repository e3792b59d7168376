#include "history/event_table.h"

#include <algorithm>

namespace {

constexpr uint32_t kErr = kHistoryCategoryError;
constexpr uint32_t kRel = kHistoryCategoryRelease;
constexpr uint32_t kCtl = kHistoryCategoryControl;
constexpr uint32_t kSet = kHistoryCategorySettings;
constexpr uint32_t kSta = kHistoryCategoryStatus;

// The handler kinds, short for the rows below.
constexpr EventHandlerKind kPlain = EventHandlerKind::kMessage;
constexpr EventHandlerKind kPort = EventHandlerKind::kMessagePort;
constexpr EventHandlerKind kPoint = EventHandlerKind::kMessagePoint;
constexpr EventHandlerKind kRawAddress = EventHandlerKind::kMessagePointRawAddress;
constexpr EventHandlerKind kPointCode = EventHandlerKind::kMessagePointCode;
constexpr EventHandlerKind kMail = EventHandlerKind::kMessageMail;

// The Contents message and the kind of the texts that follow it.
constexpr EventHandler_t Msg(EventHandlerKind kind, int16_t message) {
    return EventHandler_t{kind, message, -1};
}
// The formatter of a slot.
constexpr EventHandler_t Formatter(int16_t slot) {
    return EventHandler_t{EventHandlerKind::kFormatter, -1, slot};
}

}  // namespace

// The comment gives the English text of a message, or what a formatter
// makes.
const EventTableEntry_t kEventTable[kEventTableSize] = {
    {0x2110003f, u"A063", kErr, Msg(kMail, 1020)},  // "Failed to send E-mail."
    {0x21100040, u"A064", kErr, Msg(kMail, 1021)},  // "Resend E-mail."
    {0x21100041, u"A065", kErr, Msg(kMail, 1022)},  // "Communication timeout."
    {0x21100042, u"A066", kErr, Msg(kMail, 1023)},  // "Unable to connect to POP server."
    {0x21100043, u"A067", kErr, Msg(kMail, 1024)},  // "Unable to connect to SMTP server."
    {0x21100044, u"A068", kErr, Msg(kMail, 1025)},  // "User credentials for POP server failed."
    {0x21100045, u"A069", kErr, Msg(kMail, 1026)},  // "SMTP server did not respond."
    {0x21100046, u"A070", kErr, Msg(kMail, 1027)},  // "Connection was rejected by SMTP server."
    {0x21100047, u"A071", kErr, Msg(kMail, 1167)},  // "SMTP user authentication failed."
    {0x21100048, u"A072", kErr, Msg(kMail, 1168)},  // "Other authentication method is required."
    {0x211000a2, u"A162", kErr, Formatter(28)},     // setting from a list, date or time
    // "Internet connection is disconnected for any reason."
    {0x211000a4, u"A164", kErr, Msg(kPlain, 3007)},
    {0x21100390, u"A912", kErr, Msg(kPoint, 4677)},       // "Failed to change main tank."
    {0x211003ed, u"B005", kErr, Formatter(41)},           // port, unit or communication error
    {0x211003ee, u"B006", kErr, Msg(kPort, 1426)},        // "Xr port autoconfig. error"
    {0x211003ef, u"B007", kErr, Msg(kPort, 1428)},        // "Xr port transmission buffer overflow"
    {0x211003ff, u"B023", kErr, Formatter(42)},           // port, unit or communication error
    {0x21100407, u"B031", kErr, Formatter(43)},           // port, unit or communication error
    {0x21100770, u"B904", kErr, Formatter(137)},          // hot-water equipment
    {0x21100bb9, u"D001", kErr, Msg(kPlain, 4216)},       // "Database save failed"
    {0x21100bef, u"D055", kErr, Msg(kPlain, 4222)},       // "QDX Backup Start."
    {0x21100bf9, u"D065", kErr, Msg(kRawAddress, 4523)},  // "Comm Err detected Ic QDX data"
    {0x213103e9, u"B001", kErr, Formatter(44)},           // port, unit or communication error
    {0x213103ea, u"B002", kErr, Formatter(45)},           // port, unit or communication error
    {0x213103eb, u"B003", kErr, Formatter(46)},           // port, unit or communication error
    {0x213103ec, u"B004", kErr, Msg(kPort, 3323)},        // "Xr Plus Adptr Comm Err"
    {0x21310855, u"C133", kErr, Msg(kPlain, 1714)},       // "Out sync. sig error"
    {0x21310beb, u"D051", kErr, Formatter(119)},          // power limit, peak cut or metering
    {0x21310bec, u"D052", kErr, Formatter(120)},          // power limit, peak cut or metering
    {0x21310bed, u"D053", kErr, Formatter(121)},          // power limit, peak cut or metering
    {0x21310bf0, u"D056", kErr, Msg(kPlain, 4223)},       // "Corrupt QDX data"
    {0x21310bf2, u"D058", kErr, Formatter(122)},          // power limit, peak cut or metering
    {0x21310bf3, u"D059", kErr, Formatter(123)},          // power limit, peak cut or metering
    {0x21310bf4, u"D060", kErr, Formatter(124)},          // power limit, peak cut or metering
    {0x21310bf5, u"D061", kErr, Formatter(125)},          // power limit, peak cut or metering
    {0x21310bf6, u"D062", kErr, Formatter(126)},          // power limit, peak cut or metering
    {0x21310bf7, u"D063", kErr, Formatter(127)},          // power limit, peak cut or metering
    {0x21310bf8, u"D064", kErr, Formatter(128)},          // power limit, peak cut or metering
    {0x21310f3d, u"D901", kErr, Msg(kPlain, 4680)},       // "Failed to write HW Sys. data"
    {0x213203f0, u"B008", kErr, Formatter(47)},           // port, unit or communication error
    {0x217203f2, u"B010", kErr, Formatter(47)},           // port, unit or communication error
    {0x217203f3, u"B011", kErr, Formatter(48)},           // port, unit or communication error
    {0x217203f5, u"B013", kErr, Msg(kPointCode, 4169)},   // "A/C error Detection"
    {0x217203f6, u"B014", kErr, Msg(kPointCode, 4170)},   // "A/C error detected"
    {0x217203f8, u"B016", kErr, Msg(kPointCode, 4172)},   // "Equipment error Detection"
    {0x217203f9, u"B017", kErr, Msg(kPointCode, 4173)},   // "Equipment error detected"
    {0x2172076e, u"B902", kErr, Formatter(138)},          // hot-water equipment
    {0x217403fb, u"B019", kErr, Msg(kPointCode, 4175)},   // "Analog upper limit error detected"
    {0x217403fc, u"B020", kErr, Msg(kPointCode, 4176)},   // "Analog lower limit error detected"
    {0x217807e7, u"C023", kErr, Msg(kPlain, 3332)},       // "Signal on"
    {0x221003f1, u"B009", kRel, Formatter(47)},           // port, unit or communication error
    {0x221003f4, u"B012", kRel, Msg(kPoint, 4171)},       // "A/C error Restoration"
    {0x221003f7, u"B015", kRel, Msg(kPointCode, 4172)},   // "Equipment error Detection"
    {0x221003fa, u"B018", kRel, Msg(kPoint, 4174)},       // "Equipment error Restoration"
    {0x221003fd, u"B021", kRel, Msg(kPoint, 4177)},       // "Analog upper limit error Restoration"
    {0x221003fe, u"B022", kRel, Msg(kPoint, 4178)},       // "Analog lower limit error Restoration"
    {0x22100400, u"B024", kRel, Formatter(49)},           // port, unit or communication error
    {0x22100408, u"B032", kRel, Formatter(50)},           // port, unit or communication error
    {0x2210076f, u"B903", kRel, Formatter(139)},          // hot-water equipment
    {0x22100771, u"B905", kRel, Formatter(140)},          // hot-water equipment
    {0x221007e8, u"C024", kRel, Msg(kPlain, 3333)},       // "Signal off"
    {0x221007e9, u"C025", kRel, Msg(kPlain, 4199)},       // "Forcibly release Emergency stop"
    {0x221007ea, u"C026", kRel, Msg(kPlain, 4200)},       // "Release Emergency stop"
    {0x22100bfa, u"D066", kRel, Msg(kRawAddress, 4524)},  // "Comm Err restored Ic QDX data"
    {0x24100001, u"A001", kCtl, Msg(kPlain, 1017)},       // "Start Up"
    {0x2410000b, u"A011", kCtl, Formatter(0)},            // setting with a value
    {0x2410000c, u"A012", kCtl, Formatter(1)},            // setting with a value
    {0x2410003e, u"A062", kCtl, Msg(kMail, 1004)},        // "E-mail sent."
    {0x24100097, u"A151", kCtl, Msg(kPlain, 4159)},       // "Backup executed."
    {0x24100098, u"A152", kCtl, Msg(kPlain, 4160)},       // "Backup interrupted."
    {0x241007d2, u"C002", kCtl, Msg(kPlain, 3945)},       // "Schedule executed"
    {0x241007d3, u"C003", kCtl, Formatter(61)},           // two-state text
    {0x241007d4, u"C004", kCtl, Msg(kPlain, 2876)},       // "Start (Pre-Cool/Heat)"
    {0x241007dc, u"C012", kCtl, Msg(kPlain, 3943)},       // "Ilk Ctrl executed"
    {0x241007e6, u"C022", kCtl, Msg(kPlain, 4198)},       // "Perform Emergency stop"
    {0x2410080e, u"C062", kCtl, Formatter(62)},           // two-state text
    {0x24100817, u"C071", kCtl, Msg(kPoint, 3337)},       // "Timer Start"
    {0x24100818, u"C072", kCtl, Msg(kPoint, 4209)},       // "Stopped by Timer Extension"
    {0x24100821, u"C081", kCtl, Formatter(129)},          // power limit, peak cut or metering
    {0x24100822, u"C082", kCtl, Formatter(130)},          // power limit, peak cut or metering
    {0x2410082b, u"C091", kCtl, Formatter(63)},           // two-state text
    {0x24100835, u"C101", kCtl, Msg(kPort, 3338)},        // "Central Control is enabled."
    {0x24100836, u"C102", kCtl, Msg(kPort, 3339)},        // "Central Control is disabled."
    {0x24100845, u"C117", kCtl, Msg(kPoint, 4306)},       // "Setback Off"
    {0x24100853, u"C131", kCtl, Formatter(131)},          // power limit, peak cut or metering
    {0x24100856, u"C134", kCtl, Formatter(132)},          // power limit, peak cut or metering
    {0x24100bf1, u"D057", kCtl, Formatter(133)},          // power limit, peak cut or metering
    {0x28100015, u"A021", kSet, Formatter(2)},            // setting with a value
    {0x28100016, u"A022", kSet, Formatter(3)},            // setting with a value
    {0x28100017, u"A023", kSet, Formatter(4)},            // setting with a value
    {0x28100018, u"A024", kSet, Formatter(5)},            // setting with a value
    {0x28100019, u"A025", kSet, Formatter(6)},            // setting with a value
    {0x2810001a, u"A026", kSet, Formatter(7)},            // setting with a value
    {0x2810001b, u"A027", kSet, Formatter(8)},            // setting with a value
    {0x2810001c, u"A028", kSet, Msg(kPlain, 4127)},       // "Area CSV ipt"
    {0x2810001f, u"A031", kSet, Formatter(9)},            // setting with a value
    {0x28100029, u"A041", kSet, Formatter(29)},           // setting from a list, date or time
    {0x28100033, u"A051", kSet, Formatter(10)},           // setting with a value
    {0x28100034, u"A052", kSet, Formatter(11)},           // setting with a value
    {0x28100035, u"A053", kSet, Formatter(12)},           // setting with a value
    {0x28100036, u"A054", kSet, Formatter(13)},           // setting with a value
    {0x28100037, u"A055", kSet, Formatter(14)},           // setting with a value
    {0x28100038, u"A056", kSet, Formatter(15)},           // setting with a value
    {0x28100039, u"A057", kSet, Formatter(16)},           // setting with a value
    {0x2810003d, u"A061", kSet, Formatter(17)},           // setting with a value
    {0x28100051, u"A081", kSet, Msg(kPlain, 4140)},       // "Web User registered"
    {0x28100052, u"A082", kSet, Msg(kPlain, 4141)},       // "Web User deleted"
    {0x28100053, u"A083", kSet, Msg(kPlain, 4142)},       // "Web Pwd modified"
    {0x2810005b, u"A091", kSet, Formatter(18)},           // setting with a value
    {0x2810005c, u"A092", kSet, Msg(kPlain, 4143)},       // "Modify Password for administrator"
    {0x2810005d, u"A093", kSet, Formatter(19)},           // setting with a value
    {0x2810005e, u"A094", kSet, Msg(kPlain, 4144)},  // "Modify Password to release Screen Lock"
    {0x2810005f, u"A095", kSet, Formatter(20)},      // setting with a value
    {0x28100060, u"A096", kSet, Msg(kPlain, 4701)},  // "Modify Password to release HWS Screen Lock"
    {0x28100065, u"A101", kSet, Formatter(30)},      // setting from a list, date or time
    {0x28100066, u"A102", kSet, Formatter(21)},      // setting with a value
    {0x28100067, u"A103", kSet, Formatter(22)},      // setting with a value
    {0x2810006f, u"A111", kSet, Formatter(23)},      // setting with a value
    {0x28100070, u"A112", kSet, Formatter(24)},      // setting with a value
    {0x28100071, u"A113", kSet, Formatter(31)},      // setting from a list, date or time
    {0x28100072, u"A114", kSet, Formatter(25)},      // setting with a value
    {0x28100079, u"A121", kSet, Formatter(32)},      // setting from a list, date or time
    {0x2810007a, u"A122", kSet, Formatter(26)},      // setting with a value
    {0x2810007b, u"A123", kSet, Formatter(33)},      // setting from a list, date or time
    {0x28100083, u"A131", kSet, Formatter(34)},      // setting from a list, date or time
    {0x28100084, u"A132", kSet, Formatter(35)},      // setting from a list, date or time
    {0x28100085, u"A133", kSet, Formatter(36)},      // setting from a list, date or time
    {0x28100086, u"A134", kSet, Formatter(37)},      // setting from a list, date or time
    {0x28100087, u"A135", kSet, Formatter(38)},      // setting from a list, date or time
    {0x28100088, u"A136", kSet, Formatter(39)},      // setting from a list, date or time
    {0x2810008d, u"A141", kSet, Formatter(27)},      // setting with a value
    {0x281000a1, u"A161", kSet, Msg(kPlain, 4161)},  // "Internet connection completed"
    {0x281000a3, u"A163", kSet, Msg(kPlain, 4163)},  // "Internet connection released"
    {0x281000ab, u"A171", kSet, Formatter(40)},      // setting from a list, date or time
    {0x28100385, u"A901", kSet, Formatter(51)},      // point setting or operation change
    {0x28100386, u"A902", kSet, Formatter(52)},      // point setting or operation change
    {0x28100387, u"A903", kSet, Formatter(53)},      // point setting or operation change
    {0x2810038f, u"A911", kSet, Formatter(54)},      // point setting or operation change
    {0x281007d1, u"C001", kSet, Formatter(64)},      // two-state text
    {0x281007db, u"C011", kSet, Formatter(65)},      // two-state text
    {0x281007e5, u"C021", kSet, Formatter(66)},      // two-state text
    {0x281007ef, u"C031", kSet, Formatter(67)},      // two-state text
    {0x281007f9, u"C041", kSet, Formatter(68)},      // two-state text
    {0x28100803, u"C051", kSet, Formatter(69)},      // two-state text
    {0x2810080d, u"C061", kSet, Formatter(70)},      // two-state text
    {0x28100823, u"C083", kSet, Msg(kPlain, 1085)},  // "Suspend Energy Saving Control"
    {0x28100824, u"C084", kSet, Msg(kPlain, 2887)},  // "Resume Energy Saving Control"
    {0x2810083f, u"C111", kSet, Formatter(105)},     // set point or temperature
    {0x28100840, u"C112", kSet, Formatter(106)},     // set point or temperature
    {0x28100841, u"C113", kSet, Formatter(107)},     // set point or temperature
    {0x28100842, u"C114", kSet, Formatter(108)},     // set point or temperature
    {0x28100843, u"C115", kSet, Formatter(109)},     // set point or temperature
    {0x28100844, u"C116", kSet, Formatter(110)},     // set point or temperature
    {0x28100849, u"C121", kSet, Formatter(71)},      // two-state text
    {0x2810084a, u"C122", kSet, Formatter(72)},      // two-state text
    {0x2810084b, u"C123", kSet, Formatter(73)},      // two-state text
    {0x2810084c, u"C124", kSet, Formatter(74)},      // two-state text
    {0x2810084d, u"C125", kSet, Formatter(75)},      // two-state text
    {0x2810084e, u"C126", kSet, Formatter(76)},      // two-state text
    {0x2810084f, u"C127", kSet, Formatter(134)},     // power limit, peak cut or metering
    {0x2810085d, u"C141", kSet, Formatter(77)},      // two-state text
    {0x28100b55, u"C901", kSet, Formatter(78)},      // two-state text
    {0x28100b56, u"C902", kSet, Formatter(79)},      // two-state text
    {0x28100bba, u"D002", kSet, Msg(kPlain, 4217)},  // "Group Settings modified"
    {0x28100bbb, u"D003", kSet, Msg(kPlain, 4218)},  // "Planned energy consumption modified"
    {0x28100bbc, u"D004", kSet, Msg(kPlain, 4219)},  // "Consumed energy modified"
    {0x3010044d, u"B101", kSta, Formatter(55)},      // point setting or operation change
    {0x3010044e, u"B102", kSta, Formatter(56)},      // point setting or operation change
    {0x3010044f, u"B103", kSta, Formatter(57)},      // point setting or operation change
    {0x30100450, u"B104", kSta, Formatter(58)},      // point setting or operation change
    {0x30100451, u"B105", kSta, Formatter(59)},      // point setting or operation change
    {0x30100452, u"B106", kSta, Formatter(60)},      // point setting or operation change
    {0x30100453, u"B107", kSta, Msg(kPoint, 144)},   // "Filter Sign Reset"
    {0x30100454, u"B108", kSta, Formatter(80)},      // two-state text
    {0x30100455, u"B109", kSta, Formatter(111)},     // set point or temperature
    {0x30100456, u"B110", kSta, Formatter(112)},     // set point or temperature
    {0x30100458, u"B112", kSta, Formatter(91)},      // choice-list text
    {0x30100459, u"B113", kSta, Formatter(92)},      // choice-list text
    {0x3010045a, u"B114", kSta, Formatter(81)},      // two-state text
    {0x3010045b, u"B115", kSta, Formatter(113)},     // set point or temperature
    {0x30100466, u"B126", kSta, Formatter(93)},      // choice-list text
    {0x30100467, u"B127", kSta, Formatter(94)},      // choice-list text
    {0x30100468, u"B128", kSta, Formatter(95)},      // choice-list text
    {0x30100469, u"B129", kSta, Formatter(114)},     // set point or temperature
    {0x3010046a, u"B130", kSta, Formatter(96)},      // choice-list text
    {0x3010046b, u"B131", kSta, Formatter(97)},      // choice-list text
    {0x30100471, u"B137", kSta, Formatter(82)},      // two-state text
    {0x3010079f, u"B951", kSta, Formatter(141)},     // hot-water equipment
    {0x41100fb7, u"E023", kErr, Formatter(98)},      // choice-list text
    {0x41101008, u"E104", kErr, Formatter(144)},     // management, network or maintenance
    {0x41101009, u"E105", kErr, Formatter(83)},      // two-state text
    {0x41101010, u"E112", kErr, Msg(kPort, 3348)},   // "M16C driv send timeout"
    {0x41101011, u"E113", kErr, Msg(kPort, 3349)},   // "M16C rcv buff ovrflow"
    {0x41101013, u"E115", kErr, Msg(kPoint, 1425)},  // "Xr equipment connection error"
    {0x41101014, u"E116", kErr, Msg(kPort, 3350)},   // "Micom Xr buff ovrflow"
    {0x41101015, u"E117", kErr, Msg(kPort, 3351)},   // "Unification buff ovrflow"
    {0x4110105f, u"E191", kErr, Formatter(99)},      // choice-list text
    {0x41101060, u"E192", kErr, Formatter(100)},     // choice-list text
    {0x41101069, u"E201", kErr, Formatter(42)},      // port, unit or communication error
    {0x4110106b, u"E203", kErr, Formatter(43)},      // port, unit or communication error
    {0x4110106d, u"E205", kErr, Formatter(145)},     // management, network or maintenance
    {0x4110132f, u"E911", kErr, Formatter(137)},     // hot-water equipment
    {0x4210106a, u"E202", kRel, Formatter(49)},      // port, unit or communication error
    {0x4210106c, u"E204", kRel, Formatter(50)},      // port, unit or communication error
    {0x42101330, u"E912", kRel, Formatter(140)},     // hot-water equipment
    {0x44100fa1, u"E001", kCtl, Msg(kPlain, 3291)},  // "Logged in"
    {0x44100fa2, u"E002", kCtl, Msg(kPlain, 3292)},  // "Logged out"
    {0x44101005, u"E101", kCtl, Formatter(135)},     // power limit, peak cut or metering
    {0x44101041, u"E161", kCtl, Msg(kPlain, 4249)},  // "Version up executed."
    {0x4410104b, u"E171", kCtl, Msg(kPlain, 4250)},  // "Restore executed."
    {0x44101057, u"E183", kCtl, Formatter(101)},     // choice-list text
    {0x48100fab, u"E011", kSet, Formatter(146)},     // management, network or maintenance
    {0x48100fb5, u"E021", kSet, Formatter(147)},     // management, network or maintenance
    {0x48100fb6, u"E022", kSet, Formatter(148)},     // management, network or maintenance
    {0x48100fbf, u"E031", kSet, Msg(kPlain, 4226)},  // "Activation enabled"
    {0x48100fc9, u"E041", kSet, Formatter(84)},      // two-state text
    {0x48100fd3, u"E051", kSet, Formatter(102)},     // choice-list text
    {0x48100fdd, u"E061", kSet, Formatter(149)},     // management, network or maintenance
    {0x48100fe7, u"E071", kSet, Formatter(85)},      // two-state text
    {0x48100fe8, u"E072", kSet, Formatter(86)},      // two-state text
    {0x48100ff1, u"E081", kSet, Formatter(87)},      // two-state text
    {0x48100ff2, u"E082", kSet, Formatter(88)},      // two-state text
    {0x48100ffb, u"E091", kSet, Formatter(89)},      // two-state text
    {0x48101006, u"E102", kSet, Msg(kPlain, 2889)},  // "Inactivation executed"
    {0x48101007, u"E103", kSet, Msg(kPlain, 2890)},  // "Inactivation completed"
    {0x4810100f, u"E111", kSet, Formatter(83)},      // two-state text
    {0x48101012, u"E114", kSet, Formatter(90)},      // two-state text
    {0x48101019, u"E121", kSet, Formatter(136)},     // power limit, peak cut or metering
    {0x48101023, u"E131", kSet, Formatter(115)},     // set point or temperature
    {0x48101024, u"E132", kSet, Formatter(116)},     // set point or temperature
    {0x48101025, u"E133", kSet, Formatter(117)},     // set point or temperature
    {0x4810102d, u"E141", kSet, Msg(kPlain, 3355)},  // "Time changed."
    {0x48101037, u"E151", kSet, Msg(kPlain, 4351)},  // "Layout Screen Data Input"
    {0x48101055, u"E181", kSet, Formatter(103)},     // choice-list text
    {0x48101056, u"E182", kSet, Formatter(150)},     // management, network or maintenance
    {0x48101073, u"E211", kSet, Formatter(151)},     // management, network or maintenance
    {0x48101074, u"E212", kSet, Formatter(152)},     // management, network or maintenance
    {0x4810107d, u"E221", kSet, Msg(kPlain, 784)},   // "Data Clear"
    {0x48101087, u"E231", kSet, Formatter(104)},     // choice-list text
    {0x48101088, u"E232", kSet, Msg(kPlain, 4507)},  // "Modify Power Limit Control Setup"
    {0x4810109b, u"E251", kSet, Formatter(153)},     // management, network or maintenance
    {0x48101325, u"E901", kSet, Formatter(118)},     // set point or temperature
    {0x48101326, u"E902", kSet, Formatter(142)},     // hot-water equipment
    {0x48101327, u"E903", kSet, Msg(kPoint, 4224)},  // "Mgmt. Point added"
    {0x48101328, u"E904", kSet, Msg(kPoint, 4225)},  // "Mgmt. Point deleted"
    {0x48101331, u"E913", kSet, Formatter(143)},     // hot-water equipment
    {0x50101058, u"E184", kSta, Msg(kPlain, 4255)},  // "Leakage Check start"
    {0x50101059, u"E185", kSta, Msg(kPlain, 4256)},  // "Leakage Check end"
    {0x5010105a, u"E186", kSta, Msg(kPlain, 4257)},  // "Leakage Check stop"
};

namespace {

// The places of the table's entries by their codes' hash, probed in turn:
// a row asks for its code once, and the codes of a history come in any
// order.
class EventCodeIndex {
public:
    EventCodeIndex() {
        for (uint16_t& place : places_) {
            place = kNone;
        }
        for (int32_t i = 0; i < kEventTableSize; ++i) {
            size_t at = SlotOf(kEventTable[i].code);
            while (places_[at] != kNone) {
                at = (at + 1) & (kSlots - 1);
            }
            places_[at] = static_cast<uint16_t>(i);
        }
    }

    const EventTableEntry_t* Find(uint32_t code) const {
        for (size_t at = SlotOf(code);; at = (at + 1) & (kSlots - 1)) {
            const uint16_t place = places_[at];
            if (place == kNone) {
                return nullptr;
            }
            if (kEventTable[place].code == code) {
                return &kEventTable[place];
            }
        }
    }

private:
    static constexpr size_t kSlots = 1024;  // a power of two, at least four times the entries
    static_assert(kSlots >= 4 * kEventTableSize);
    static constexpr uint16_t kNone = 0xFFFF;
    static size_t SlotOf(uint32_t code) {
        return static_cast<size_t>((uint64_t{code} * 0x9E3779B97F4A7C15ull) >> 54);
    }
    uint16_t places_[kSlots];
};

}  // namespace

const EventTableEntry_t* FindEventEntry(uint32_t code) {
    static const EventCodeIndex index;
    return index.Find(code);
}
