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
};

// Checks every line of data[begin, end), packs the kept ones where they lie
// and notes them part by part.  A line ends at LF or CR LF, the end not part
// of it; the last line needs no end (a final lone CR stays in it).  Every
// byte is searched once, in slices between which the cancel is asked.
// kJobDone, kJobCancelled or kJobInvalidData (a line that does not hold 20
// fields).
int32_t SplitDumpParts(char* data, size_t begin, size_t end, bool include_optional,
                       const std::function<bool()>& cancelled, DumpSplit* split);

// Moves the packed forms of every part to follow those of the part before
// (the first from the start of the bytes), their places with them, and
// gives the held bytes beyond them back; the cancel is asked between parts.
// kJobDone or kJobCancelled.
int32_t JoinDumpParts(DumpBytes* bytes, DumpSplit* split, const std::function<bool()>& cancelled);
