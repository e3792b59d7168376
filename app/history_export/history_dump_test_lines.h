// What the history dump's tests share: dump lines made of their fields, a
// dump read as the export reads it, and a dump file of one test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/abst_job.h"
#include "app/history_export/history_dump.h"
#include "foundation/containers/obj_array.h"
#include "tests/support/scratch_dir.h"

namespace history_dump_test {

// A dump line of the given fields joined by TABs.
inline std::string Line(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        line += (i > 0 ? "\t" : "") + fields[i];
    }
    return line;
}

// The dump read as the export reads it, its records made one after the
// other (emptied first); *replaced, when given, the bytes of their texts
// that were not UTF-8.
inline int32_t ReadRecords(std::u16string_view path, bool include, bool (*cancel)(void*),
                           void* context, CUtlObjArray<CKroHistoryInfo>* records,
                           size_t* replaced = nullptr, size_t* odd_stamps = nullptr,
                           size_t* numbers_in_part = nullptr) {
    records->RemoveAll();
    CHistoryDumpLines lines;
    const int32_t read = ReadHistoryDump(path, include, cancel, context, &lines);
    if (read != kJobDone) {
        return read;
    }
    records->SetSize(lines.Count());
    {
        // Its counts reach the lines when it ends.
        CHistoryDumpLines::Reader reader(lines);
        for (int32_t i = 0; i < lines.Count(); ++i) {
            reader.Read(i, &(*records)[i]);
        }
    }
    if (replaced != nullptr) {
        *replaced = lines.ReplacedBytes();
    }
    if (odd_stamps != nullptr) {
        *odd_stamps = lines.OddStamps();
    }
    if (numbers_in_part != nullptr) {
        *numbers_in_part = lines.NumbersInPart();
    }
    return kJobDone;
}

// Twenty fields of a control event (C071) with key k.
inline std::vector<std::string> Fields(const std::string& key = "1",
                                       const std::string& code = "605030423") {
    return {key,     "20240301120000",
            "0",     "0",
            "0",     code,
            "2",     "5",
            "Point", "11",
            "12",    "1",
            "v",     "2",
            "12",    "Op",
            "3",     "4",
            "5",     "6"};
}

class HistoryDumpFile : public ::testing::Test {
protected:
    // What a line alone gives.
    enum class Kept { kRecord, kDropped, kInvalid };

    int32_t Read(const std::string& content, bool include = false, bool (*cancel)(void*) = nullptr,
                 void* context = nullptr) {
        dir_.Write("dump.txt", content);
        return ReadRecords(path(), include, cancel, context, &records_, &replaced_bytes_,
                           &odd_stamps_, &numbers_in_part_);
    }
    std::u16string path() const {
        const std::string p = (dir_ / "dump.txt").string();
        return std::u16string(p.begin(), p.end());
    }

    ScratchDir dir_;
    CUtlObjArray<CKroHistoryInfo> records_;
    size_t replaced_bytes_ = 0;  // of the last Read
    size_t odd_stamps_ = 0;
    size_t numbers_in_part_ = 0;
};

}  // namespace history_dump_test
