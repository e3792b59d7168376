#include "app/history_export/dump_order.h"

#include <algorithm>
#include <new>
#include <vector>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"

namespace {

// Below this many lines one thread sorts them all.
constexpr size_t kSortedAlone = size_t{1} << 16;
// The key ranges per worker, so that a range of many equal keys slows only
// a part of the sort; and the sample lines per range.
constexpr size_t kRangesPerWorker = 4;
constexpr size_t kMostRanges = 256;
constexpr size_t kSamplesPerRange = 64;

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
            std::sort(out.get() + range_start[static_cast<size_t>(g)],
                      out.get() + range_start[static_cast<size_t>(g) + 1], DumpLineBefore);
            return kJobDone;
        },
        nullptr, cancelled);
    if (code != kJobDone) {
        return code;
    }
    *ordered = std::move(out);
    *count = n;
    return kJobDone;
}
