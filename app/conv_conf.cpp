#include "app/conv_conf.h"

#include "app/decimal_text.h"
#include "app/global_constants.h"
#include "app/input_path.h"
#include "platform/host_file.h"
#include "platform/text_file.h"

namespace {

constexpr char16_t kVersion[] = u"Ver3.12.00";
constexpr size_t kVersionLength = sizeof kVersion / sizeof kVersion[0] - 1;

enum class Line { kPresent, kMissing, kError };

// One line of the settings file as 16-bit text.  A value ends at its first
// NUL character, as a text does.
Line NextLine(platform::TextFileReader& file, std::u16string* value) {
    std::string bytes;
    switch (file.ReadLine(&bytes)) {
        case platform::TextFileReader::Result::kLine:
            break;
        case platform::TextFileReader::Result::kEnd:
            return Line::kMissing;
        case platform::TextFileReader::Result::kError:
            return Line::kError;
    }
    *value = platform::Utf8ToUtf16(bytes);
    if (const size_t nul = value->find(u'\0'); nul != std::u16string::npos) {
        value->resize(nul);
    }
    return Line::kPresent;
}

// The seven preferences, read as "%d %d %d %d %d %d %d": reading stops at the
// first value that does not match, and the values from there on keep what
// they held.
void ScanPrefs(std::u16string_view line, UserPrefs_t* prefs) {
    size_t pos = 0;
    for (int i = 0; i < 7; ++i) {
        if (!ScanInt(line, &pos, &(*prefs)[i])) {
            return;
        }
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

int ReadShortForm(platform::TextFileReader& file, ConvConf_t* conf) {
    std::u16string line;
    const Line prefs = NextLine(file, &line);
    if (prefs == Line::kError) {
        return 0;
    }
    ScanPrefs(prefs == Line::kPresent ? std::u16string_view(line) : std::u16string_view(),
              &conf->prefs);
    if (NextLine(file, &line) != Line::kPresent) {
        return 0;
    }
    conf->files.push_back(line);
    return 1;
}

int ReadLongForm(platform::TextFileReader& file, ConvConf_t* conf) {
    std::u16string line;
    for (int number = 2; number <= 12; ++number) {
        if (NextLine(file, &line) != Line::kPresent) {
            return 0;
        }
        switch (number) {
            case 2:
                conf->bias = ReadLeadingInt(line);
                break;
            case 3:
                ParseDstRule(line, &conf->daylight, &conf->dst_start.month, &conf->dst_start.week,
                             &conf->dst_start.weekday, &conf->dst_start.hour);
                break;
            case 4:
                ParseDstRule(line, &conf->daylight, &conf->dst_end.month, &conf->dst_end.week,
                             &conf->dst_end.weekday, &conf->dst_end.hour);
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
                ScanPrefs(line, &conf->prefs);
                break;
            case 12:
                conf->include_flag = ReadLeadingInt(line) == 1;
                break;
        }
    }
    while (true) {
        const Line name = NextLine(file, &line);
        if (name == Line::kMissing) {
            break;
        }
        if (name == Line::kError) {
            return 0;
        }
        conf->files.push_back(line);
    }
    return std::u16string_view(conf->version).substr(0, kVersionLength) == kVersion ? 1 : 0;
}

int ReadFile(std::u16string_view host_path, ConvConf_t* conf) {
    platform::TextFileReader file;
    if (!file.Open(host_path)) {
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
    return conf->mode == 0 ? ReadShortForm(file, conf) : ReadLongForm(file, conf);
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
    try {
        return ReadFile(host_path, conf);
    } catch (...) {
        return 0;
    }
}

void ParseDstRule(std::u16string_view line, bool* flag, int32_t* month, int32_t* week,
                  int32_t* weekday, int32_t* hour) {
    int32_t numbers[4] = {0, 0, 0, 0};
    size_t count = 0;
    size_t pos = 0;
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
        numbers[count++] = ReadLeadingInt(line.substr(pos, end - pos));
        pos = end;
    }
    if (count > 0 && numbers[0] == -1) {
        *flag = false;
        return;
    }
    *flag = true;
    *month = numbers[0];
    *week = numbers[1];
    *weekday = numbers[2];
    *hour = numbers[3];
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
