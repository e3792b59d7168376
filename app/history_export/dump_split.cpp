#include "app/history_export/dump_split.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "app/abst_job.h"
#include "app/history_export/dump_line_search.h"
#include "app/history_export/dump_packed_line.h"
#include "app/ordered_chunks.h"
#include "platform/host_file.h"
#include "platform/text_file.h"
#include "platform/thread_local_object.h"

namespace {

// Lines up to this long are walked in place; longer ones are searched in
// slices between which the cancel is asked.
constexpr size_t kShortLine = size_t{1} << 12;
// The lines are split in parts of about this many bytes.
constexpr size_t kSplitPart = size_t{1} << 20;
constexpr size_t kMostSplitParts = 1 << 16;

// Checks the lines that start in [start, stop), packs the kept ones one
// after the other from start on and notes them in kept (emptied first);
// *packed_end is where the packed forms end.  A line ends at LF or CR LF,
// the end not part of it; the last line needs no end (a final lone CR stays
// in it).  Every byte is searched once, in slices between which the cancel
// is asked.
int32_t SplitPart(char* data, size_t start, size_t stop, size_t end, bool include_optional,
                  const std::function<bool()>& cancelled, std::vector<DumpLineRef>* kept,
                  size_t* packed_end, size_t* lines, int64_t* invalid_fields) {
    SlicedSearch search(cancelled);
    std::string_view fields[kDumpFieldCount];
    kept->clear();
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
            kept->push_back({key, put});
            put += packed;
        }
        at = next;
    }
    *packed_end = put;
    *lines = count;
    return kJobDone;
}

// The bytes of the file's start that are read before the parts: what the
// first line's check sees, and room for the byte-order mark.
constexpr size_t kFirstBytes = size_t{1} << 16;
// The size a file claims is room asked for, not a promise: a larger claim (a
// sparse file, say) is read on as the bytes come.
constexpr int64_t kMostClaimed = int64_t{1} << 31;
// Each part reads this much beyond its end at once, for the line that
// crosses it.
constexpr size_t kSpill = size_t{64} << 10;
// A window that a long line made larger than this is given back after it.
constexpr size_t kMostKeptWindow = size_t{8} << 20;
constexpr size_t kNoLines = SIZE_MAX;

// The last megabytes of the file, as many as there are workers, are cut in
// parts this many times smaller, so that the workers end their last parts
// about together instead of waiting for the one that took a whole part
// last.
constexpr size_t kTailCuts = 4;

// Where the parts lie: part p holds the lines that start in
// [Start(p), Start(p + 1)), the last one all the lines from there on; the
// first `whole` parts are part_bytes long, the later ones tail_bytes.
// claimed is the size the file gave.
struct PartCut {
    size_t begin = 0;
    size_t part_bytes = 0;
    size_t whole = 0;
    size_t tail_bytes = 0;
    size_t parts = 0;
    size_t claimed = 0;

    size_t Start(size_t part) const {
        return part <= whole ? begin + part * part_bytes
                             : begin + whole * part_bytes + (part - whole) * tail_bytes;
    }
};

// The parts of size bytes from begin on: about a megabyte each, fewer and
// larger in a very large file, and smaller at the end.
PartCut CutParts(size_t begin, size_t size, size_t claimed) {
    PartCut cut;
    cut.begin = begin;
    cut.claimed = claimed;
    cut.part_bytes = std::max(kSplitPart, (size + kMostSplitParts - 1) / kMostSplitParts);
    cut.tail_bytes = cut.part_bytes;
    if (size <= cut.part_bytes) {
        cut.whole = 1;
        cut.parts = 1;
        return cut;
    }
    const size_t workers = static_cast<size_t>(std::max(ExportWorkers(), 1));
    const size_t tail = std::min(size, workers * cut.part_bytes);
    cut.whole = (size - tail) / cut.part_bytes;
    cut.tail_bytes = (cut.part_bytes + kTailCuts - 1) / kTailCuts;
    const size_t rest = size - cut.whole * cut.part_bytes;
    cut.parts = cut.whole + (rest + cut.tail_bytes - 1) / cut.tail_bytes;
    return cut;
}

// What each part found, beside the split's own lists.
struct PartPlaces {
    std::vector<size_t> first;  // where its first line starts, or kNoLines
    std::vector<size_t> end;    // just after its last line (and its end)
    std::vector<platform::HostError> read_errors;
    std::vector<bool> read_failed;
};

// The window of each worker and the list of its part's kept lines, kept
// from part to part.
platform::ThreadLocalObject<DumpWindow> g_windows;
platform::ThreadLocalObject<std::vector<DumpLineRef>> g_kept;

// A read of the window that failed: a host error, or memory that ran out.
int32_t ReadFailed(const DumpWindow& window, size_t part, PartPlaces* places) {
    if (window.Error().reason != platform::HostReason::kNone) {
        places->read_failed[part] = true;
        places->read_errors[part] = window.Error();
    }
    return kJobOutputError;
}

// Finds the first line feed at or after the place and before the limit,
// reading on as needed; *found is the place after it, or kNoLines when there
// is none before the limit (or the file's end).
int32_t LineFeedFrom(DumpWindow& window, SlicedSearch& search, size_t place, size_t limit,
                     size_t part, PartPlaces* places, size_t* found) {
    *found = kNoLines;
    while (true) {
        const size_t stop = std::min(window.End(), limit);
        if (place < stop) {
            size_t lf = 0;
            if (!search.Find(
                    '\n', std::string_view(window.Bytes() + (place - window.From()), stop - place),
                    &lf)) {
                return kJobCancelled;
            }
            if (place + lf < stop) {
                *found = place + lf + 1;
                return kJobDone;
            }
            place = stop;
        }
        if (stop == limit || window.Ended()) {
            return kJobDone;
        }
        if (!window.ReadTo(window.End())) {
            return ReadFailed(window, part, places);
        }
    }
}

// Reads, checks and packs the lines that start in the part's bytes [a, b)
// (to the file's end for the last part) into a block of their own.
int32_t ReadPart(int fd, size_t part, const PartCut& cut, bool include_optional,
                 const std::function<bool()>& cancelled, DumpSplit* split, PartPlaces* places) {
    const size_t begin = cut.begin;
    DumpWindow& window = g_windows.Get();
    const size_t a = cut.Start(part);
    const bool last = part + 1 == cut.parts;
    const size_t b = last ? kNoLines : cut.Start(part + 1);
    // From the byte before the part, whose line feed would start a line at a.
    const size_t from = part == 0 ? begin : a - 1;
    // A byte beyond the claimed size, so that a file of that size is seen
    // to end by the first read.
    if (!window.Read(fd, from, std::min(cut.Start(part + 1) + kSpill, cut.claimed + 1))) {
        return ReadFailed(window, part, places);
    }
    SlicedSearch search(cancelled);
    size_t first = begin;
    if (part > 0) {
        if (const int32_t code = LineFeedFrom(window, search, from, b, part, places, &first);
            code != kJobDone) {
            return code;
        }
    }
    if (first == kNoLines || first >= b || (window.Ended() && first >= window.End())) {
        return kJobDone;  // no line starts in the part
    }
    // The part's last line ends at the first line feed from its last byte on.
    size_t end = kNoLines;
    if (!last) {
        if (const int32_t code =
                LineFeedFrom(window, search, std::max(first, b - 1), kNoLines, part, places, &end);
            code != kJobDone) {
            return code;
        }
    }
    while (end == kNoLines && !window.Ended()) {
        if (cancelled != nullptr && cancelled()) {
            return kJobCancelled;
        }
        if (!window.ReadTo(window.End())) {
            return ReadFailed(window, part, places);
        }
    }
    if (end == kNoLines) {
        end = window.End();
    }
    std::vector<DumpLineRef>& kept = g_kept.Get();
    size_t packed_end = 0;
    char* bytes = window.Bytes();
    const size_t start = first - from;
    if (const int32_t code = SplitPart(bytes, start, std::min(b, end) - from, end - from,
                                       include_optional, cancelled, &kept, &packed_end,
                                       &split->lines[part], &split->invalid_fields[part]);
        code != kJobDone) {
        return code;
    }
    const size_t packed = packed_end - start;
    if (packed >= size_t{1} << kPackedPartShift) {
        return kJobOutputError;
    }
    char* block = split->packed->Take(part, packed);
    if (block == nullptr) {
        return kJobOutputError;
    }
    std::memcpy(block, bytes + start, packed);
    for (DumpLineRef& line : kept) {
        line.offset = PackedPlace(part, line.offset - start);
    }
    // Sorted here, while the part's lines are at hand: the order merges
    // the parts' runs.
    if (!split->runs->Keep(part, &kept)) {
        return kJobOutputError;
    }
    window.Trim(kMostKeptWindow);
    places->first[part] = first;
    places->end[part] = end;
    return kJobDone;
}

}  // namespace

int32_t SplitDumpFile(std::u16string_view host_path, bool include_optional,
                      const std::function<bool()>& cancelled, const DumpFirstBytes& first_bytes,
                      DumpSplit* split) {
    *split = DumpSplit();
    const platform::HostScopedFd file(
        platform::HostOpenInput(host_path, platform::HostInputKind::kFile, &split->error));
    if (file.get() < 0) {
        return kJobInvalidData;
    }
    split->error = platform::HostError{};
    platform::HostFileStatus status;
    const bool known = platform::HostFStat(file.get(), &status);
    const auto claimed =
        static_cast<size_t>(known ? std::clamp<int64_t>(status.size, 0, kMostClaimed) : 0);
    size_t begin = 0;
    {
        DumpWindow head;
        if (!head.Read(file.get(), 0, kFirstBytes)) {
            split->read_failed = head.Error().reason != platform::HostReason::kNone;
            split->error = head.Error();
            return kJobOutputError;
        }
        const std::string_view bytes(head.Bytes(), head.End());
        if (first_bytes != nullptr && claimed > 0) {
            if (const int32_t code = first_bytes(bytes); code != kJobDone) {
                return code;
            }
        }
        begin = platform::ByteOrderMarkSize(bytes);
    }
    const size_t size = claimed > begin ? claimed - begin : 0;
    const PartCut cut = CutParts(begin, size, claimed);
    const size_t parts = cut.parts;
    split->runs = std::make_unique<DumpRuns>();
    // A kept line holds at least the TABs between its fields.
    split->runs->Reset(parts, size / (kDumpFieldCount - 1) + 1);
    // The packed forms are never longer than their lines.
    split->packed = std::make_unique<DumpPackedStore>();
    if (!split->packed->Reserve(parts, size)) {
        return kJobOutputError;
    }
    split->lines.assign(parts, 0);
    split->invalid_fields.assign(parts, -1);
    PartPlaces places;
    places.first.assign(parts, kNoLines);
    places.end.assign(parts, kNoLines);
    places.read_errors.resize(parts);
    places.read_failed.assign(parts, false);
    const int fd = file.get();
    const int32_t code = RunJobParts(
        static_cast<int32_t>(parts),
        [&](int32_t part) {
            return ReadPart(fd, static_cast<size_t>(part), cut, include_optional, cancelled, split,
                            &places);
        },
        nullptr, cancelled);
    // The calling thread's window and room for the sorts go with the
    // reading.
    g_windows.Get().Trim(0);
    std::vector<DumpLineRef>().swap(g_kept.Get());
    EndDumpRunSorts();
    // The lines are those of the file as it was opened: one written, cut or
    // grown while it was read is refused whole, whatever its parts gave.
    if (code != kJobCancelled && known && !platform::HostFileUnchanged(fd, status)) {
        split->read_failed = false;
        split->error = platform::HostError{platform::HostReason::kChanged, 0};
        return kJobInvalidData;
    }
    if (code == kJobOutputError) {
        for (size_t part = 0; part < parts; ++part) {
            if (places.read_failed[part]) {
                split->read_failed = true;
                split->error = places.read_errors[part];
                break;
            }
        }
    }
    if (code != kJobDone) {
        return code;
    }
    split->packed->Shrink();
    // Where each part's lines start: a part without lines starts where the
    // next one does, and the last ends where its last line does.
    split->starts.assign(parts + 1, begin);
    for (size_t part = parts; part > 0; --part) {
        if (places.first[part - 1] != kNoLines) {
            split->starts[parts] = places.end[part - 1];
            break;
        }
    }
    for (size_t part = parts; part > 0; --part) {
        const size_t p = part - 1;
        split->starts[p] = places.first[p] != kNoLines ? places.first[p] : split->starts[p + 1];
    }
    return kJobDone;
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
