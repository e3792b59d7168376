// The parallel split and join of a history dump's bytes: the lines are cut
// into parts of about a megabyte at line starts, each part checked and its
// kept lines packed in place on the export's workers, then the parts'
// packed forms moved together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/history_export/dump_bytes.h"
#include "app/history_export/dump_order.h"

// The kept lines of the bytes, part by part in file order.
struct DumpSplit {
    std::vector<size_t> starts;                  // where each part's lines start, then the end
    std::vector<size_t> packed_ends;             // where each part's packed forms end
    std::vector<std::vector<DumpLineRef>> runs;  // each part's kept lines
    // Each part's count of lines; for a part with a line that does not hold
    // 20 fields, the lines before that one, and that line's field count
    // (-1 for the other parts).
    std::vector<size_t> lines;
    std::vector<int64_t> invalid_fields;
};

// Checks every line of data[begin, end), packs the kept ones where they lie
// and notes them part by part.  A line ends at LF or CR LF, the end not part
// of it; the last line needs no end (a final lone CR stays in it).  Every
// byte is searched once, in slices between which the cancel is asked.
// kJobDone, kJobCancelled or kJobInvalidData (a line that does not hold 20
// fields; InvalidDumpLine finds it).
int32_t SplitDumpParts(char* data, size_t begin, size_t end, bool include_optional,
                       const std::function<bool()>& cancelled, DumpSplit* split);

// The first line of a split that gave kJobInvalidData: its number (from 1,
// counted from begin) and field count.
struct InvalidLine {
    int64_t number = 0;
    int64_t fields = 0;
};
InvalidLine InvalidDumpLine(const DumpSplit& split);

// Moves the packed forms of every part to follow those of the part before
// (the first from the start of the bytes), their places with them, and
// gives the held bytes beyond them back; the cancel is asked between parts.
// kJobDone or kJobCancelled.
int32_t JoinDumpParts(DumpBytes* bytes, DumpSplit* split, const std::function<bool()>& cancelled);
