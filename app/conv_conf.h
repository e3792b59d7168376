// The settings record of one run, read once from DBdata\conv.conf at start
// and handed down as a const value, and the time-zone record built from it
// for every time written into a CSV file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/user_prefs.h"
#include "platform/time_zone_info.h"

// One daylight-saving rule: the week (1..5, 5 the last) of a weekday
// (0 Sunday) in a month (1..12), at a local hour.
struct ConvDstRule_t {
    int32_t month = 0;
    int32_t week = 0;
    int32_t weekday = 0;
    int32_t hour = 0;
};

// The modes of the settings file that name an export; every other mode is
// the file copy (0 the short form of the file).
inline constexpr int32_t kConvModeHistory = 1;
inline constexpr int32_t kConvModePointData = 2;

struct ConvConf_t {
    int32_t mode = 0;          // kConvModeHistory, kConvModePointData, other: file copy
    int32_t bias = 0;          // minutes; UTC = local time + bias
    bool daylight = false;     // daylight saving applies
    ConvDstRule_t dst_start;   // when daylight saving begins
    ConvDstRule_t dst_end;     // when it ends
    int32_t export_time = 0;   // seconds since 1970-01-01 UTC
    int32_t period_start = 0;  // seconds since 1970-01-01 UTC
    int32_t period_end = 0;    // seconds since 1970-01-01 UTC
    std::u16string controller_name;
    std::u16string version;
    int32_t user_no = 0;
    UserPrefs_t prefs{0, 0, 0, 0, 0, 0, 0};
    bool include_flag = false;          // keep history records with bit 30 set
    std::vector<std::u16string> files;  // input names relative to the input folder
};

// The road of the export job that a settings record asks for.
enum class ConvRoad { kHistory, kPointData, kFileCopy };
ConvRoad ConvRoadOf(const ConvConf_t& conf);

// Reads the settings file into the record: 1 when it is usable, 0 when it is
// missing, unreadable, short, of another version, larger than 16 MiB or with
// a name line of more than 4,096 bytes (neither read whole to be refused).
// What was read before a failure stays in the record.  Each line whose text
// was not read in full ("+1h" for a bias, rules or preferences not
// separated by blanks, a value cut at a NUL) is noted with what it was read
// as, and so are bytes that are not UTF-8 and, for an export, the settings
// that look like success (a blank time, a time beyond 32 bits, a period
// whose start is after its end, an energy-data export with no dump); the
// notes are said on every end of the run.  A file whose first bytes say it
// is no UTF-8 text (UTF-16, gzip) has that noted as the cause of the run's
// refusal, and nothing of its lines.  A name keeps its bytes that are not
// UTF-8 (name_bytes.h).
[[nodiscard]] int ReadConvConf(ConvConf_t* conf);
// The same from a host path (ReadConvConf reads the fixed settings path).
[[nodiscard]] int ReadConvConfFrom(std::u16string_view host_path, ConvConf_t* conf);

// The line of the settings file that holds the name files[index].
int32_t ConvNameLine(const ConvConf_t& conf, size_t index);
// True when the name files[index] is accepted (IsAcceptedInputName);
// otherwise the cause is noted, at the name's line of the settings file.
bool AcceptConvName(const ConvConf_t& conf, size_t index);
// True when the name files[index] is empty: it names the input folder
// itself, which cannot be read as a file; the cause is noted at the name's
// line ("DBdata/conv.conf:14: an empty name names the folder DBdata/, not a
// file").
bool NoteEmptyConvName(const ConvConf_t& conf, size_t index);

// Reads one daylight-saving rule line: "-1" clears the flag and leaves the
// rule as it was; anything else sets the flag and takes the first four
// numbers (missing ones read 0).  False when the line held text that was not
// read: a number followed by other characters ("3,5,0,2" reads 3 alone), a
// piece that is no number, more than four numbers.
bool ParseDstRule(std::u16string_view line, bool* flag, int32_t* month, int32_t* week,
                  int32_t* weekday, int32_t* hour);

// The time-zone record of the settings: the bias, and with daylight
// saving the two yearly rules and a daylight bias of -60.  (A rule with a
// month, week, weekday or hour out of range means no daylight saving: the
// conversion reads such a record with its bias alone.)
platform::TimeZoneInfo MakeTimeZoneInfo(const ConvConf_t& conf);
