#include "app/history_export/dump_split.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "app/abst_job.h"
#include "app/history_export/dump_line_search.h"
#include "app/history_export/dump_packed_line.h"
#include "app/ordered_chunks.h"

namespace {

// Lines up to this long are walked in place; longer ones are searched in
// slices between which the cancel is asked.
constexpr size_t kShortLine = size_t{1} << 12;
// The lines are split in parts of about this many bytes.
constexpr size_t kSplitPart = size_t{1} << 20;
constexpr size_t kMostSplitParts = 1 << 16;

// Where the part of the lines that starts at or after the position starts:
// just after the line end before it, searched from there (end when there is
// none, or when the search was cancelled).
size_t LineStartFrom(SlicedSearch& search, const char* data, size_t end, size_t position) {
    size_t lf = 0;
    const std::string_view rest(data + position - 1, end - (position - 1));
    if (!search.Find('\n', rest, &lf) || lf == rest.size()) {
        return end;
    }
    return position + lf;
}

// Checks the lines that start in [start, stop), packs the kept ones one
// after the other from start on and notes them; *packed_end is where the
// packed forms end.  A line ends at LF or CR LF, the end not part of it;
// the last line needs no end (a final lone CR stays in it).  Every byte is
// searched once, in slices between which the cancel is asked.
int32_t SplitPart(char* data, size_t start, size_t stop, size_t end, bool include_optional,
                  const std::function<bool()>& cancelled, std::vector<DumpLineRef>* kept,
                  size_t* packed_end, size_t* lines, int64_t* invalid_fields) {
    SlicedSearch search(cancelled);
    std::string_view fields[kDumpFieldCount];
    // The part's lines noted apart and handed over at the end: the parts'
    // lists lie side by side, and a list grown in place would share its
    // cache line with the neighbours' on other threads.
    std::vector<DumpLineRef> own;
    size_t at = start;
    size_t put = start;
    *packed_end = start;
    // Counted here and handed over as the part ends, like its lines.
    size_t count = 0;
    for (; at < stop; ++count) {
        size_t lf = 0;
        if (!search.Find('\n', std::string_view(data + at, end - at), &lf)) {
            return kJobCancelled;
        }
        size_t length = lf;
        size_t next = at + lf + 1;
        if (at + lf == end) {
            next = end;
        } else if (length > 0 && data[at + length - 1] == '\r') {
            --length;
        }
        uint64_t key = 0;
        size_t packed = 0;
        DumpLineResult result;
        if (length <= kShortLine) {
            result = PackShortLine(std::string_view(data + at, length), include_optional,
                                   data + put, &key, &packed);
        } else {
            result = PackLongLine(search, data + at, length, include_optional, fields, data + put,
                                  &key, &packed);
            if (search.Cancelled()) {
                return kJobCancelled;
            }
        }
        if (result == DumpLineResult::kInvalid) {
            // Its bytes are still its own: only the lines before it were
            // packed, each within its own bytes.
            size_t tabs = 0;
            if (!search.Count(kDumpTab, std::string_view(data + at, length), length, &tabs)) {
                return kJobCancelled;
            }
            *lines = count;
            *invalid_fields = length == 0 ? 0 : static_cast<int64_t>(tabs) + 1;
            return kJobInvalidData;
        }
        if (result == DumpLineResult::kRecord) {
            own.push_back({key, put});
            put += packed;
        }
        at = next;
    }
    *packed_end = put;
    *kept = std::move(own);
    *lines = count;
    return kJobDone;
}

}  // namespace

int32_t SplitDumpParts(char* data, size_t begin, size_t end, bool include_optional,
                       const std::function<bool()>& cancelled, DumpSplit* split) {
    // A part starts at the first line start at or after its even share of
    // the bytes; a search that passed that place already leaves the part
    // empty, so no byte is searched twice.
    const size_t parts = std::clamp<size_t>((end - begin) / kSplitPart, 1, kMostSplitParts);
    std::vector<size_t>& starts = split->starts;
    starts.assign(parts + 1, end);
    starts[0] = begin;
    SlicedSearch search(cancelled);
    for (size_t p = 1; p < parts; ++p) {
        const size_t near = begin + (end - begin) / parts * p;
        starts[p] = starts[p - 1] >= near ? starts[p - 1] : LineStartFrom(search, data, end, near);
    }
    if (search.Cancelled()) {
        return kJobCancelled;
    }
    split->runs.assign(parts, {});
    split->packed_ends.assign(parts, begin);
    split->lines.assign(parts, 0);
    split->invalid_fields.assign(parts, -1);
    return RunJobParts(
        static_cast<int32_t>(parts),
        [&](int32_t part) {
            const auto p = static_cast<size_t>(part);
            return SplitPart(data, starts[p], starts[p + 1], end, include_optional, cancelled,
                             &split->runs[p], &split->packed_ends[p], &split->lines[p],
                             &split->invalid_fields[p]);
        },
        nullptr, cancelled);
}

InvalidLine InvalidDumpLine(const DumpSplit& split) {
    InvalidLine line;
    for (size_t p = 0; p < split.invalid_fields.size(); ++p) {
        line.number += static_cast<int64_t>(split.lines[p]);
        if (split.invalid_fields[p] >= 0) {
            line.fields = split.invalid_fields[p];
            break;
        }
    }
    ++line.number;
    return line;
}

int32_t JoinDumpParts(DumpBytes* bytes, DumpSplit* split, const std::function<bool()>& cancelled) {
    const std::vector<size_t>& starts = split->starts;
    const std::vector<size_t>& packed_ends = split->packed_ends;
    std::vector<std::vector<DumpLineRef>>* runs = &split->runs;
    char* data = bytes->data.get();
    size_t joined = 0;
    for (size_t p = 0; p < runs->size(); ++p) {
        if (cancelled != nullptr && cancelled()) {
            return kJobCancelled;
        }
        const size_t from = starts[p];
        const size_t length = packed_ends[p] - from;
        if (length > 0 && from != joined) {
            std::memmove(data + joined, data + from, length);
            for (DumpLineRef& line : (*runs)[p]) {
                line.offset -= from - joined;
            }
        }
        joined += length;
    }
    ShrinkDumpBytes(bytes, joined);
    return kJobDone;
}
