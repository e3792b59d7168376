#include "app/conv_conf.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/count_text.h"
#include "app/decimal_text.h"
#include "app/global_constants.h"
#include "app/input_path.h"
#include "app/name_bytes.h"
#include "app/run_causes.h"
#include "app/shown_text.h"
#include "app/text_content.h"
#include "foundation/base/run_notes.h"
#include "platform/host_file.h"
#include "platform/text_file.h"

namespace {

constexpr char16_t kVersion[] = u"Ver3.12.00";
constexpr size_t kVersionLength = sizeof kVersion / sizeof kVersion[0] - 1;

enum class Line { kPresent, kMissing, kError };

// The lines each form must hold at least: the short form (mode 0) its mode,
// preferences and name, the long form its twelve.
constexpr int32_t kShortFormLines = 3;
constexpr int32_t kLongFormLines = 12;
constexpr int32_t kControllerNameLine = 8;
constexpr int32_t kVersionLine = 9;
constexpr int32_t kPeriodStartLine = 6;
constexpr int32_t kPeriodEndLine = 7;

// The bounds of what is read: the settings file's size, and a name line's,
// which is the host's path limit (PATH_MAX on Linux; a Windows long path
// holds more).  Neither is read in full to be refused.
constexpr int64_t kMostSettingsBytes = 16 * 1024 * 1024;
constexpr int64_t kMostNameBytes = 4096;

// The settings file being read: its lines counted, the last one's bytes as
// written, the cause of its refusal noted where it is found, and what a run
// says of it: bytes that are not UTF-8 (their count and first line), the
// lines whose text was not read in full and the settings that look like
// success but are not what was meant (a note each).
struct ConfFile {
    std::u16string_view path;
    platform::TextFileReader reader;
    int32_t lines = 0;
    int32_t mode = 0;
    std::string bytes;        // the last line read
    bool cut_at_nul = false;  // the last line's value ended at a NUL
    bool not_text = false;    // its first bytes say it is no UTF-8 text
    size_t bad_bytes = 0;
    int32_t first_bad_line = 0;
    std::vector<std::string> notes;
};

// Why a settings file is unusable, in the words of the troubleshooting page.
enum class ConfFault { kUnreadable, kCutOff, kVersion, kMemory };

void NoteFault(ConfFile& file, ConfFault fault) {
    switch (fault) {
        case ConfFault::kUnreadable:
            NoteInputCause(file.path, file.reader.LastError());
            return;
        case ConfFault::kCutOff: {
            const int32_t wanted = file.mode == 0 ? kShortFormLines : kLongFormLines;
            NoteFileCause(file.path, CountText(file.lines, "line", "lines") + ", " +
                                         std::to_string(wanted) + " expected in mode " +
                                         std::to_string(file.mode));
            return;
        }
        case ConfFault::kVersion:
            NoteLineCause(file.path, kVersionLine,
                          "the version text must begin with " + platform::Utf16ToUtf8(kVersion));
            return;
        case ConfFault::kMemory:
            NoteFileCause(file.path, "the memory ran out while the file was read");
            return;
    }
}

// What a line of the settings file holds: a value ends at its first NUL
// character, as a text does (and the line is noted as not read in full); a
// name keeps every byte it has (name_bytes.h), so that a NUL in it is
// refused rather than cutting it to another name, and a byte that is not
// UTF-8 is shown as written.
enum class LineText { kValue, kName };

// One line of the settings file as 16-bit text.  A read error, and a name
// line longer than a name may be, are noted as the cause.
Line NextLine(ConfFile& file, std::u16string* value, LineText text = LineText::kValue) {
    std::string& bytes = file.bytes;
    file.cut_at_nul = false;
    const size_t most = text == LineText::kName ? kMostNameBytes : std::string::npos;
    int64_t length = 0;
    switch (file.reader.ReadLine(&bytes, most, &length)) {
        case platform::TextFileReader::Result::kLine:
            break;
        case platform::TextFileReader::Result::kEnd:
            return Line::kMissing;
        case platform::TextFileReader::Result::kError:
            NoteFault(file, ConfFault::kUnreadable);
            return Line::kError;
    }
    if (file.lines++ == 0) {
        // A file that is no UTF-8 text (UTF-16 saved by an editor) reads as
        // lines of nothing that can be used, so that is what stops the run.
        if (const char* kind = NotTextKind(bytes)) {
            NoteFileCause(file.path, NotTextRule(kind));
            file.not_text = true;
        }
    }
    if (length > kMostNameBytes && text == LineText::kName) {
        NoteLineCause(file.path, file.lines,
                      "a name line of " + GroupedNumber(length) + " bytes, longer than the " +
                          GroupedNumber(kMostNameBytes) + " a name may have");
        return Line::kError;
    }
    size_t bad = 0;
    if (text == LineText::kName) {
        *value = NameFromBytes(bytes, &bad);
    } else {
        *value = platform::Utf8ToUtf16(bytes, &bad);
        if (const size_t nul = value->find(u'\0'); nul != std::u16string::npos) {
            value->resize(nul);
            file.cut_at_nul = true;
        }
    }
    if (bad != 0) {
        if (file.bad_bytes == 0) {
            file.first_bad_line = file.lines;
        }
        file.bad_bytes += bad;
    }
    return Line::kPresent;
}

// A line the form needs: false, the cut-off noted, when the file ends
// before it (a read error is noted by NextLine).
bool NeededLine(ConfFile& file, std::u16string* value, LineText text = LineText::kValue) {
    switch (NextLine(file, value, text)) {
        case Line::kPresent:
            return true;
        case Line::kMissing:
            NoteFault(file, ConfFault::kCutOff);
            return false;
        case Line::kError:
            return false;
    }
    return false;
}

// The start of a line's bytes for a note, quoted: up to 40 characters (a
// character is not cut; a byte that is not UTF-8 counts as one).
std::string QuotedBytes(std::string_view bytes) {
    constexpr size_t kShownCharacters = 40;
    size_t end = 0;
    size_t taken = 0;
    for (size_t shown = 0; end < bytes.size() && shown < kShownCharacters; ++shown) {
        (void)platform::Utf8CodePointAt(bytes, end, &taken);
        end += taken;
    }
    std::string quoted(1, '"');
    quoted.append(bytes.substr(0, end));
    quoted.append(end < bytes.size() ? "...\"" : "\"");
    return quoted;
}

// Notes what the settings file's reading left out, and the settings that
// look like success.  They are said on every end of the run, before its
// cause: a refusal is where they explain the most.  A file that is no text
// at all has that as its cause, and no line of it is worth a note.
void NoteLeftOut(const ConfFile& conf_file) {
    if (conf_file.not_text) {
        return;
    }
    const run_notes::CEveryEndLines every_end;
    for (const std::string& note : conf_file.notes) {
        run_notes::NoteLeftOut(note);
    }
    if (conf_file.bad_bytes != 0) {
        run_notes::NoteLeftOut(
            ShownName(conf_file.path) + ": " +
            CountText(static_cast<int64_t>(conf_file.bad_bytes), "byte that is", "bytes that are") +
            " not UTF-8 read as U+FFFD, the first on line " +
            std::to_string(conf_file.first_bad_line));
    }
}

// True when the leading number of the text is beyond the 32-bit range (and
// so was read as its nearest end).
bool BeyondInt32(std::u16string_view text) {
    size_t pos = 0;
    int32_t value = 0;
    bool beyond = false;
    return ScanInt(text, &pos, &value, &beyond) && beyond;
}

// True when the text is one number and nothing else.
bool IsWholeNumber(std::u16string_view text) {
    size_t pos = 0;
    int32_t value = 0;
    return ScanInt(text, &pos, &value) && IsBlankText(text.substr(pos));
}

// The seven preferences, read as "%d %d %d %d %d %d %d": reading stops at the
// first value that does not match, and the values from there on keep what
// they held.  False when text was left that is not blank.
bool ScanPrefs(std::u16string_view line, UserPrefs_t* prefs) {
    size_t pos = 0;
    for (int i = 0; i < 7; ++i) {
        if (!ScanInt(line, &pos, &(*prefs)[i])) {
            break;
        }
    }
    return IsBlankText(line.substr(pos));
}

// The numbers a line was read as, for the note of a line whose text was not
// read in full (up to the seven preferences).
struct LineNumbers {
    int32_t values[7] = {};
    int count = 0;
    void Add(int32_t value) { values[count++] = value; }
};

// Reads one line of numbers into the record: true when its text was read in
// full (a blank line is: it holds nothing to read).
using LineReader = bool (*)(std::u16string_view text, ConvConf_t* conf, LineNumbers* read);

// A line of one number: its value, and whether the text was read in full.
int32_t ReadOneNumber(std::u16string_view text, LineNumbers* read, bool* whole) {
    const int32_t value = ReadLeadingInt(text);
    read->Add(value);
    *whole = IsBlankText(text) || IsWholeNumber(text);
    return value;
}

template <int32_t ConvConf_t::*Field>
bool ReadNumber(std::u16string_view text, ConvConf_t* conf, LineNumbers* read) {
    bool whole = false;
    conf->*Field = ReadOneNumber(text, read, &whole);
    return whole;
}

bool ReadIncludeFlag(std::u16string_view text, ConvConf_t* conf, LineNumbers* read) {
    bool whole = false;
    conf->include_flag = ReadOneNumber(text, read, &whole) == 1;
    return whole;
}

template <ConvDstRule_t ConvConf_t::*Rule>
bool ReadRule(std::u16string_view text, ConvConf_t* conf, LineNumbers* read) {
    ConvDstRule_t& rule = conf->*Rule;
    const bool whole =
        ParseDstRule(text, &conf->daylight, &rule.month, &rule.week, &rule.weekday, &rule.hour);
    if (!conf->daylight) {
        read->Add(-1);
    } else {
        for (const int32_t value : {rule.month, rule.week, rule.weekday, rule.hour}) {
            read->Add(value);
        }
    }
    return whole;
}

bool ReadPrefs(std::u16string_view text, ConvConf_t* conf, LineNumbers* read) {
    const bool whole = ScanPrefs(text, &conf->prefs);
    for (int i = 0; i < 7; ++i) {
        read->Add(conf->prefs[i]);
    }
    return whole;
}

// What a line of numbers holds: numbers, or a time (seconds since
// 1970-01-01 UTC), which also says when an export reads it as 1970 or as an
// end of the 32-bit range: a time the file cannot have meant.  (A copy
// reads no time.)
enum class Numbers { kNumbers, kTime };

// The lines of numbers of each form, by their line numbers.
struct NumericLine {
    int32_t number;
    LineReader read;
    Numbers kind = Numbers::kNumbers;
};
constexpr NumericLine kModeLine = {1, ReadNumber<&ConvConf_t::mode>};
constexpr NumericLine kShortFormNumbers[] = {{2, ReadPrefs}};
constexpr NumericLine kLongFormNumbers[] = {
    {2, ReadNumber<&ConvConf_t::bias>},
    {3, ReadRule<&ConvConf_t::dst_start>},
    {4, ReadRule<&ConvConf_t::dst_end>},
    {5, ReadNumber<&ConvConf_t::export_time>, Numbers::kTime},
    {kPeriodStartLine, ReadNumber<&ConvConf_t::period_start>, Numbers::kTime},
    {kPeriodEndLine, ReadNumber<&ConvConf_t::period_end>, Numbers::kTime},
    {10, ReadNumber<&ConvConf_t::user_no>},
    {11, ReadPrefs},
    {12, ReadIncludeFlag},
};

// The note of a time the file cannot have meant, or empty: a blank line
// (read as 1970), a number beyond 32 bits (read as 2038 or 1901).
std::string TimeNote(const ConfFile& file, std::u16string_view text, int32_t value) {
    if (IsBlankText(text)) {
        return "blank, read as 0, 1970-01-01 00:00:00 UTC";
    }
    if (!BeyondInt32(text)) {
        return std::string();
    }
    return QuotedBytes(file.bytes) + " is beyond 32 bits, read as " + std::to_string(value) +
           (value > 0 ? ", 2038-01-19 03:14:07 UTC" : ", 1901-12-13 20:45:52 UTC");
}

// Reads a line of numbers; one whose text was not read in full is noted
// with what it was read as: 'DBdata/conv.conf:2: "+1h" read as 1'.  A value
// cut at a NUL was not read in full either.
void ReadNumbers(ConfFile& file, const NumericLine& numeric, std::u16string_view text,
                 ConvConf_t* conf) {
    LineNumbers read;
    if (!numeric.read(text, conf, &read) || file.cut_at_nul) {
        std::string note =
            FileLineText(file.path, numeric.number, QuotedBytes(file.bytes) + " read as");
        for (int i = 0; i < read.count; ++i) {
            note += ' ';
            note += std::to_string(read.values[i]);
        }
        file.notes.push_back(std::move(note));
    }
    if (numeric.kind == Numbers::kTime && ConvRoadOf(*conf) != ConvRoad::kFileCopy) {
        if (std::string note = TimeNote(file, text, read.values[0]); !note.empty()) {
            file.notes.push_back(FileLineText(file.path, numeric.number, note));
        }
    }
}

// A text line (the controller name, the version) whose value ended at a
// NUL: 'DBdata/conv.conf:8: "Demo\x00site" read as "Demo"'.
void ReadText(ConfFile& file, int32_t number, const std::u16string& text, std::u16string* value) {
    *value = text;
    if (file.cut_at_nul) {
        file.notes.push_back(
            FileLineText(file.path, number,
                         QuotedBytes(file.bytes) + " read as " +
                             QuotedBytes(file.bytes.substr(0, file.bytes.find('\0')))));
    }
}

// The settings that are read as written but that no export means: a period
// that ends before it starts, an energy-data export with no dump.
void NoteUnlikelySettings(ConfFile& file, const ConvConf_t& conf) {
    if (ConvRoadOf(conf) != ConvRoad::kFileCopy && conf.period_start > conf.period_end) {
        file.notes.push_back(
            FileLineText(file.path, kPeriodStartLine,
                         "the period's start, " + std::to_string(conf.period_start) +
                             ", is after its end, " + std::to_string(conf.period_end) + " (line " +
                             std::to_string(kPeriodEndLine) + ")"));
    }
    if (ConvRoadOf(conf) == ConvRoad::kPointData && conf.files.empty()) {
        file.notes.push_back(ShownName(file.path) + ": no dump named (no line after line " +
                             std::to_string(kLongFormLines) +
                             "): the energy-data file holds no values");
    }
}

// A rule value as a 16-bit field of the zone record.  A value that does not
// fit becomes 0xFFFF, which no field accepts, so it can never wrap into a
// valid month or hour (the conversion then keeps the bias all year).
uint16_t ZoneField(int32_t value) {
    return value >= 0 && value <= 0xFFFF ? static_cast<uint16_t>(value) : uint16_t{0xFFFF};
}

platform::SystemTime RuleDate(const ConvDstRule_t& r) {
    platform::SystemTime date;
    date.year = 0;
    date.month = ZoneField(r.month);
    date.day_of_week = ZoneField(r.weekday);
    date.day = ZoneField(r.week);
    date.hour = ZoneField(r.hour);
    return date;
}

int ReadShortForm(ConfFile& file, ConvConf_t* conf) {
    std::u16string line;
    const Line prefs = NextLine(file, &line);
    if (prefs == Line::kError) {
        return 0;
    }
    const std::u16string_view prefs_line =
        prefs == Line::kPresent ? std::u16string_view(line) : std::u16string_view();
    ReadNumbers(file, kShortFormNumbers[0], prefs_line, conf);
    if (!NeededLine(file, &line, LineText::kName)) {
        return 0;
    }
    conf->files.push_back(line);
    return 1;
}

int ReadLongForm(ConfFile& file, ConvConf_t* conf) {
    std::u16string line;
    for (int number = 2; number <= kLongFormLines; ++number) {
        if (!NeededLine(file, &line)) {
            return 0;
        }
        const auto numeric =
            std::find_if(std::begin(kLongFormNumbers), std::end(kLongFormNumbers),
                         [number](const NumericLine& entry) { return entry.number == number; });
        if (numeric != std::end(kLongFormNumbers)) {
            ReadNumbers(file, *numeric, line, conf);
        } else if (number == kControllerNameLine) {
            ReadText(file, number, line, &conf->controller_name);
        } else if (number == kVersionLine) {
            ReadText(file, number, line, &conf->version);
        }
    }
    while (true) {
        const Line name = NextLine(file, &line, LineText::kName);
        if (name == Line::kMissing) {
            break;
        }
        if (name == Line::kError) {
            return 0;
        }
        conf->files.push_back(line);
    }
    if (std::u16string_view(conf->version).substr(0, kVersionLength) != kVersion) {
        NoteFault(file, ConfFault::kVersion);
        return 0;
    }
    NoteUnlikelySettings(file, *conf);
    return 1;
}

int ReadFile(ConfFile& file, ConvConf_t* conf) {
    if (!file.reader.Open(file.path)) {
        NoteFault(file, ConfFault::kUnreadable);
        return 0;
    }
    if (const int64_t size = file.reader.OpenedSize(); size > kMostSettingsBytes) {
        NoteFileCause(file.path, GroupedNumber(size) + " bytes, more than the " +
                                     GroupedNumber(kMostSettingsBytes) +
                                     " a settings file may hold");
        return 0;
    }
    std::u16string line;
    const Line mode = NextLine(file, &line);
    if (mode == Line::kError) {
        return 0;
    }
    if (mode == Line::kPresent) {
        ReadNumbers(file, kModeLine, line, conf);
    }
    file.mode = conf->mode;
    const int usable = conf->mode == 0 ? ReadShortForm(file, conf) : ReadLongForm(file, conf);
    try {
        NoteLeftOut(file);
    } catch (const std::exception&) {
        // Without the memory for them the notes are not said.
    }
    return usable;
}

}  // namespace

ConvRoad ConvRoadOf(const ConvConf_t& conf) {
    switch (conf.mode) {
        case kConvModeHistory:
            return ConvRoad::kHistory;
        case kConvModePointData:
            return ConvRoad::kPointData;
        default:
            return ConvRoad::kFileCopy;
    }
}

int ReadConvConf(ConvConf_t* conf) {
    return ReadConvConfFrom(HostPath(kConvConfPath), conf);
}

int ReadConvConfFrom(std::u16string_view host_path, ConvConf_t* conf) {
    // A file too large to hold (a line without end among them) is unusable.
    ConfFile file;
    file.path = host_path;
    try {
        return ReadFile(file, conf);
    } catch (...) {
        NoteFault(file, ConfFault::kMemory);
        return 0;
    }
}

int32_t ConvNameLine(const ConvConf_t& conf, size_t index) {
    const size_t first = conf.mode == 0 ? kShortFormLines : kLongFormLines + 1;
    return static_cast<int32_t>(std::min<size_t>(first + index, INT32_MAX));
}

bool AcceptConvName(const ConvConf_t& conf, size_t index) {
    const std::u16string& name = conf.files[index];
    const InputNameRule rule = RefusedInputName(name);
    if (rule == InputNameRule::kAccepted) {
        return true;
    }
    NoteLineCause(HostPath(kConvConfPath), ConvNameLine(conf, index),
                  std::string(InputNameRuleText(rule)) + " (\"" + ShownName(name) + "\")");
    return false;
}

bool NoteEmptyConvName(const ConvConf_t& conf, size_t index) {
    if (!conf.files[index].empty()) {
        return false;
    }
    const std::u16string conf_path = HostPath(kConvConfPath);
    const int32_t line = ConvNameLine(conf, index);
    try {
        NoteLineCause(conf_path, line,
                      "an empty name names the folder " +
                          platform::Utf16ToUtf8(HostPath(InputFilePath(u""))) + ", not a file");
    } catch (...) {
        NoteLineCause(conf_path, line, "an empty name");
    }
    return true;
}

bool ParseDstRule(std::u16string_view line, bool* flag, int32_t* month, int32_t* week,
                  int32_t* weekday, int32_t* hour) {
    int32_t numbers[4] = {0, 0, 0, 0};
    size_t count = 0;
    size_t pos = 0;
    bool read_whole = true;
    while (pos < line.size() && count < 4) {
        while (pos < line.size() && line[pos] == kDstRuleSeparator) {
            ++pos;
        }
        if (pos == line.size()) {
            break;
        }
        size_t end = line.find(kDstRuleSeparator, pos);
        if (end == std::u16string_view::npos) {
            end = line.size();
        }
        const std::u16string_view piece = line.substr(pos, end - pos);
        numbers[count++] = ReadLeadingInt(piece);
        read_whole = read_whole && IsWholeNumber(piece);
        pos = end;
    }
    if (count > 0 && numbers[0] == -1) {
        *flag = false;
        return true;
    }
    *flag = true;
    *month = numbers[0];
    *week = numbers[1];
    *weekday = numbers[2];
    *hour = numbers[3];
    return read_whole && IsBlankText(line.substr(pos));
}

platform::TimeZoneInfo MakeTimeZoneInfo(const ConvConf_t& conf) {
    platform::TimeZoneInfo info;
    info.bias = conf.bias;
    if (conf.daylight) {
        info.standard_date = RuleDate(conf.dst_end);
        info.daylight_date = RuleDate(conf.dst_start);
        info.daylight_bias = -60;
    }
    return info;
}
