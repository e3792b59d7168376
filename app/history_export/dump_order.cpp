#include "app/history_export/dump_order.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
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
// The groups of runs per worker that the lines are counted and placed in.
constexpr size_t kGroupsPerWorker = 4;
// Ranges of fewer lines are sorted by comparison.
constexpr size_t kLeastRadixLines = 512;

// The room each worker sorts its ranges in, kept from range to range.
platform::ThreadLocalObject<std::vector<DumpLineRef>> g_sort_room;

// Room for n lines in C heap memory, so that the places made over it can
// give the rest back; null when the memory cannot be had.
DumpLineRef* NewLines(size_t n) {
    return static_cast<DumpLineRef*>(std::malloc(std::max<size_t>(n, 1) * sizeof(DumpLineRef)));
}

// Writes the places of the n lines at from over the array from the first
// line at places on (places at or before from): each line is read before
// its place or a later one is written, so that from may be places itself.
void PlacesOf(const DumpLineRef* from, size_t n, size_t* places) {
    for (size_t i = 0; i < n; ++i) {
        const size_t offset = from[i].offset;
        std::memcpy(places + i, &offset, sizeof offset);
    }
}

struct LinesFree {
    void operator()(DumpLineRef* lines) const { std::free(lines); }
};

// The n places written over the array of lines, its room beyond them given
// back (kept where it cannot be).
DumpPlaces GiveBack(DumpLineRef* lines, size_t n) {
    void* smaller = std::realloc(lines, std::max<size_t>(n, 1) * sizeof(size_t));
    return DumpPlaces(
        static_cast<size_t*>(smaller != nullptr ? smaller : static_cast<void*>(lines)));
}

// Sorts lines that lie in file order by key, equal keys keeping that order,
// which is the order of DumpLineBefore: a radix sort of the bytes of each
// key above the least key, a byte that is the same in every line skipped.
// room is as long as the lines; the sorted lines are those at lines or at
// room, whichever is given.
const DumpLineRef* SortInFileOrder(DumpLineRef* lines, size_t n, DumpLineRef* room) {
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
    return from;
}

// The lines of a range, in file order, into key order; where they lie
// sorted (at lines or in the worker's room).
const DumpLineRef* SortRange(DumpLineRef* lines, size_t n) {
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

// The range of a line: the number of bounds at or before it, found without
// a branch on the comparisons (the keys come in no order).
size_t RangeOf(const DumpLineRef& line, const std::vector<DumpLineRef>& bounds) {
    if (bounds.empty()) {
        return 0;
    }
    const DumpLineRef* base = bounds.data();
    auto before = [&line](const DumpLineRef& bound) {
        return (line.key < bound.key) | ((line.key == bound.key) & (line.offset < bound.offset));
    };
    for (size_t n = bounds.size(); n > 1;) {
        const size_t half = n / 2;
        base = before(base[half]) ? base : base + half;
        n -= half;
    }
    return static_cast<size_t>(base - bounds.data()) + (before(*base) ? 0 : 1);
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

// One thread's order: the runs gathered, sorted unless they are in order,
// and their places made over the gathered lines.
int32_t OrderAlone(std::vector<std::vector<DumpLineRef>>* runs, size_t n, bool sorted,
                   DumpPlaces* places) {
    if (sorted) {
        // In order already: the places alone are gathered.
        places->reset(static_cast<size_t*>(std::malloc(std::max<size_t>(n, 1) * sizeof(size_t))));
        if (*places == nullptr) {
            return kJobOutputError;
        }
        size_t at = 0;
        for (std::vector<DumpLineRef>& run : *runs) {
            PlacesOf(run.data(), run.size(), places->get() + at);
            at += run.size();
            std::vector<DumpLineRef>().swap(run);
        }
        return kJobDone;
    }
    DumpLineRef* lines = NewLines(n);
    if (lines == nullptr) {
        return kJobOutputError;
    }
    size_t at = 0;
    for (std::vector<DumpLineRef>& run : *runs) {
        std::copy(run.begin(), run.end(), lines + at);
        at += run.size();
        std::vector<DumpLineRef>().swap(run);
    }
    std::sort(lines, lines + n, DumpLineBefore);
    PlacesOf(lines, n, reinterpret_cast<size_t*>(lines));
    *places = GiveBack(lines, n);
    return kJobDone;
}

// Marks the range done as its sort ends, whatever ended it, so that the
// ranges waiting for it go on (a range that threw fails the whole sort).
class RangeDone {
public:
    explicit RangeDone(std::atomic<bool>& done) : done_(done) {}
    ~RangeDone() {
        done_.store(true, std::memory_order_release);
        done_.notify_all();
    }
    RangeDone(const RangeDone&) = delete;
    RangeDone& operator=(const RangeDone&) = delete;

private:
    std::atomic<bool>& done_;
};

}  // namespace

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
    const bool sorted = InOrder(*runs);
    const size_t workers =
        sorted || n < kSortedAlone ? 1 : static_cast<size_t>(std::max(ExportWorkers(), 1));
    if (workers == 1) {
        if (const int32_t code = OrderAlone(runs, n, sorted, places); code != kJobDone) {
            return fail(code);
        }
        runs->clear();
        *count = n;
        return kJobDone;
    }

    const size_t ranges = std::min(workers * kRangesPerWorker, kMostRanges);
    const std::vector<DumpLineRef> bounds = RangeBounds(*runs, n, ranges);
    const size_t run_count = runs->size();
    // Lines of each run in each range, then where each run's lines of each
    // range go: the ranges one after the other, in a range the runs in order.
    std::vector<size_t> starts(run_count * ranges, 0);
    // The runs are counted and placed a group at a time: a part per run
    // would hand the calling thread a part every few lines.
    const size_t groups = std::min(run_count, workers * kGroupsPerWorker);
    auto group_runs = [run_count, groups](int32_t group) {
        const auto g = static_cast<size_t>(group);
        return std::pair<size_t, size_t>(run_count * g / groups, run_count * (g + 1) / groups);
    };
    int32_t code = RunJobParts(
        static_cast<int32_t>(groups),
        [&](int32_t group) {
            // Counted apart and stored at the end, as in the placing below:
            // the runs' counts lie side by side, and counting in place would
            // write cache lines that the neighbouring runs' threads write too.
            std::vector<size_t> counts(ranges);
            const auto [from, to] = group_runs(group);
            for (size_t r = from; r < to; ++r) {
                std::fill(counts.begin(), counts.end(), 0);
                for (const DumpLineRef& line : (*runs)[r]) {
                    ++counts[RangeOf(line, bounds)];
                }
                std::copy(counts.begin(), counts.end(), starts.data() + r * ranges);
            }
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
            const size_t lines = starts[r * ranges + g];
            starts[r * ranges + g] = at;
            at += lines;
        }
    }
    range_start[ranges] = at;
    std::unique_ptr<DumpLineRef[], LinesFree> out(NewLines(n));
    if (out == nullptr) {
        return fail(kJobOutputError);
    }
    code = RunJobParts(
        static_cast<int32_t>(groups),
        [&](int32_t group) {
            std::vector<size_t> next(ranges);
            const auto [from, to] = group_runs(group);
            for (size_t r = from; r < to; ++r) {
                std::copy_n(starts.data() + r * ranges, ranges, next.begin());
                const std::vector<DumpLineRef>& run = (*runs)[r];
                for (const DumpLineRef& line : run) {
                    out[next[RangeOf(line, bounds)]++] = line;
                }
            }
            return kJobDone;
        },
        nullptr, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    // The runs are given back once the workers ended: given back beside
    // them, each would stop them all a while (their processors are told
    // that the memory went).
    runs->clear();
    // Each range sorted where it lies, then its places written over the
    // array from its first line's place on.  Those places take the bytes of
    // the lines of half the positions: the ranges that held them (always
    // earlier ones, taken before this one) must have ended first.
    auto* placed = reinterpret_cast<size_t*>(out.get());
    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[ranges]());
    code = RunJobParts(
        static_cast<int32_t>(ranges),
        [&](int32_t range) {
            const auto g = static_cast<size_t>(range);
            const RangeDone mark(done[g]);
            // A range holds its runs' lines one run after the other, each in
            // file order: the range is in file order.
            const size_t first = range_start[g];
            const size_t end = range_start[g + 1];
            const DumpLineRef* sorted = SortRange(out.get() + first, end - first);
            for (size_t h = 0; h < g; ++h) {
                if (range_start[h] < range_start[h + 1] && 2 * range_start[h] < end &&
                    first < 2 * range_start[h + 1]) {
                    done[h].wait(false, std::memory_order_acquire);
                }
            }
            PlacesOf(sorted, end - first, placed + first);
            return kJobDone;
        },
        nullptr, cancelled);
    // The calling thread's room goes with the sort.
    std::vector<DumpLineRef>().swap(g_sort_room.Get());
    if (code != kJobDone) {
        return code;
    }
    *places = GiveBack(out.release(), n);
    *count = n;
    return kJobDone;
}
