#include "app/history_export/dump_order.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"
#include "platform/thread_local_object.h"

namespace {

// Below this many lines one thread sorts them all.
constexpr size_t kSortedAlone = size_t{1} << 16;
// The key ranges per worker, so that a range of many equal keys slows only
// a part of the sort; and the sample lines per range.
constexpr size_t kRangesPerWorker = 4;
constexpr size_t kMostRanges = 256;
constexpr size_t kSamplesPerRange = 64;
// Ranges of fewer lines are sorted by comparison.
constexpr size_t kLeastRadixLines = 512;

// The room each worker sorts its ranges in, kept from range to range.
platform::ThreadLocalObject<std::vector<DumpLineRef>> g_sort_room;

// Sorts lines that lie in file order by key, equal keys keeping that order,
// which is the order of DumpLineBefore: a radix sort of the bytes of each
// key above the least key, a byte that is the same in every line skipped.
// room is as long as the lines.
void SortInFileOrder(DumpLineRef* lines, size_t n, DumpLineRef* room) {
    uint64_t least = UINT64_MAX;
    uint64_t most = 0;
    for (size_t i = 0; i < n; ++i) {
        least = std::min(least, lines[i].key);
        most = std::max(most, lines[i].key);
    }
    const uint64_t span = n == 0 ? 0 : most - least;
    DumpLineRef* from = lines;
    DumpLineRef* to = room;
    for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += 8) {
        size_t starts[256] = {};
        for (size_t i = 0; i < n; ++i) {
            ++starts[(from[i].key - least) >> shift & 0xFF];
        }
        if (*std::max_element(std::begin(starts), std::end(starts)) == n) {
            continue;  // the byte is the same in every line
        }
        size_t at = 0;
        for (size_t& start : starts) {
            const size_t count = start;
            start = at;
            at += count;
        }
        for (size_t i = 0; i < n; ++i) {
            to[starts[(from[i].key - least) >> shift & 0xFF]++] = from[i];
        }
        std::swap(from, to);
    }
    if (from != lines) {
        std::copy(from, from + n, lines);
    }
}

// The lines of a range, in file order, into key order.
void SortRange(DumpLineRef* lines, size_t n) {
    if (n < kLeastRadixLines) {
        std::sort(lines, lines + n, DumpLineBefore);
        return;
    }
    std::vector<DumpLineRef>& room = g_sort_room.Get();
    if (room.size() < n) {
        room.resize(n);
    }
    SortInFileOrder(lines, n, room.data());
}

bool InOrder(const std::vector<std::vector<DumpLineRef>>& runs) {
    const DumpLineRef* last = nullptr;
    for (const std::vector<DumpLineRef>& run : runs) {
        for (const DumpLineRef& line : run) {
            if (last != nullptr && DumpLineBefore(line, *last)) {
                return false;
            }
            last = &line;
        }
    }
    return true;
}

// The range of a line: the number of bounds at or before it.
size_t RangeOf(const DumpLineRef& line, const std::vector<DumpLineRef>& bounds) {
    return static_cast<size_t>(
        std::upper_bound(bounds.begin(), bounds.end(), line, DumpLineBefore) - bounds.begin());
}

// Bounds between ranges: lines spread evenly over the file order, sorted,
// every kSamplesPerRange-th.
std::vector<DumpLineRef> RangeBounds(const std::vector<std::vector<DumpLineRef>>& runs, size_t n,
                                     size_t ranges) {
    const size_t samples = ranges * kSamplesPerRange;
    std::vector<DumpLineRef> sample;
    sample.reserve(samples);
    size_t run = 0;
    size_t run_start = 0;  // the position of runs[run][0] in the file order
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

int32_t OrderDumpLines(std::vector<std::vector<DumpLineRef>>* runs,
                       std::unique_ptr<DumpLineRef[]>* ordered, size_t* count,
                       const std::function<bool()>& cancelled) {
    ordered->reset();
    *count = 0;
    size_t n = 0;
    for (const std::vector<DumpLineRef>& run : *runs) {
        n += run.size();
    }
    std::unique_ptr<DumpLineRef[]> out(new (std::nothrow) DumpLineRef[n]);
    if (out == nullptr && n > 0) {
        runs->clear();
        return kJobOutputError;
    }
    const bool sorted = InOrder(*runs);
    const size_t workers =
        sorted || n < kSortedAlone ? 1 : static_cast<size_t>(std::max(ExportWorkers(), 1));
    if (workers == 1) {
        size_t at = 0;
        for (std::vector<DumpLineRef>& run : *runs) {
            std::copy(run.begin(), run.end(), out.get() + at);
            at += run.size();
            run = {};
        }
        if (!sorted) {
            std::sort(out.get(), out.get() + n, DumpLineBefore);
        }
        runs->clear();
        *ordered = std::move(out);
        *count = n;
        return kJobDone;
    }

    const size_t ranges = std::min(workers * kRangesPerWorker, kMostRanges);
    const std::vector<DumpLineRef> bounds = RangeBounds(*runs, n, ranges);
    const size_t run_count = runs->size();
    // Lines of each run in each range, then where each run's lines of each
    // range go: the ranges one after the other, in a range the runs in order.
    std::vector<size_t> places(run_count * ranges, 0);
    auto fail = [runs](int32_t code) {
        runs->clear();
        return code;
    };
    int32_t code = RunJobParts(
        static_cast<int32_t>(run_count),
        [&](int32_t r) {
            // Counted apart and stored at the end, as in the placing below:
            // the runs' counts lie side by side, and counting in place would
            // write cache lines that the neighbouring runs' threads write too.
            std::vector<size_t> counts(ranges, 0);
            for (const DumpLineRef& line : (*runs)[static_cast<size_t>(r)]) {
                ++counts[RangeOf(line, bounds)];
            }
            std::copy(counts.begin(), counts.end(),
                      places.data() + static_cast<size_t>(r) * ranges);
            return kJobDone;
        },
        nullptr, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    std::vector<size_t> range_start(ranges + 1, 0);
    size_t at = 0;
    for (size_t g = 0; g < ranges; ++g) {
        range_start[g] = at;
        for (size_t r = 0; r < run_count; ++r) {
            const size_t lines = places[r * ranges + g];
            places[r * ranges + g] = at;
            at += lines;
        }
    }
    range_start[ranges] = at;
    code = RunJobParts(
        static_cast<int32_t>(run_count),
        [&](int32_t r) {
            const size_t* first = places.data() + static_cast<size_t>(r) * ranges;
            std::vector<size_t> next(first, first + ranges);
            std::vector<DumpLineRef>& run = (*runs)[static_cast<size_t>(r)];
            for (const DumpLineRef& line : run) {
                out[next[RangeOf(line, bounds)]++] = line;
            }
            run = {};
            return kJobDone;
        },
        nullptr, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    runs->clear();
    code = RunJobParts(
        static_cast<int32_t>(ranges),
        [&](int32_t g) {
            // A range holds its runs' lines one run after the other, each in
            // file order: the range is in file order.
            const size_t first = range_start[static_cast<size_t>(g)];
            SortRange(out.get() + first, range_start[static_cast<size_t>(g) + 1] - first);
            return kJobDone;
        },
        nullptr, cancelled);
    // The calling thread's room goes with the sort.
    std::vector<DumpLineRef>().swap(g_sort_room.Get());
    if (code != kJobDone) {
        return code;
    }
    *ordered = std::move(out);
    *count = n;
    return kJobDone;
}
