#include "history/event_formatters.h"

// Settings with a value.
#include "history/formatters/setting_value.h"
// Settings chosen from lists, date and time.
#include "history/formatters/setting_choice.h"
// Port, unit and communication errors.
#include "history/formatters/port_unit_comm.h"
// Point setting and operation changes.
#include "history/formatters/point_change.h"
// Two-state texts.
#include "history/formatters/two_state.h"
// Choice-list texts.
#include "history/formatters/choice_list.h"
// Set-point, temperature and analog value texts.
#include "history/formatters/temperature.h"
// Power limit, peak-cut and metering texts.
#include "history/formatters/power_metering.h"
// Hot-water equipment texts.
#include "history/formatters/hot_water.h"
// Management, network and maintenance texts.
#include "history/formatters/management.h"

// The slots in family order; within a family by the lowest code served.  The
// comment names the event numbers of the codes that lead to the slot.
const FormatterSlot_t kEventFormatters[kEventFormatterCount] = {
    // Settings with a value.
    {FormatterFamily::kSettingValue, 0x2410000b, FormatSettingValue},  // 0: A011
    {FormatterFamily::kSettingValue, 0x2410000c, FormatSettingValue},  // 1: A012
    {FormatterFamily::kSettingValue, 0x28100015, FormatSettingValue},  // 2: A021
    {FormatterFamily::kSettingValue, 0x28100016, FormatSettingValue},  // 3: A022
    {FormatterFamily::kSettingValue, 0x28100017, FormatSettingValue},  // 4: A023
    {FormatterFamily::kSettingValue, 0x28100018, FormatSettingValue},  // 5: A024
    {FormatterFamily::kSettingValue, 0x28100019, FormatSettingValue},  // 6: A025
    {FormatterFamily::kSettingValue, 0x2810001a, FormatSettingValue},  // 7: A026
    {FormatterFamily::kSettingValue, 0x2810001b, FormatSettingValue},  // 8: A027
    {FormatterFamily::kSettingValue, 0x2810001f, FormatSettingValue},  // 9: A031
    {FormatterFamily::kSettingValue, 0x28100033, FormatSettingValue},  // 10: A051
    {FormatterFamily::kSettingValue, 0x28100034, FormatSettingValue},  // 11: A052
    {FormatterFamily::kSettingValue, 0x28100035, FormatSettingValue},  // 12: A053
    {FormatterFamily::kSettingValue, 0x28100036, FormatSettingValue},  // 13: A054
    {FormatterFamily::kSettingValue, 0x28100037, FormatSettingValue},  // 14: A055
    {FormatterFamily::kSettingValue, 0x28100038, FormatSettingValue},  // 15: A056
    {FormatterFamily::kSettingValue, 0x28100039, FormatSettingValue},  // 16: A057
    {FormatterFamily::kSettingValue, 0x2810003d, FormatSettingValue},  // 17: A061
    {FormatterFamily::kSettingValue, 0x2810005b, FormatSettingValue},  // 18: A091
    {FormatterFamily::kSettingValue, 0x2810005d, FormatSettingValue},  // 19: A093
    {FormatterFamily::kSettingValue, 0x2810005f, FormatSettingValue},  // 20: A095
    {FormatterFamily::kSettingValue, 0x28100066, FormatSettingValue},  // 21: A102
    {FormatterFamily::kSettingValue, 0x28100067, FormatSettingValue},  // 22: A103
    {FormatterFamily::kSettingValue, 0x2810006f, FormatSettingValue},  // 23: A111
    {FormatterFamily::kSettingValue, 0x28100070, FormatSettingValue},  // 24: A112
    {FormatterFamily::kSettingValue, 0x28100072, FormatSettingValue},  // 25: A114
    {FormatterFamily::kSettingValue, 0x2810007a, FormatSettingValue},  // 26: A122
    {FormatterFamily::kSettingValue, 0x2810008d, FormatSettingValue},  // 27: A141

    // Settings chosen from lists, date and time.
    {FormatterFamily::kSettingChoice, 0x211000a2, FormatSettingChoice},  // 28: A162
    {FormatterFamily::kSettingChoice, 0x28100029, FormatSettingChoice},  // 29: A041
    {FormatterFamily::kSettingChoice, 0x28100065, FormatSettingChoice},  // 30: A101
    {FormatterFamily::kSettingChoice, 0x28100071, FormatSettingChoice},  // 31: A113
    {FormatterFamily::kSettingChoice, 0x28100079, FormatSettingChoice},  // 32: A121
    {FormatterFamily::kSettingChoice, 0x2810007b, FormatSettingChoice},  // 33: A123
    {FormatterFamily::kSettingChoice, 0x28100083, FormatSettingChoice},  // 34: A131
    {FormatterFamily::kSettingChoice, 0x28100084, FormatSettingChoice},  // 35: A132
    {FormatterFamily::kSettingChoice, 0x28100085, FormatSettingChoice},  // 36: A133
    {FormatterFamily::kSettingChoice, 0x28100086, FormatSettingChoice},  // 37: A134
    {FormatterFamily::kSettingChoice, 0x28100087, FormatSettingChoice},  // 38: A135
    {FormatterFamily::kSettingChoice, 0x28100088, FormatSettingChoice},  // 39: A136
    {FormatterFamily::kSettingChoice, 0x281000ab, FormatSettingChoice},  // 40: A171

    // Port, unit and communication errors.
    {FormatterFamily::kPortUnitComm, 0x211003ed, FormatPortUnitComm},  // 41: B005
    {FormatterFamily::kPortUnitComm, 0x211003ff, FormatPortUnitComm},  // 42: B023, E201
    {FormatterFamily::kPortUnitComm, 0x21100407, FormatPortUnitComm},  // 43: B031, E203
    {FormatterFamily::kPortUnitComm, 0x213103e9, FormatPortUnitComm},  // 44: B001
    {FormatterFamily::kPortUnitComm, 0x213103ea, FormatPortUnitComm},  // 45: B002
    {FormatterFamily::kPortUnitComm, 0x213103eb, FormatPortUnitComm},  // 46: B003
    {FormatterFamily::kPortUnitComm, 0x213203f0, FormatPortUnitComm},  // 47: B008, B010, B009
    {FormatterFamily::kPortUnitComm, 0x217203f3, FormatPortUnitComm},  // 48: B011
    {FormatterFamily::kPortUnitComm, 0x22100400, FormatPortUnitComm},  // 49: B024, E202
    {FormatterFamily::kPortUnitComm, 0x22100408, FormatPortUnitComm},  // 50: B032, E204

    // Point setting and operation changes.
    {FormatterFamily::kPointChange, 0x28100385, FormatPointChange},  // 51: A901
    {FormatterFamily::kPointChange, 0x28100386, FormatPointChange},  // 52: A902
    {FormatterFamily::kPointChange, 0x28100387, FormatPointChange},  // 53: A903
    {FormatterFamily::kPointChange, 0x2810038f, FormatPointChange},  // 54: A911
    {FormatterFamily::kPointChange, 0x3010044d, FormatPointChange},  // 55: B101
    {FormatterFamily::kPointChange, 0x3010044e, FormatPointChange},  // 56: B102
    {FormatterFamily::kPointChange, 0x3010044f, FormatPointChange},  // 57: B103
    {FormatterFamily::kPointChange, 0x30100450, FormatPointChange},  // 58: B104
    {FormatterFamily::kPointChange, 0x30100451, FormatPointChange},  // 59: B105
    {FormatterFamily::kPointChange, 0x30100452, FormatPointChange},  // 60: B106

    // Two-state texts.
    {FormatterFamily::kTwoState, 0x241007d3, FormatTwoStateEvent},  // 61: C003
    {FormatterFamily::kTwoState, 0x2410080e, FormatTwoStateEvent},  // 62: C062
    {FormatterFamily::kTwoState, 0x2410082b, FormatTwoStateEvent},  // 63: C091
    {FormatterFamily::kTwoState, 0x281007d1, FormatTwoStateEvent},  // 64: C001
    {FormatterFamily::kTwoState, 0x281007db, FormatTwoStateEvent},  // 65: C011
    {FormatterFamily::kTwoState, 0x281007e5, FormatTwoStateEvent},  // 66: C021
    {FormatterFamily::kTwoState, 0x281007ef, FormatTwoStateEvent},  // 67: C031
    {FormatterFamily::kTwoState, 0x281007f9, FormatTwoStateEvent},  // 68: C041
    {FormatterFamily::kTwoState, 0x28100803, FormatTwoStateEvent},  // 69: C051
    {FormatterFamily::kTwoState, 0x2810080d, FormatTwoStateEvent},  // 70: C061
    {FormatterFamily::kTwoState, 0x28100849, FormatTwoStateEvent},  // 71: C121
    {FormatterFamily::kTwoState, 0x2810084a, FormatTwoStateEvent},  // 72: C122
    {FormatterFamily::kTwoState, 0x2810084b, FormatTwoStateEvent},  // 73: C123
    {FormatterFamily::kTwoState, 0x2810084c, FormatTwoStateEvent},  // 74: C124
    {FormatterFamily::kTwoState, 0x2810084d, FormatTwoStateEvent},  // 75: C125
    {FormatterFamily::kTwoState, 0x2810084e, FormatTwoStateEvent},  // 76: C126
    {FormatterFamily::kTwoState, 0x2810085d, FormatTwoStateEvent},  // 77: C141
    {FormatterFamily::kTwoState, 0x28100b55, FormatTwoStateEvent},  // 78: C901
    {FormatterFamily::kTwoState, 0x28100b56, FormatTwoStateEvent},  // 79: C902
    {FormatterFamily::kTwoState, 0x30100454, FormatTwoStateEvent},  // 80: B108
    {FormatterFamily::kTwoState, 0x3010045a, FormatTwoStateEvent},  // 81: B114
    {FormatterFamily::kTwoState, 0x30100471, FormatTwoStateEvent},  // 82: B137
    {FormatterFamily::kTwoState, 0x41101009, FormatTwoStateEvent},  // 83: E105, E111
    {FormatterFamily::kTwoState, 0x48100fc9, FormatTwoStateEvent},  // 84: E041
    {FormatterFamily::kTwoState, 0x48100fe7, FormatTwoStateEvent},  // 85: E071
    {FormatterFamily::kTwoState, 0x48100fe8, FormatTwoStateEvent},  // 86: E072
    {FormatterFamily::kTwoState, 0x48100ff1, FormatTwoStateEvent},  // 87: E081
    {FormatterFamily::kTwoState, 0x48100ff2, FormatTwoStateEvent},  // 88: E082
    {FormatterFamily::kTwoState, 0x48100ffb, FormatTwoStateEvent},  // 89: E091
    {FormatterFamily::kTwoState, 0x48101012, FormatTwoStateEvent},  // 90: E114

    // Choice-list texts.
    {FormatterFamily::kChoiceList, 0x30100458, FormatChoiceListEvent},  // 91: B112
    {FormatterFamily::kChoiceList, 0x30100459, FormatChoiceListEvent},  // 92: B113
    {FormatterFamily::kChoiceList, 0x30100466, FormatChoiceListEvent},  // 93: B126
    {FormatterFamily::kChoiceList, 0x30100467, FormatChoiceListEvent},  // 94: B127
    {FormatterFamily::kChoiceList, 0x30100468, FormatChoiceListEvent},  // 95: B128
    {FormatterFamily::kChoiceList, 0x3010046a, FormatChoiceListEvent},  // 96: B130
    {FormatterFamily::kChoiceList, 0x3010046b, FormatChoiceListEvent},  // 97: B131
    {FormatterFamily::kChoiceList, 0x41100fb7, FormatChoiceListEvent},  // 98: E023
    {FormatterFamily::kChoiceList, 0x4110105f, FormatChoiceListEvent},  // 99: E191
    {FormatterFamily::kChoiceList, 0x41101060, FormatChoiceListEvent},  // 100: E192
    {FormatterFamily::kChoiceList, 0x44101057, FormatChoiceListEvent},  // 101: E183
    {FormatterFamily::kChoiceList, 0x48100fd3, FormatChoiceListEvent},  // 102: E051
    {FormatterFamily::kChoiceList, 0x48101055, FormatChoiceListEvent},  // 103: E181
    {FormatterFamily::kChoiceList, 0x48101087, FormatChoiceListEvent},  // 104: E231

    // Set-point, temperature and analog value texts.
    {FormatterFamily::kTemperature, 0x2810083f, FormatTempDifferentialEvent},  // 105: C111
    {FormatterFamily::kTemperature, 0x28100840, FormatTempDifferentialEvent},  // 106: C112
    {FormatterFamily::kTemperature, 0x28100841, FormatTempDifferentialEvent},  // 107: C113
    {FormatterFamily::kTemperature, 0x28100842, FormatTempDifferentialEvent},  // 108: C114
    {FormatterFamily::kTemperature, 0x28100843, FormatTempDifferentialEvent},  // 109: C115
    {FormatterFamily::kTemperature, 0x28100844, FormatTempDifferentialEvent},  // 110: C116
    {FormatterFamily::kTemperature, 0x30100455, FormatSetTempLimitEvent},      // 111: B109
    {FormatterFamily::kTemperature, 0x30100456, FormatSetTempLimitEvent},      // 112: B110
    {FormatterFamily::kTemperature, 0x3010045b, FormatModifiedSettingEvent},   // 113: B115
    {FormatterFamily::kTemperature, 0x30100469, FormatModifiedSettingEvent},   // 114: B129
    {FormatterFamily::kTemperature, 0x48101023, FormatAnalogValueEvent},       // 115: E131
    {FormatterFamily::kTemperature, 0x48101024, FormatAnalogValueEvent},       // 116: E132
    {FormatterFamily::kTemperature, 0x48101025, FormatAnalogValueEvent},       // 117: E133
    {FormatterFamily::kTemperature, 0x48101325, FormatMaxHotWaterTempEvent},   // 118: E901

    // Power limit, peak-cut and metering texts.
    {FormatterFamily::kPowerMetering, 0x21310beb, FormatPowerMetering},  // 119: D051
    {FormatterFamily::kPowerMetering, 0x21310bec, FormatPowerMetering},  // 120: D052
    {FormatterFamily::kPowerMetering, 0x21310bed, FormatPowerMetering},  // 121: D053
    {FormatterFamily::kPowerMetering, 0x21310bf2, FormatPowerMetering},  // 122: D058
    {FormatterFamily::kPowerMetering, 0x21310bf3, FormatPowerMetering},  // 123: D059
    {FormatterFamily::kPowerMetering, 0x21310bf4, FormatPowerMetering},  // 124: D060
    {FormatterFamily::kPowerMetering, 0x21310bf5, FormatPowerMetering},  // 125: D061
    {FormatterFamily::kPowerMetering, 0x21310bf6, FormatPowerMetering},  // 126: D062
    {FormatterFamily::kPowerMetering, 0x21310bf7, FormatPowerMetering},  // 127: D063
    {FormatterFamily::kPowerMetering, 0x21310bf8, FormatPowerMetering},  // 128: D064
    {FormatterFamily::kPowerMetering, 0x24100821, FormatPowerMetering},  // 129: C081
    {FormatterFamily::kPowerMetering, 0x24100822, FormatPowerMetering},  // 130: C082
    {FormatterFamily::kPowerMetering, 0x24100853, FormatPowerMetering},  // 131: C131
    {FormatterFamily::kPowerMetering, 0x24100856, FormatPowerMetering},  // 132: C134
    {FormatterFamily::kPowerMetering, 0x24100bf1, FormatPowerMetering},  // 133: D057
    {FormatterFamily::kPowerMetering, 0x2810084f, FormatPowerMetering},  // 134: C127
    {FormatterFamily::kPowerMetering, 0x44101005, FormatPowerMetering},  // 135: E101
    {FormatterFamily::kPowerMetering, 0x48101019, FormatPowerMetering},  // 136: E121

    // Hot-water equipment texts.
    {FormatterFamily::kHotWater, 0x21100770, FormatHotWater},  // 137: B904, E911
    {FormatterFamily::kHotWater, 0x2172076e, FormatHotWater},  // 138: B902
    {FormatterFamily::kHotWater, 0x2210076f, FormatHotWater},  // 139: B903
    {FormatterFamily::kHotWater, 0x22100771, FormatHotWater},  // 140: B905, E912
    {FormatterFamily::kHotWater, 0x3010079f, FormatHotWater},  // 141: B951
    {FormatterFamily::kHotWater, 0x48101326, FormatHotWater},  // 142: E902
    {FormatterFamily::kHotWater, 0x48101331, FormatHotWater},  // 143: E913

    // Management, network and maintenance texts.
    {FormatterFamily::kManagement, 0x41101008, FormatManagement},  // 144: E104
    {FormatterFamily::kManagement, 0x4110106d, FormatManagement},  // 145: E205
    {FormatterFamily::kManagement, 0x48100fab, FormatManagement},  // 146: E011
    {FormatterFamily::kManagement, 0x48100fb5, FormatManagement},  // 147: E021
    {FormatterFamily::kManagement, 0x48100fb6, FormatManagement},  // 148: E022
    {FormatterFamily::kManagement, 0x48100fdd, FormatManagement},  // 149: E061
    {FormatterFamily::kManagement, 0x48101056, FormatManagement},  // 150: E182
    {FormatterFamily::kManagement, 0x48101073, FormatManagement},  // 151: E211
    {FormatterFamily::kManagement, 0x48101074, FormatManagement},  // 152: E212
    {FormatterFamily::kManagement, 0x4810109b, FormatManagement},  // 153: E251
};
