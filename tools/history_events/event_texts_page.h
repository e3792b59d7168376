// The page of the Contents texts that a history record's values make: for
// every event code whose texts come from the values, the texts the built
// program writes for a range of first values, second values and text
// values, run on a scratch site, so that the page says what the program
// does and not what its sources seem to say.  gen_event_codes writes it; an
// end-to-end test compares the committed page with it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/containers/var_buf.h"
#include "foundation/files/utl_compress.h"
#include "history/event_table.h"
#include "platform/host_file.h"
#include "tools/examples/english_csv_text.h"
#include "tools/history_events/event_text_notes.h"

namespace event_texts_page {

namespace fs = std::filesystem;

// The values of one record, the rest of its fields fixed.
struct Probe {
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string value_text = "abc";
    int32_t point_type = 101;  // field 12
    bool fahrenheit = false;   // the system default user's temperature unit
};

// The cells of a row that the Details of a code may fill.
struct RowTexts {
    std::string contents;
    bool port = false, address = false, id = false, code = false;
};

// The accounts file (DBdata/sflfs/FLASH/KroAuth.dat.gz) of a site whose
// system default user, user 1, takes Fahrenheit: the new layout with no
// password, users 1 and 0 with English defaults and that unit, no web user
// and no group record.
inline std::string FahrenheitAccounts() {
    std::string bytes = "KroAuth START";
    const auto i32 = [&bytes](int32_t v) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xff);
        }
    };
    i32(5);
    for (int service = 0; service < 2; ++service) {
        bytes += std::string(33, '\0');  // not set, and its 32 digest bytes
    }
    bytes += std::string(3, '\0');  // the three locks, not enabled
    for (int user = 0; user < 2; ++user) {
        bytes += '\1';  // valid
        for (const int32_t preference : {2, 0, 0, 1, 0, 0, 1}) {
            i32(preference);
        }
        i32(0);  // no permission
    }
    i32(99);
    i32(0);   // web users
    i32(-1);  // the built-in group record: its further int, no permission
    i32(0);
    i32(0);  // group records
    bytes += "KroAuth END";
    CUtlCompress writer;
    writer.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    CUtlVarBuf member(4096);
    writer.Finish(&member);
    return std::string(reinterpret_cast<const char*>(member.GetData()), member.GetLength());
}

// Writes a history site in `dir` whose dump holds one record of `code` for
// each probe.  Preferences: English, day/month/year, 24-hour clock,
// decimal point, ";" (a group entry), so no text holds the separator;
// Celsius, or Fahrenheit from the accounts file where the probes ask for it
// (all probes of a site take one unit).
inline void WriteSite(const fs::path& dir, uint32_t code, const std::vector<Probe>& probes) {
    fs::remove_all(dir);
    fs::create_directories(dir / "DBdata");
    if (!probes.empty() && probes.front().fahrenheit) {
        fs::create_directories(dir / "DBdata/sflfs/FLASH");
        std::ofstream(dir / "DBdata/sflfs/FLASH/KroAuth.dat.gz", std::ios::binary)
            << FahrenheitAccounts();
    }
    std::ofstream(dir / "DBdata/conv.conf", std::ios::binary)
        << "1\n0\n-1\n-1\n1796112000\n1793491200\n1796083199\nProbe\nVer3.12.00\n11\n"
           "2 0 0 0 0 1 1\n1\nhistory.txt\n";
    std::ofstream dump(dir / "DBdata/history.txt", std::ios::binary);
    int key = 1;
    for (const Probe& probe : probes) {
        // An object text with no name, port 1, address 5, target 105 and
        // error code 13312: what a code's Details show.
        dump << key++ << "\t20261102071500\t0\t0\t0\t" << code << "\t4\t0\t\t" << probe.value1
             << "\t" << probe.value2 << "\t" << probe.point_type << "\t" << probe.value_text
             << "\t0\t0\t\t1\t5\t105\t13312\n";
    }
}

// Runs the program in each site at once, and waits for all of them.
inline void RunSites(const std::string& program, const std::vector<fs::path>& dirs) {
    std::string command;
    for (const fs::path& dir : dirs) {
        command +=
            "(cd '" + dir.string() + "' && '" + program + "' >/dev/null 2>&1; echo $? >status) & ";
    }
    command += "wait";
    std::system(command.c_str());
}

// The rows' texts of a site's saved file, or nothing when the export was
// refused (or the file does not hold one row a probe).
inline std::optional<std::vector<RowTexts>> ReadRows(const fs::path& dir, size_t count) {
    std::ifstream status(dir / "status");
    int exit_status = -1;
    if (!(status >> exit_status) || exit_status != 0) {
        return std::nullopt;
    }
    std::ifstream in(dir / "History_01112026-30112026.csv", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    std::vector<RowTexts> rows;
    size_t start = 0;
    for (size_t end, line = 0; (end = file.find("\r\n", start)) != std::string::npos;
         start = end + 2, ++line) {
        if (line < 4) {
            continue;
        }
        std::vector<std::string> cells;
        const std::string row = Utf8OfEnglishCsv(file.substr(start, end - start));
        for (size_t at = 0;;) {
            const size_t semicolon = row.find(';', at);
            cells.push_back(row.substr(at, semicolon - at));
            if (semicolon == std::string::npos) {
                break;
            }
            at = semicolon + 1;
        }
        if (cells.size() < 12) {
            return std::nullopt;
        }
        // No., Date, Time, Type, History No., Contents ..., Name, Instructed
        // by, Port, Address, ID, Code.
        RowTexts texts;
        const size_t n = cells.size();
        for (size_t i = 5; i + 6 < n; ++i) {
            texts.contents += (i > 5 ? ";" : "") + cells[i];
        }
        texts.port = !cells[n - 4].empty();
        texts.address = !cells[n - 3].empty();
        texts.id = !cells[n - 2].empty();
        texts.code = !cells[n - 1].empty();
        rows.push_back(texts);
    }
    if (rows.size() != count) {
        return std::nullopt;
    }
    return rows;
}

// How many probes that may be refused run at once, each on a site of its own.
inline constexpr size_t kProbesAlone = 16;

// The Contents of each probe, nullopt where the program refuses the record
// (and with it the export): all probes in one run; where that run is
// refused, each half again, and a few probes each alone, at once.
inline std::vector<std::optional<RowTexts>> TextsOf(const std::string& program, const fs::path& dir,
                                                    uint32_t code,
                                                    const std::vector<Probe>& probes) {
    std::vector<std::optional<RowTexts>> texts(probes.size());
    if (probes.empty()) {
        return texts;
    }
    WriteSite(dir, code, probes);
    RunSites(program, {dir});
    if (auto rows = ReadRows(dir, probes.size())) {
        for (size_t i = 0; i < probes.size(); ++i) {
            texts[i] = (*rows)[i];
        }
        return texts;
    }
    if (probes.size() == 1) {
        return texts;
    }
    if (probes.size() <= kProbesAlone) {
        std::vector<fs::path> dirs;
        for (size_t i = 0; i < probes.size(); ++i) {
            dirs.push_back(dir / std::to_string(i));
            WriteSite(dirs.back(), code, {probes[i]});
        }
        RunSites(program, dirs);
        for (size_t i = 0; i < probes.size(); ++i) {
            if (auto rows = ReadRows(dirs[i], 1)) {
                texts[i] = (*rows)[0];
            }
        }
        return texts;
    }
    const auto middle = probes.begin() + static_cast<std::ptrdiff_t>(probes.size() / 2);
    const std::vector<Probe> halves[] = {{probes.begin(), middle}, {middle, probes.end()}};
    size_t at = 0;
    for (const std::vector<Probe>& half : halves) {
        for (const std::optional<RowTexts>& row : TextsOf(program, dir, code, half)) {
            texts[at++] = row;
        }
    }
    return texts;
}

// The values each scan tries: small ones, each shown by itself, and large
// ones that tell whether the value is written as a number.
inline const std::vector<int32_t> kSmallValues = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
inline const std::vector<int32_t> kLargeValues = {37, 225, 1000, 4321};

// `text` with each occurrence of `number` that no digit touches replaced
// by `stand_in`.
inline std::string WithStandIn(const std::string& text, int32_t number,
                               const std::string& stand_in) {
    const std::string digits = std::to_string(number);
    std::string out;
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t at = 0; at < text.size();) {
        const size_t end = at + digits.size();
        const bool here =
            text.compare(at, digits.size(), digits) == 0 &&
            (at == 0 || (!is_digit(text[at - 1]) && (digits[0] == '-' || text[at - 1] != '-'))) &&
            (end == text.size() || !is_digit(text[end]));
        if (here) {
            out += stand_in;
            at = end;
        } else {
            out += text[at++];
        }
    }
    return out;
}

// A text for the page's table: "|" escaped, an empty text shown so.
inline std::string Cell(const std::optional<std::string>& text) {
    if (!text) {
        return "refused: \"File Output Error\"";
    }
    if (text->empty()) {
        return "(empty)";
    }
    std::string cell;
    for (const char c : *text) {
        if (c == '|') {
            cell += '\\';
        }
        cell += c;
    }
    return "`" + cell + "`";
}

// The values of a group as the page lists them: runs of consecutive
// values as "a..b".
inline std::string ValueList(const std::vector<int32_t>& values) {
    std::string list;
    for (size_t i = 0; i < values.size();) {
        size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1) {
            ++j;
        }
        list += (list.empty() ? "" : ", ") + std::to_string(values[i]);
        if (j > i) {
            list += (j == i + 1 ? ", " : "..") + std::to_string(values[j]);
        }
        i = j + 1;
    }
    return list;
}

// One scan of a value over the small and large values: the lines of the
// page, "<values> | <text>", the text with the stand-in where the value is
// written as a number.
struct ScanResult {
    std::vector<std::pair<std::string, std::string>> lines;  // values, Contents cell
    bool varies = false;
    std::vector<int32_t> own;  // the values with a text of their own
};

template <class TextOf>
ScanResult Scan(const std::string& stand_in, const std::vector<int32_t>& small, TextOf text_of) {
    std::vector<int32_t> values = small;
    values.insert(values.end(), kLargeValues.begin(), kLargeValues.end());
    std::map<int32_t, std::optional<std::string>> texts;
    for (const int32_t v : values) {
        texts[v] = text_of(v);
    }
    // The general form: what every large value gives with its number as the
    // stand-in, when they all agree and show it.
    std::optional<std::string> general;
    bool agree = true;
    for (const int32_t v : kLargeValues) {
        const std::optional<std::string> shape =
            texts[v] ? std::optional(WithStandIn(*texts[v], v, stand_in)) : std::nullopt;
        if (v == kLargeValues.front()) {
            general = shape;
        } else if (shape != general) {
            agree = false;
        }
    }
    if (!agree) {
        general.reset();
    }
    const bool numeric = general && general->find(stand_in) != std::string::npos;
    // Each value's group: the general form where its text is the general
    // form with its number, else its own text.
    std::vector<std::pair<std::optional<std::string>, std::vector<int32_t>>> groups;
    std::vector<int32_t> general_values;
    ScanResult result;
    for (const int32_t v : values) {
        const std::optional<std::string>& text = texts[v];
        bool in_general = agree && !numeric && text == general;
        if (numeric && text) {
            std::string expected = *general;
            for (size_t at; (at = expected.find(stand_in)) != std::string::npos;) {
                expected.replace(at, stand_in.size(), std::to_string(v));
            }
            in_general = *text == expected;
        }
        if (in_general) {
            general_values.push_back(v);
            continue;
        }
        result.own.push_back(v);
        bool found = false;
        for (auto& group : groups) {
            if (group.first == text) {
                group.second.push_back(v);
                found = true;
                break;
            }
        }
        if (!found) {
            groups.push_back({text, {v}});
        }
    }
    result.varies = agree ? numeric || !groups.empty() : groups.size() > 1;
    for (const auto& group : groups) {
        result.lines.push_back({ValueList(group.second), Cell(group.first)});
    }
    if (agree) {
        result.lines.push_back({groups.empty() ? "any" : "any other", Cell(general)});
    }
    return result;
}

inline std::string DetailsText(const RowTexts& texts) {
    std::string details;
    for (const auto& [filled, name] : {std::pair{texts.port, "Port"},
                                       {texts.address, "Address"},
                                       {texts.id, "ID"},
                                       {texts.code, "Code"}}) {
        if (filled) {
            details += (details.empty() ? "" : ", ") + std::string(name);
        }
    }
    return details.empty() ? "none" : details;
}

// The texts of one code's probes, each run once: a batch in one run, a
// probe outside every batch alone.
class CodeTexts {
public:
    CodeTexts(const std::string& program, const fs::path& dir, uint32_t code)
        : program_(program), dir_(dir), code_(code) {}

    // The probes of each unit run on sites of their own.
    void Fetch(const std::vector<Probe>& probes) {
        for (const bool fahrenheit : {false, true}) {
            std::vector<Probe> missing;
            for (const Probe& probe : probes) {
                if (probe.fahrenheit == fahrenheit && !texts_.count(Key(probe))) {
                    missing.push_back(probe);
                }
            }
            const fs::path dir = fahrenheit ? dir_ / "fahrenheit" : dir_;
            const std::vector<std::optional<RowTexts>> rows =
                TextsOf(program_, dir, code_, missing);
            for (size_t i = 0; i < missing.size(); ++i) {
                texts_[Key(missing[i])] = rows[i];
            }
        }
    }

    const std::optional<RowTexts>& Row(const Probe& probe) {
        Fetch({probe});
        return texts_[Key(probe)];
    }

    // The Contents, with the stand-ins for the display type (101) and
    // field 13 ("abc"), or nullopt for a refused record.
    std::optional<std::string> Contents(const Probe& probe) {
        const std::optional<RowTexts>& row = Row(probe);
        if (!row) {
            return std::nullopt;
        }
        std::string text =
            probe.point_type == 101 ? WithStandIn(row->contents, 101, "{12}") : row->contents;
        for (size_t at; (at = text.find("abc")) != std::string::npos;) {
            text.replace(at, 3, "{13}");
        }
        return text;
    }

private:
    static std::string Key(const Probe& probe) {
        return std::to_string(probe.value1) + "\t" + std::to_string(probe.value2) + "\t" +
               probe.value_text + "\t" + std::to_string(probe.point_type) +
               (probe.fahrenheit ? "\tF" : "");
    }

    std::string program_;
    fs::path dir_;
    uint32_t code_;
    std::map<std::string, std::optional<RowTexts>> texts_;
};

// The values a list scan goes on with: 13 to 127, in chunks.
inline constexpr int32_t kListChunk = 16;
inline constexpr int32_t kListEnd = 127;

inline std::vector<int32_t> ChunkValues(int32_t first) {
    std::vector<int32_t> values;
    for (int32_t v = first; v < first + kListChunk && v <= kListEnd; ++v) {
        values.push_back(v);
    }
    return values;
}

// A scan over the small and large values; where the large values agree (a
// list with a text for every other value, or a number), on from 13 in
// chunks of 16 values up to 127, until a chunk holds no value with a text of
// its own.
template <class ProbeOf>
ScanResult ScanValues(CodeTexts& texts, const std::string& stand_in, ProbeOf probe_of) {
    const auto text_of = [&](int32_t v) { return texts.Contents(probe_of(v)); };
    std::vector<int32_t> values = kSmallValues;
    ScanResult result = Scan(stand_in, values, text_of);
    const bool agree = !result.lines.empty() && (result.lines.back().first == "any" ||
                                                 result.lines.back().first == "any other");
    for (int32_t first = 13; agree && first <= kListEnd; first += kListChunk) {
        const std::vector<int32_t> chunk = ChunkValues(first);
        std::vector<Probe> probes;
        for (const int32_t v : chunk) {
            probes.push_back(probe_of(v));
        }
        texts.Fetch(probes);
        values.insert(values.end(), chunk.begin(), chunk.end());
        result = Scan(stand_in, values, text_of);
        if (std::none_of(chunk.begin(), chunk.end(), [&](int32_t v) {
                return std::find(result.own.begin(), result.own.end(), v) != result.own.end();
            })) {
            break;
        }
    }
    return result;
}

inline Probe ProbeOf(const NoteExample& example) {
    return {example.value1, example.value2, example.value_text, example.point_type,
            example.fahrenheit};
}

// The section of one code.
inline std::string CodeSection(const std::string& program, const fs::path& dir,
                               const EventTableEntry_t& entry) {
    CodeTexts texts(program, dir, entry.code);
    // The probes every code takes, in one run where none is refused: field
    // 10 and field 11 over the values, field 13 as other texts, the note's
    // examples.
    std::vector<Probe> probes;
    for (const std::vector<int32_t>& values : {kSmallValues, ChunkValues(13), kLargeValues}) {
        for (const int32_t v : values) {
            probes.push_back({v, 0, "abc"});
            probes.push_back({1, v, "abc"});
            probes.push_back({0, v, "abc"});
        }
    }
    for (const char* value_text : {"xyz", "0", "1", "2"}) {
        probes.push_back({0, 0, value_text});
    }
    const Note* note = NoteFor(entry.code);
    const std::vector<NoteExample> examples =
        note != nullptr ? note->examples : std::vector<NoteExample>{};
    for (const NoteExample& example : examples) {
        probes.push_back(ProbeOf(example));
    }
    texts.Fetch(probes);
    const ScanResult first = ScanValues(texts, "{10}", [](int32_t v) {
        return Probe{v, 0, "abc"};
    });
    const ScanResult second = ScanValues(texts, "{11}", [](int32_t v) {
        return Probe{1, v, "abc"};
    });
    const ScanResult second_at_0 = ScanValues(texts, "{11}", [](int32_t v) {
        return Probe{0, v, "abc"};
    });

    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", entry.code);
    std::string section = "### " + platform::Utf16ToUtf8(entry.number) + " (" +
                          std::to_string(entry.code) + ", " + hex + ")\n\n";
    if (note != nullptr) {
        section += std::string(note->text) + "\n\n";
    }
    section += "| field 10 | field 11 | field 12 | field 13 | Contents |\n|---|---|---|---|---|\n";
    for (const auto& [list, cell] : first.lines) {
        section += "| " + list + " | 0 | 101 | abc | " + cell + " |\n";
    }
    if (second.varies) {
        for (const auto& [list, cell] : second.lines) {
            section += "| 1 | " + list + " | 101 | abc | " + cell + " |\n";
        }
    }
    // Field 11 with field 10 = 0, where it chooses otherwise than there.
    if (second_at_0.varies && second_at_0.lines != second.lines) {
        for (const auto& [list, cell] : second_at_0.lines) {
            section += "| 0 | " + list + " | 101 | abc | " + cell + " |\n";
        }
    }
    // Field 13 as a number: a text that reads it so differs from the
    // general form with the text in place.
    for (const char* value_text : {"xyz", "0", "1", "2"}) {
        std::optional<std::string> text = texts.Contents({0, 0, value_text});
        std::optional<std::string> expected = texts.Contents({0, 0, "abc"});
        if (expected) {
            for (size_t at; (at = expected->find("{13}")) != std::string::npos;) {
                expected->replace(at, 4, value_text);
            }
        }
        if (text != expected) {
            section += "| 0 | 0 | 101 | " + std::string(value_text) + " | " + Cell(text) + " |\n";
        }
    }
    for (const NoteExample& example : examples) {
        const Probe probe = ProbeOf(example);
        section += "| " + std::to_string(probe.value1) + " | " + std::to_string(probe.value2) +
                   " | " + std::to_string(probe.point_type) + " | " + probe.value_text + " | " +
                   Cell(texts.Contents(probe)) + " |\n";
    }
    // The cells a record of a value the code takes fills.
    const std::optional<RowTexts>& row =
        texts.Row({1, 0, "abc"}) ? texts.Row({1, 0, "abc"}) : texts.Row({0, 0, "abc"});
    section += "\nFills: " + (row ? DetailsText(*row) : std::string("refused")) + ".\n\n";
    return section;
}

inline std::string Page(const std::string& program, const fs::path& dir) {
    std::string page = kPageHead;
    for (const EventTableEntry_t& entry : kEventTable) {
        if (entry.handler.kind == EventHandlerKind::kFormatter) {
            page += CodeSection(program, dir, entry);
        }
    }
    fs::remove_all(dir);
    return page;
}

}  // namespace event_texts_page
