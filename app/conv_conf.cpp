#include "app/conv_conf.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "app/count_text.h"
#include "app/decimal_text.h"
#include "app/global_constants.h"
#include "app/input_path.h"
#include "app/run_causes.h"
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
constexpr int32_t kVersionLine = 9;

// The settings file being read: its lines counted, the cause of its
// refusal noted where it is found, and what of it a run leaves out: bytes
// that are not UTF-8, and lines of numbers read only in part; each with its
// count and its first line.
struct ConfFile {
    std::u16string_view path;
    platform::TextFileReader reader;
    int32_t lines = 0;
    int32_t mode = 0;
    size_t bad_bytes = 0;
    int32_t first_bad_line = 0;
    int32_t unread_lines = 0;
    int32_t first_unread_line = 0;
    std::u16string first_unread_text;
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
// character, as a text does; a name keeps every character it has, so that a
// NUL in it is refused rather than cutting it to another name.
enum class LineText { kValue, kName };

// One line of the settings file as 16-bit text.  A read error is noted.
Line NextLine(ConfFile& file, std::u16string* value, LineText text = LineText::kValue) {
    std::string bytes;
    switch (file.reader.ReadLine(&bytes)) {
        case platform::TextFileReader::Result::kLine:
            break;
        case platform::TextFileReader::Result::kEnd:
            return Line::kMissing;
        case platform::TextFileReader::Result::kError:
            NoteFault(file, ConfFault::kUnreadable);
            return Line::kError;
    }
    ++file.lines;
    size_t bad = 0;
    *value = platform::Utf8ToUtf16(bytes, &bad);
    if (const size_t nul = value->find(u'\0');
        text == LineText::kValue && nul != std::u16string::npos) {
        value->resize(nul);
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

// Counts the line just read when its numbers were not all read; of the
// first, its start is kept to be shown (a surrogate pair is not cut).
void CountUnread(ConfFile& conf_file, std::u16string_view line, bool read_whole) {
    constexpr size_t kShownUnits = 40;
    if (read_whole) {
        return;
    }
    if (conf_file.unread_lines++ == 0) {
        conf_file.first_unread_line = conf_file.lines;
        size_t shown = std::min(line.size(), kShownUnits);
        if (shown < line.size() && line[shown] >= 0xDC00 && line[shown] <= 0xDFFF) {
            --shown;
        }
        conf_file.first_unread_text = line.substr(0, shown);
        if (shown < line.size()) {
            conf_file.first_unread_text += u"...";
        }
    }
}

// Notes what the settings file's reading left out.
void NoteLeftOut(const ConfFile& conf_file) {
    const std::string name = platform::Utf16ToUtf8(conf_file.path);
    if (conf_file.unread_lines != 0) {
        run_notes::NoteLeftOut(name + ": " + CountText(conf_file.unread_lines, "line", "lines") +
                               " with numbers that were not read, the first line " +
                               std::to_string(conf_file.first_unread_line) + " (\"" +
                               platform::Utf16ToUtf8(conf_file.first_unread_text) +
                               "\"): the numbers of a line are separated by blanks");
    }
    if (conf_file.bad_bytes != 0) {
        run_notes::NoteLeftOut(
            name + ": " +
            CountText(static_cast<int64_t>(conf_file.bad_bytes), "byte that is", "bytes that are") +
            " not UTF-8 read as U+FFFD, the first on line " +
            std::to_string(conf_file.first_bad_line));
    }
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
    CountUnread(file, prefs_line, ScanPrefs(prefs_line, &conf->prefs));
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
        switch (number) {
            case 2:
                conf->bias = ReadLeadingInt(line);
                break;
            case 3:
                CountUnread(file, line,
                            ParseDstRule(line, &conf->daylight, &conf->dst_start.month,
                                         &conf->dst_start.week, &conf->dst_start.weekday,
                                         &conf->dst_start.hour));
                break;
            case 4:
                CountUnread(
                    file, line,
                    ParseDstRule(line, &conf->daylight, &conf->dst_end.month, &conf->dst_end.week,
                                 &conf->dst_end.weekday, &conf->dst_end.hour));
                break;
            case 5:
                conf->export_time = ReadLeadingInt(line);
                break;
            case 6:
                conf->period_start = ReadLeadingInt(line);
                break;
            case 7:
                conf->period_end = ReadLeadingInt(line);
                break;
            case 8:
                conf->controller_name = line;
                break;
            case 9:
                conf->version = line;
                break;
            case 10:
                conf->user_no = ReadLeadingInt(line);
                break;
            case 11:
                CountUnread(file, line, ScanPrefs(line, &conf->prefs));
                break;
            case 12:
                conf->include_flag = ReadLeadingInt(line) == 1;
                break;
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
    return 1;
}

int ReadFile(ConfFile& file, ConvConf_t* conf) {
    if (!file.reader.Open(file.path)) {
        NoteFault(file, ConfFault::kUnreadable);
        return 0;
    }
    std::u16string line;
    const Line mode = NextLine(file, &line);
    if (mode == Line::kError) {
        return 0;
    }
    if (mode == Line::kPresent) {
        conf->mode = ReadLeadingInt(line);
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
    NoteLineCause(
        HostPath(kConvConfPath), ConvNameLine(conf, index),
        std::string(InputNameRuleText(rule)) + " (\"" + platform::Utf16ToUtf8(name) + "\")");
    return false;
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
