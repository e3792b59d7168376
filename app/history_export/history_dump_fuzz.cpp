// Any bytes as the history dump, read as the export reads it: with and
// without the optional records, and once more with a cancel asked at every
// chance.  The reading must end with a job status and keep lines only when
// it read the file; the kept lines come in key order, each record's texts
// end inside their fields, and a second reader that makes the records in
// the other order (the hour starts the first one shared already in place)
// makes the same records.  Seeds: history_dump_fuzz_corpus/ beside this
// file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/abst_job.h"
#include "app/history_export/dump_numbers.h"
#include "app/history_export/history_dump.h"
#include "app/ordered_chunks.h"
#include "platform/host_file.h"
#include "tests/support/fuzz_scratch.h"

namespace {

bool SameText(const char16_t* a, const char16_t* b, size_t units) {
    return std::equal(a, a + units, b);
}

bool SameRecord(const CKroHistoryInfo& a, const CKroHistoryInfo& b) {
    return a.key == b.key && a.eventCode == b.eventCode && a.time == b.time &&
           a.objectKind == b.objectKind && a.objectId == b.objectId &&
           SameText(a.objectName, b.objectName, CKroHistoryInfo::kNameUnits + 1) &&
           a.value1 == b.value1 && a.value2 == b.value2 && a.pointType == b.pointType &&
           SameText(a.valueText, b.valueText, CKroHistoryInfo::kNameUnits + 1) &&
           a.sourceKind == b.sourceKind && a.sourceUserId == b.sourceUserId &&
           SameText(a.sourceName, b.sourceName, CKroHistoryInfo::kSourceNameUnits + 1) &&
           a.port == b.port && a.address == b.address && a.targetId == b.targetId &&
           a.errorCode == b.errorCode;
}

bool TextsEnded(const CKroHistoryInfo& r) {
    return r.objectName[CKroHistoryInfo::kNameUnits] == u'\0' &&
           r.valueText[CKroHistoryInfo::kNameUnits] == u'\0' &&
           r.sourceName[CKroHistoryInfo::kSourceNameUnits] == u'\0';
}

bool AlwaysCancelled(void* /*context*/) {
    return true;
}

bool NeverCancelled(void* /*context*/) {
    return false;
}

// One reading of the dump; the number of lines kept (0 unless it read).
int32_t ReadAndCheck(const std::u16string& path, bool include_optional, bool cancel) {
    CHistoryDumpLines lines;
    const int32_t read = ReadHistoryDump(
        path, include_optional, cancel ? AlwaysCancelled : NeverCancelled, nullptr, &lines);
    if (read != kJobDone) {
        if ((read != kJobInvalidData && read != kJobCancelled && read != kJobOutputError) ||
            (read == kJobCancelled && !cancel) || lines.Count() != 0) {
            __builtin_trap();
        }
        return 0;
    }
    const int32_t count = lines.Count();
    std::vector<CKroHistoryInfo> records(static_cast<size_t>(count));
    {
        CHistoryDumpLines::Reader reader(lines);
        for (int32_t i = 0; i < count; ++i) {
            CKroHistoryInfo& record = records[static_cast<size_t>(i)];
            reader.Read(i, &record);
            if (!TextsEnded(record) ||
                (i > 0 && records[static_cast<size_t>(i - 1)].key > record.key)) {
                __builtin_trap();
            }
        }
    }
    CHistoryDumpLines::Reader again(lines);
    for (int32_t i = count - 1; i >= 0; --i) {
        CKroHistoryInfo record;
        again.Read(i, &record);
        if (!SameRecord(record, records[static_cast<size_t>(i)])) {
            __builtin_trap();
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    SetExportWorkers(2);  // the parallel split and join, without a thread per core
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file =
        (fuzz_support::ScratchDir("tabulon-history-dump-fuzz") / "history.txt").string();
    static const std::u16string path = platform::Utf8ToUtf16(file);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    const bool written = std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written) {
        return 0;
    }

    const int32_t without = ReadAndCheck(path, false, false);
    const int32_t with = ReadAndCheck(path, true, false);
    // The optional records only add lines, where both readings read.
    if (with != 0 && with < without) {
        __builtin_trap();
    }
    (void)ReadAndCheck(path, false, true);

    // The numbers of the first field: without a sign the 32-bit reading is
    // the 64-bit one held at its limit.
    const std::string_view text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 40));
    const std::string_view first = text.substr(0, text.find('\t'));
    if (first.find('-') == std::string_view::npos &&
        ReadDumpUInt32(first) != std::min<uint64_t>(ReadDumpUInt64(first), UINT32_MAX)) {
        __builtin_trap();
    }
    return 0;
}
