#include "app/history_export/dump_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"
#include "platform/thread_local_object.h"

namespace {

// Below this many lines one range holds them all.
constexpr size_t kSortedAlone = size_t{1} << 16;
// The key ranges per worker, so that a range of many equal keys slows only
// a part of the sort and a range's rooms stay small; and the sample lines
// per range.
constexpr size_t kRangesPerWorker = 16;
constexpr size_t kMostRanges = 256;
constexpr size_t kSamplesPerRange = 64;
// Fewer lines are sorted by comparison.
constexpr size_t kLeastRadixLines = 512;

// The room each worker sorts its runs and ranges in, and the room it
// gathers a range in, kept from one to the next.
platform::ThreadLocalObject<std::vector<DumpLineRef>> g_sort_room;
platform::ThreadLocalObject<std::vector<DumpLineRef>> g_gathered;

// The most bits of a key that a pass of the radix sort takes: its counts
// stay in a first-level cache.
constexpr int kMostDigitBits = 11;

// Sorts lines that lie in file order by key, equal keys keeping that order,
// which is the order of DumpLineBefore: a radix sort of the bits of each
// key above the least key, in as few passes of as many bits (11 at most)
// as their span takes, all passes' counts made in one walk; a pass whose
// bits are the same in every line is skipped.  room is as long as the
// lines; the sorted lines lie at lines or at room, whichever is given.
const DumpLineRef* SortInFileOrder(DumpLineRef* lines, size_t n, DumpLineRef* room) {
    uint64_t least = UINT64_MAX;
    uint64_t most = 0;
    for (size_t i = 0; i < n; ++i) {
        least = std::min(least, lines[i].key);
        most = std::max(most, lines[i].key);
    }
    const uint64_t span = n == 0 ? 0 : most - least;
    if (span == 0) {
        return lines;
    }
    const int bits = std::bit_width(span);
    const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    const int width = (bits + passes - 1) / passes;
    const size_t values = size_t{1} << width;
    const uint64_t mask = values - 1;
    std::vector<size_t> counts(static_cast<size_t>(passes) * values, 0);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t key = lines[i].key - least;
        for (int pass = 0; pass < passes; ++pass) {
            ++counts[static_cast<size_t>(pass) * values + (key >> (pass * width) & mask)];
        }
    }
    DumpLineRef* from = lines;
    DumpLineRef* to = room;
    for (int pass = 0; pass < passes; ++pass) {
        size_t* starts = counts.data() + static_cast<size_t>(pass) * values;
        if (*std::max_element(starts, starts + values) == n) {
            continue;  // the bits are the same in every line
        }
        size_t at = 0;
        for (size_t v = 0; v < values; ++v) {
            const size_t count = starts[v];
            starts[v] = at;
            at += count;
        }
        const int shift = pass * width;
        for (size_t i = 0; i < n; ++i) {
            to[starts[(from[i].key - least) >> shift & mask]++] = from[i];
        }
        std::swap(from, to);
    }
    return from;
}

// The lines at lines, in file order, sorted: at lines or in the worker's
// room for the sorts (as long as the lines).
const DumpLineRef* SortLines(DumpLineRef* lines, size_t n) {
    if (std::is_sorted(lines, lines + n, DumpLineBefore)) {
        return lines;  // a dump in key order, or a part of one
    }
    if (n < kLeastRadixLines) {
        std::sort(lines, lines + n, DumpLineBefore);
        return lines;
    }
    std::vector<DumpLineRef>& room = g_sort_room.Get();
    if (room.size() < n) {
        room.resize(n);
    }
    return SortInFileOrder(lines, n, room.data());
}

// The lines of a sorted run before range 0 <= g <= ranges (those of the
// lower ranges).
size_t LinesBefore(const std::vector<DumpLineRef>& run, const std::vector<DumpLineRef>& bounds,
                   size_t g) {
    if (g == 0) {
        return 0;
    }
    if (g > bounds.size()) {
        return run.size();
    }
    return static_cast<size_t>(
        std::lower_bound(run.begin(), run.end(), bounds[g - 1], DumpLineBefore) - run.begin());
}

// Bounds between ranges: lines spread evenly over the runs, sorted, every
// kSamplesPerRange-th.
std::vector<DumpLineRef> RangeBounds(const std::vector<std::vector<DumpLineRef>>& runs, size_t n,
                                     size_t ranges) {
    const size_t samples = ranges * kSamplesPerRange;
    std::vector<DumpLineRef> sample;
    sample.reserve(samples);
    size_t run = 0;
    size_t run_start = 0;  // the position of runs[run][0] among all the lines
    for (size_t i = 0; i < samples; ++i) {
        const size_t at = (n * (2 * i + 1)) / (2 * samples);
        while (at >= run_start + runs[run].size()) {
            run_start += runs[run].size();
            ++run;
        }
        sample.push_back(runs[run][at - run_start]);
    }
    std::sort(sample.begin(), sample.end(), DumpLineBefore);
    std::vector<DumpLineRef> bounds;
    for (size_t r = 1; r < ranges; ++r) {
        bounds.push_back(sample[r * kSamplesPerRange]);
    }
    return bounds;
}

}  // namespace

void SortDumpRun(std::vector<DumpLineRef>* run) {
    DumpLineRef* lines = run->data();
    const size_t n = run->size();
    if (const DumpLineRef* sorted = SortLines(lines, n); sorted != lines) {
        std::copy(sorted, sorted + n, lines);
    }
}

void EndDumpRunSorts() {
    std::vector<DumpLineRef>().swap(g_sort_room.Get());
    std::vector<DumpLineRef>().swap(g_gathered.Get());
}

int32_t OrderDumpLines(std::vector<std::vector<DumpLineRef>>* runs, DumpPlaces* places,
                       size_t* count, const std::function<bool()>& cancelled) {
    places->reset();
    *count = 0;
    size_t n = 0;
    for (const std::vector<DumpLineRef>& run : *runs) {
        n += run.size();
    }
    auto fail = [runs](int32_t code) {
        runs->clear();
        return code;
    };
    DumpPlaces out(static_cast<size_t*>(std::malloc(std::max<size_t>(n, 1) * sizeof(size_t))));
    if (out == nullptr) {
        return fail(kJobOutputError);
    }
    const size_t workers = static_cast<size_t>(std::max(ExportWorkers(), 1));
    const size_t ranges = n < kSortedAlone ? 1 : std::min(workers * kRangesPerWorker, kMostRanges);
    const std::vector<DumpLineRef> bounds =
        ranges == 1 ? std::vector<DumpLineRef>() : RangeBounds(*runs, n, ranges);
    const int32_t code = RunJobParts(
        static_cast<int32_t>(ranges),
        [&](int32_t range) {
            // The range's slices of the runs, found by their bounds, and
            // where its places start: after the lines of the lower ranges.
            const auto g = static_cast<size_t>(range);
            std::vector<std::pair<size_t, size_t>> slices(runs->size());
            size_t start = 0;
            size_t lines = 0;
            for (size_t r = 0; r < runs->size(); ++r) {
                slices[r].first = LinesBefore((*runs)[r], bounds, g);
                slices[r].second = LinesBefore((*runs)[r], bounds, g + 1);
                start += slices[r].first;
                lines += slices[r].second - slices[r].first;
            }
            // The slices gathered one after the other: the runs in file
            // order, each sorted, so that lines of one key lie in file
            // order, as the sort wants them.
            std::vector<DumpLineRef>& gathered = g_gathered.Get();
            if (gathered.size() < lines) {
                gathered.resize(lines);
            }
            size_t at = 0;
            for (size_t r = 0; r < runs->size(); ++r) {
                const DumpLineRef* run = (*runs)[r].data();
                std::copy(run + slices[r].first, run + slices[r].second, gathered.data() + at);
                at += slices[r].second - slices[r].first;
            }
            const DumpLineRef* sorted = SortLines(gathered.data(), lines);
            size_t* place = out.get() + start;
            for (size_t i = 0; i < lines; ++i) {
                place[i] = sorted[i].offset;
            }
            return kJobDone;
        },
        nullptr, cancelled);
    // The runs are given back once the workers ended: given back beside
    // them, each would stop them all a while (their processors are told
    // that the memory went).
    if (code != kJobDone) {
        return fail(code);
    }
    runs->clear();
    *places = std::move(out);
    *count = n;
    return kJobDone;
}
