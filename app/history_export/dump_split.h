// The parallel read and split of a history dump: the file is cut into parts
// of about a megabyte of bytes (smaller ones at its end), and each part's
// worker reads it into a window of its own, checks the lines that start in
// it and packs the kept ones; each part's packed forms are then kept in the
// store of them all, so that what the export holds is the packed forms,
// never the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/history_export/dump_bytes.h"
#include "app/history_export/dump_order.h"
#include "platform/host_error.h"

// Where a part's packed form lies: the part in the high bits, the place in
// its block below, so that the places keep the file's order.
inline constexpr int kPackedPartShift = 40;
inline constexpr size_t PackedPlace(size_t part, size_t place) {
    return part << kPackedPartShift | place;
}
inline constexpr size_t PackedPart(size_t place) {
    return place >> kPackedPartShift;
}
inline constexpr size_t PackedPlaceInPart(size_t place) {
    return place & ((size_t{1} << kPackedPartShift) - 1);
}

// The kept lines of the file, part by part in file order.
struct DumpSplit {
    std::vector<size_t> starts;               // where each part's lines start, then the end
    std::unique_ptr<DumpPackedStore> packed;  // each part's packed forms
    std::unique_ptr<DumpRuns> runs;           // each part's kept lines (PackedPlace), sorted
    // Each part's count of lines; for a part with a line that does not hold
    // 20 fields, the lines before that one, and that line's field count
    // (-1 for the other parts).
    std::vector<size_t> lines;
    std::vector<int64_t> invalid_fields;
    // Why the file could not be opened, or the first read that failed.
    platform::HostError error;
    bool read_failed = false;
};

// What the reader is told of the file's first bytes (up to 64 KB, the
// byte-order mark among them) before the parts are read; a status other
// than kJobDone ends the reading with it, so a file refused by its first
// bytes is not read on.
using DumpFirstBytes = std::function<int32_t(std::string_view from_start)>;

// Reads the file (a host path), checks every line, and packs and notes the
// kept ones part by part.  A leading byte-order mark is no part of the
// first line.  A line ends at LF or CR LF, the end not part of it; the last
// line needs no end (a final lone CR stays in it).  A file that claims no
// size (as some special files do) is read on to its end.  kJobDone;
// kJobInvalidData when the file cannot be opened (error says why; no lines
// then), when it changed while it was read (its size or modification time
// is not that of the open; error kChanged, whatever the parts gave) or a
// line does not hold 20 fields (InvalidDumpLine finds it); kJobCancelled (the cancel
// asked as RunJobParts asks it, and by the workers every megabyte or so of
// a long line); kJobOutputError when a read failed (read_failed and error
// set; a line that does not hold 20 fields before the failure still gives
// kJobInvalidData) or the memory ran out; or the status with which
// first_bytes (null: none) ended the reading.
int32_t SplitDumpFile(std::u16string_view host_path, bool include_optional,
                      const std::function<bool()>& cancelled, const DumpFirstBytes& first_bytes,
                      DumpSplit* split);

// The first line of a split that gave kJobInvalidData: its number (from 1,
// counted from the first line) and field count.
struct InvalidLine {
    int64_t number = 0;
    int64_t fields = 0;
};
InvalidLine InvalidDumpLine(const DumpSplit& split);
