// What the page of the history event texts says in words: its head, and
// for the codes whose texts are computed rather than chosen, a sentence and
// the values of the examples that the generator runs through the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace event_texts_page {

inline constexpr char kPageHead[] =
    "# History event texts\n"
    "\n"
    "Made by `tools/history_events/gen_event_codes` from the built program:\n"
    "for every event code whose Contents text is made from the record's\n"
    "values (\"from the values\" in [history_event_codes.md](history_event_codes.md)),\n"
    "the generator runs `tabulon` on history sites whose dumps hold records of\n"
    "that code and copies what the saved file shows. Do not edit by hand.\n"
    "\n"
    "Each table gives the Contents cell by the values of the dump line: field\n"
    "10 (the first event value), 11 (the second), 12 (the display type) and 13\n"
    "(the text value). Its rows first vary field 10 (field 11 0, field 12 101,\n"
    "field 13 `abc`); then, where it matters, field 11 with field 10 = 1 (and\n"
    "with field 10 = 0 where that chooses otherwise); then\n"
    "field 13 with fields 10 and 11 0, where a number in it changes the text;\n"
    "last the examples of the code's note. In a text, `{10}`, `{11}` and `{12}`\n"
    "stand for the decimal number of that field and `{13}` for field 13 as it\n"
    "stands (its first 32 units). The values tried are -1 to 12, 37, 225,\n"
    "1000 and 4321, and where a list goes on, 13 to 127 in chunks of 16 until\n"
    "a chunk holds no value with a text of its own: \"any\" holds for every\n"
    "value, \"any other\" for every value that no row above it names.\n"
    "\"refused\" means that one record with those values makes the whole\n"
    "export fail with \"File Output Error\" (status 74), and no file is written.\n"
    "\n"
    "\"Fills\" names the cells besides Contents that the code's rows fill from\n"
    "fields 17 to 20 (how they are written is in\n"
    "[history_dump.md](history_dump.md#name-port-address-id-and-code)).\n"
    "\n"
    "Temperatures: a value in tenths of a degree (a set point, a limit, a\n"
    "recovery or setback differential) is a Celsius value times ten; it is\n"
    "written with one decimal or rounded to whole degrees (half away from\n"
    "zero: 225 gives 23, -25 gives -3) as each note says. Where the\n"
    "temperature unit (always the system default user's, user 1 of the\n"
    "accounts file) is Fahrenheit, a set point or limit is converted to\n"
    "whole degrees, an exact half rounded down (225, 72.5 °F, gives 72),\n"
    "and a differential is converted as a difference, times 1.8 without the\n"
    "32, and rounded (225 gives 41); the notes' rows in °F are run on a site\n"
    "whose accounts file gives user 1 Fahrenheit. A value's decimal mark\n"
    "follows the export user's decimal-comma preference like every other\n"
    "number of the file (22.5 or 22,5; the preference of line 11 holds only\n"
    "for a group entry, user 10 to 14). A hot-water temperature is whole\n"
    "degrees, held within -127 to 127 (and converted in Fahrenheit).\n"
    "\n";

struct NoteExample {
    int32_t value1;
    int32_t value2;
    std::string value_text;
    int32_t point_type = 101;
    bool fahrenheit = false;  // run on a site whose user 1 takes Fahrenheit
};

struct Note {
    uint32_t code;
    const char* text;
    std::vector<NoteExample> examples;
};

inline const std::vector<Note>& Notes() {
    static const std::vector<Note> notes = {
        {0x21100770,
         "Field 10 is the kind of equipment (0 a tank, 1 heat-pump equipment, 20 other "
         "heat-source equipment), field 11 its number from 0 (tanks 0 and 1, the others 0 to "
         "11); a number outside that range names the first, another kind nothing.",
         {{20, 3, ""}}},
        {0x2172076e, "As B904.", {{20, 3, ""}}},
        {0x2210076f, "As B904.", {{20, 3, ""}}},
        {0x22100771, "As B904.", {{20, 3, ""}}},
        {0x4110132f, "As B904.", {{20, 3, ""}}},
        {0x42101330, "As B904.", {{20, 3, ""}}},
        {0x48101326,
         "The equipment as B904; the number field 13 starts with chooses the head (0 normal, "
         "1 forced stop).",
         {{1, 4, "1"}}},
        {0x28100079,
         "Field 10 is the new time, in seconds since 1970-01-01 00:00 UTC, shown as date and "
         "time of the settings file's zone in the export user's date order and clock.",
         {{1793607000, 0, ""}}},
        {0x2810007b,
         "Fields 10 and 11 are the start and end rules, one byte each from the lowest: month "
         "(1..12), week (0 every, 1..4, 5 last), weekday (0 Sunday .. 6), hour (1..4 for "
         "01:00 .. 04:00); a byte outside its list leaves its text empty. 0x01000203 (month 3, "
         "week 2, Sunday, 01:00) is 16777731.",
         {{16777731, 16843018, ""}}},
        {0x28100386,
         "Field 10 chooses the tank's temperature, field 11 is the hot-water temperature in "
         "whole degrees, held within -127..127 and written with one decimal and no unit; in "
         "Fahrenheit (the last row) converted, in whole degrees.",
         {{1, 55, ""}, {1, 55, "", 101, true}}},
        {0x28100087,
         "The texts hold the very characters they name, and the file quotes no cell: under the "
         "\";\" separator the text of fields 10 and 11 = 1 fills two cells of its row "
         "(`DecPnt/CSV Sep modified(DecPt:, CSV Sep:` and `)`), and the cells after it move "
         "one place to the right; under the \",\" separator both texts split so at their "
         "\",\". The table shows each text whole.",
         {}},
        {0x3010044f,
         "Field 10 is the new set point in tenths of a degree, written with one decimal and "
         "the unit; in Fahrenheit (the rows in °F) converted to whole degrees, an exact "
         "half rounded down (225 is 72.5 °F and gives 72).",
         {{225, 0, ""}, {-55, 0, ""}, {225, 0, "", 101, true}, {-55, 0, "", 101, true}}},
        {0x30100450,
         "The text of field 10 = 4 is the system's `Middle Hｉｇｈ`, whose last "
         "three letters are full-width forms: the English file's code page, Windows-1252, "
         "lacks them, and the conversion writes `?` for each (`Middle H???`); a file in "
         "Shift-JIS or GB (Japanese, Chinese) keeps them.",
         {}},
        {0x30100452,
         "The remote controller's own permission is the number field 13 starts with (0 "
         "disabled, 1 enable stop, 2 enabled), the mode's field 10 (1 enabled, 0 disabled), "
         "the set point's field 11 (1 enabled, 0 disabled); another value leaves its text "
         "empty.",
         {{0, 1, "2"}}},
        {0x30100455,
         "With field 13 the number 1, the limits are fields 10 and 11 in tenths of a degree, "
         "with one decimal and the unit (in Fahrenheit, the last row, whole degrees as B103); with "
         "any "
         "other field 13 the limit is disabled.",
         {{180, 250, "1"}, {180, 250, "1", 101, true}}},
        {0x30100456, "As B109.", {{180, 250, "1"}}},
        {0x3010045b,
         "The number is field 10 divided by ten to the power of the low 16 bits of field 11, "
         "with that many decimals; a Celsius temperature where the high 16 bits are not 0 "
         "(in Fahrenheit, the last row, whole degrees as B103). Field 13 follows as it stands (its "
         "unit, "
         "for instance).",
         {{225, 1, "kW"}, {225, 65537, ""}, {225, 65537, "", 101, true}}},
        {0x2810083f,
         "Field 10 is the differential in tenths of a degree, rounded to whole degrees, held "
         "within the controller's range, with the unit; in Fahrenheit converted as a "
         "difference (times 1.8, without the 32) and rounded: 225 gives 41, -25 gives -5.",
         {{225, 0, ""}, {-25, 0, ""}, {225, 0, "", 101, true}, {-25, 0, "", 101, true}}},
        {0x28100840, "As C111.", {{225, 0, ""}}},
        {0x28100841, "As C111.", {{30, 0, ""}}},
        {0x28100842, "As C111.", {{30, 0, ""}}},
        {0x28100843, "As C111.", {{30, 0, ""}}},
        {0x28100844, "As C111.", {{30, 0, ""}}},
        {0x44101005,
         "Field 10 is the period's start, in seconds (shown as hours and minutes of the "
         "settings file's zone); field 11 the power and field 12 the highest estimated power, "
         "both in watts, written as whole kW (truncated); field 19 the highest control level.",
         {{1793602800, 12500, "", 30000}}},
        {0x48100fdd,
         "With field 10 not 0 the whole history was deleted; with 0, fields 11 and 12 are the "
         "first and last day deleted, each a date packed as year times 65536 plus month "
         "times 256 plus day (132778753 is 1 November 2026), shown in the date order; a "
         "value that is no date leaves its place empty.",
         {{0, 132778753, "", 132778782}}},
        {0x48101023,
         "Field 10 holds the bits of a 32-bit floating-point number (1101004800 is 20.0, "
         "1102315520 is 22.5), written with two decimals; for an analog point of the point "
         "model (field 19) whose input is a temperature, with one decimal and the unit. "
         "Bits that are no finite number read 0.",
         {{1101004800, 0, ""}, {1102315520, 0, ""}}},
        {0x48101024, "As E131.", {{1102315520, 0, ""}}},
        {0x48101025, "As E131.", {{1102315520, 0, ""}}},
        {0x48101056,
         "Field 10 is the year; field 11 holds month, day, hour and minute, one byte each from "
         "the highest; field 12 the program (0..3 for Program 1..4).",
         {{2026, 184682270, "", 0}}},
        {0x4810109b,
         "Field 10 is written in hexadecimal, field 11 in decimal, field 13 as it stands.",
         {{26, 3, "up"}}},
        {0x48101325,
         "Field 10 is the temperature in whole degrees, held within -127..127, with the unit; "
         "in Fahrenheit converted.",
         {{60, 0, ""}, {60, 0, "", 101, true}}},
    };
    return notes;
}

inline const Note* NoteFor(uint32_t code) {
    for (const Note& note : Notes()) {
        if (note.code == code) {
            return &note;
        }
    }
    return nullptr;
}

}  // namespace event_texts_page
