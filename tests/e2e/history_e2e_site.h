// The history export as the program runs it: a settings file of mode 1 and
// dump lines built field by field.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/e2e_site.h"

// The export's file name for the default period and date order.  The
// period holds the records' usual times, so that a run says nothing of it.
inline constexpr char kHistoryFile[] = "History_13092020-18052033.csv";

// The header for the default settings (English, UTC, the export time
// 2023-11-14 22:13:20).
inline constexpr char kHistoryHeader[] =
    "Controller Name,Site\r\n"
    "Export Date,14/11/2023 22:13\r\n"
    "Lumeira Version,Ver3.12.00\r\n"
    "No.,Date,Time,Type,History No.,Contents,Name,Instructed by,Port,Address,ID,Code\r\n";

struct HistoryConf {
    std::string names = "dump.txt\n";
    std::string user = "1";
    std::string prefs = "2 0 0 0 0 0 1";
    std::string include = "0";
    std::string bias = "0";
    std::string dst_start = "-1";
    std::string dst_end = "-1";
    std::string export_time = "1700000000";

    std::string Text() const {
        return "1\n" + bias + "\n" + dst_start + "\n" + dst_end + "\n" + export_time +
               "\n1600000000\n2000000000\nSite\nVer3.12.00\n" + user + "\n" + prefs + "\n" +
               include + "\n" + names;
    }
};

// One dump line: twenty fields, the defaults those of "Start Up" (A001).
struct DumpRecord {
    std::string key = "1";
    std::string time = "20231114221320";
    std::string code = "605028353";  // 0x24100001
    std::string object_kind = "4";
    std::string object_id = "0";
    std::string object_name;
    std::string value1 = "0";
    std::string value2 = "0";
    std::string point_type = "0";
    std::string value_text;
    std::string source_kind = "0";
    std::string source_user = "0";
    std::string source_name;
    std::string port = "0";
    std::string address = "0";
    std::string target = "0";
    std::string error_code = "0";

    std::string Line() const {
        const std::string fields[] = {
            key,         time,        "0",    "0",     "0",        code,       object_kind,
            object_id,   object_name, value1, value2,  point_type, value_text, source_kind,
            source_user, source_name, port,   address, target,     error_code};
        std::string line = fields[0];
        for (size_t i = 1; i < std::size(fields); ++i) {
            line += "\t" + fields[i];
        }
        return line + "\n";
    }
};

// A dump of that many default records, their keys from the count down to 1.
inline std::string ReverseKeyDump(int records) {
    std::string dump;
    DumpRecord record;
    for (int key = records; key >= 1; --key) {
        record.key = std::to_string(key);
        dump += record.Line();
    }
    return dump;
}

// The line of an event record: its key, code, two values and value text.
inline DumpRecord EventDumpRecord(int32_t key, uint32_t code, int32_t value1, int32_t value2,
                                  const char* value_text) {
    DumpRecord record;
    record.key = std::to_string(key);
    record.code = std::to_string(code);
    record.value1 = std::to_string(value1);
    record.value2 = std::to_string(value2);
    record.value_text = value_text;
    return record;
}

// The rows of an export file without their line ends.
inline std::vector<std::string> FileRows(const std::string& file) {
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        rows.push_back(file.substr(start, end - start));
    }
    return rows;
}

class HistoryE2e : public E2eSite {
protected:
    ProgramRun Export(const HistoryConf& conf, const std::string& dump) {
        Conf(conf.Text());
        site_.Write("DBdata/dump.txt", dump);
        return Run();
    }
};
