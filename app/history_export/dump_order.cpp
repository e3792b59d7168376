#include "app/history_export/dump_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"
#include "platform/memory_advice.h"
#include "platform/thread_local_object.h"

namespace {

// Below this many lines one range holds them all.
constexpr size_t kSortedAlone = size_t{1} << 16;
// The key ranges per worker, so that a range of many equal keys slows only
// a part of the sort and a range's lines and rooms stay in the worker's
// second-level cache; and the sample lines per range: among this many
// ranges one that the sample made larger weighs little in a worker's share,
// and the sample is taken and sorted on the calling thread.
constexpr size_t kRangesPerWorker = 64;
constexpr size_t kMostRanges = 256;
constexpr size_t kSamplesPerRange = 16;
// The runs whose cuts between the ranges one worker finds at a time.
constexpr size_t kRunsPerCutGroup = 8;
// Fewer lines are sorted by comparison.
constexpr size_t kLeastRadixLines = 512;

// The room each worker sorts its runs and ranges in, and the room it
// gathers a small range in (or sorts a large one in, beside the other),
// kept from one to the next.
platform::ThreadLocalObject<std::vector<DumpLineRef>> g_sort_room;
platform::ThreadLocalObject<std::vector<DumpLineRef>> g_gathered;

// The runs take blocks of this many bytes (a part's run longer than that,
// one of its own).
constexpr size_t kRunBlockBytes = size_t{8} << 20;

// The most bits of a key that a pass of the radix sort takes: its counts
// stay in a first-level cache.
constexpr int kMostDigitBits = 11;

// Lines one after the other, sorted or not: a run's, or a part of one.
struct Slice {
    const DumpLineRef* begin;
    const DumpLineRef* end;
};

template <class Each>
void ForEachLine(const Slice* slices, size_t count, Each&& each) {
    for (size_t s = 0; s < count; ++s) {
        for (const DumpLineRef* line = slices[s].begin; line != slices[s].end; ++line) {
            each(*line);
        }
    }
}

// Sorts the n lines of the slices, one slice after the other in file order,
// by key, equal keys keeping that order, which is the order of
// DumpLineBefore: a radix sort of the bits of each key above least (no key
// lies outside [least, most]), in as few passes of as many bits (11 at most)
// as their span takes, all passes' counts made in one walk; a pass whose
// bits are the same in every line is skipped.  The slices are only read:
// the first pass reads them, the last one gives each line to put(position,
// line), in order or not; room is as long as the lines, and spare is grown
// to it where three passes or more need a second room.
template <class Put>
void SortSlices(const Slice* slices, size_t count, size_t n, uint64_t least, uint64_t most,
                DumpLineRef* room, std::vector<DumpLineRef>& spare, Put&& put) {
    const uint64_t span = n == 0 ? 0 : most - least;
    const int bits = std::bit_width(span);
    const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    const int width = passes == 0 ? 0 : (bits + passes - 1) / passes;
    const size_t values = size_t{1} << width;
    const uint64_t mask = values - 1;
    std::vector<size_t> counts(static_cast<size_t>(passes) * values, 0);
    ForEachLine(slices, count, [&](const DumpLineRef& line) {
        const uint64_t key = line.key - least;
        for (int pass = 0; pass < passes; ++pass) {
            ++counts[static_cast<size_t>(pass) * values + (key >> (pass * width) & mask)];
        }
    });
    // The passes whose bits differ somewhere, their counts made into starts.
    std::vector<int> sorting;
    for (int pass = 0; pass < passes; ++pass) {
        size_t* starts = counts.data() + static_cast<size_t>(pass) * values;
        if (*std::max_element(starts, starts + values) == n) {
            continue;  // the bits are the same in every line
        }
        size_t at = 0;
        for (size_t v = 0; v < values; ++v) {
            const size_t lines = starts[v];
            starts[v] = at;
            at += lines;
        }
        sorting.push_back(pass);
    }
    if (sorting.empty()) {
        size_t at = 0;
        ForEachLine(slices, count, [&](const DumpLineRef& line) { put(at++, line); });
        return;
    }
    if (sorting.size() > 2 && spare.size() < n) {
        spare.resize(n);
    }
    DumpLineRef* targets[2] = {room, spare.data()};
    Slice from{room, room + n};
    for (size_t k = 0; k < sorting.size(); ++k) {
        const int shift = sorting[k] * width;
        size_t* starts = counts.data() + static_cast<size_t>(sorting[k]) * values;
        const Slice* source = k == 0 ? slices : &from;
        const size_t sources = k == 0 ? count : 1;
        if (k + 1 == sorting.size()) {
            ForEachLine(source, sources, [&](const DumpLineRef& line) {
                put(starts[(line.key - least) >> shift & mask]++, line);
            });
        } else {
            DumpLineRef* to = targets[k % 2];
            ForEachLine(source, sources, [&](const DumpLineRef& line) {
                to[starts[(line.key - least) >> shift & mask]++] = line;
            });
            from = Slice{to, to + n};
        }
    }
}

// The thread's room for the sorts, at least n lines long.
DumpLineRef* SortRoom(size_t n) {
    std::vector<DumpLineRef>& room = g_sort_room.Get();
    if (room.size() < n) {
        room.resize(n);
    }
    return room.data();
}

// Puts the places of a range's lines, the slices of the runs (each sorted,
// the runs in file order), in their order at place.
void PlaceRange(const Slice* slices, size_t count, size_t n, size_t* place) {
    // Each slice is sorted: the lines are in order already where every
    // slice starts after the one before ends (a dump in key order, or a
    // part of one), and the least and most keys are at the slices' ends.
    bool in_order = true;
    const DumpLineRef* last = nullptr;
    uint64_t least = UINT64_MAX;
    uint64_t most = 0;
    for (size_t s = 0; s < count; ++s) {
        if (slices[s].begin == slices[s].end) {
            continue;
        }
        if (last != nullptr && DumpLineBefore(*slices[s].begin, *last)) {
            in_order = false;
        }
        last = slices[s].end - 1;
        least = std::min(least, slices[s].begin->key);
        most = std::max(most, last->key);
    }
    if (in_order) {
        size_t at = 0;
        ForEachLine(slices, count, [&](const DumpLineRef& line) { place[at++] = line.offset; });
        return;
    }
    if (n < kLeastRadixLines) {
        std::vector<DumpLineRef>& gathered = g_gathered.Get();
        gathered.clear();
        ForEachLine(slices, count, [&](const DumpLineRef& line) { gathered.push_back(line); });
        std::sort(gathered.begin(), gathered.end(), DumpLineBefore);
        for (size_t i = 0; i < n; ++i) {
            place[i] = gathered[i].offset;
        }
        return;
    }
    SortSlices(slices, count, n, least, most, SortRoom(n), g_gathered.Get(),
               [place](size_t at, const DumpLineRef& line) { place[at] = line.offset; });
}

// The first line of the sorted lines [from, n) not before the bound, found
// from `from` on in steps that double, then halved: a range's end in a run
// lies near its start.
size_t LinesBeforeFrom(const DumpLineRef* lines, size_t from, size_t n, const DumpLineRef& bound) {
    size_t low = from;
    size_t probe = from;
    size_t step = 1;
    while (probe < n && DumpLineBefore(lines[probe], bound)) {
        low = probe + 1;
        probe = low + step;
        step *= 2;
    }
    const size_t high = std::min(probe, n);
    return static_cast<size_t>(std::lower_bound(lines + low, lines + high, bound, DumpLineBefore) -
                               lines);
}

// Bounds between ranges: lines spread evenly over the runs, sorted, every
// kSamplesPerRange-th.
std::vector<DumpLineRef> RangeBounds(const DumpRuns& runs, size_t n, size_t ranges) {
    const size_t samples = ranges * kSamplesPerRange;
    std::vector<DumpLineRef> sample;
    sample.reserve(samples);
    size_t run = 0;
    size_t run_start = 0;  // the position of the run's first line among all the lines
    for (size_t i = 0; i < samples; ++i) {
        const size_t at = (n * (2 * i + 1)) / (2 * samples);
        while (at >= run_start + runs.Size(run)) {
            run_start += runs.Size(run);
            ++run;
        }
        sample.push_back(runs.Lines(run)[at - run_start]);
    }
    std::sort(sample.begin(), sample.end(), DumpLineBefore);
    std::vector<DumpLineRef> bounds;
    for (size_t r = 1; r < ranges; ++r) {
        bounds.push_back(sample[r * kSamplesPerRange]);
    }
    return bounds;
}

}  // namespace

void DumpRuns::Reset(size_t parts, size_t most_lines) {
    Clear();
    runs_.assign(parts, Run{});
    lines_left_ = most_lines;
}

size_t DumpRuns::Count() const {
    size_t n = 0;
    for (const Run& run : runs_) {
        n += run.size;
    }
    return n;
}

void DumpRuns::Clear() {
    runs_.clear();
    blocks_.clear();
    free_at_ = nullptr;
    free_lines_ = 0;
}

DumpLineRef* DumpRuns::Take(size_t n) {
    std::lock_guard lock(mutex_);
    if (n > free_lines_) {
        const size_t lines =
            std::max(n, std::min(kRunBlockBytes / sizeof(DumpLineRef), lines_left_));
        const size_t bytes = lines * sizeof(DumpLineRef);
        // A block of a large page or more starts on a large page's bound, so
        // that large pages cover it whole and it is given back at once; the
        // room before the bound is never met.  A smaller one is room as it
        // comes.
        const bool large = bytes >= platform::kLargePageBytes;
        const size_t slack = large ? platform::kLargePageBytes : 0;
        std::unique_ptr<char[], BlockFree> room(static_cast<char*>(std::malloc(bytes + slack)));
        if (room == nullptr) {
            return nullptr;
        }
        auto* block = reinterpret_cast<DumpLineRef*>(room.get());
        if (large) {
            const uintptr_t start = reinterpret_cast<uintptr_t>(room.get());
            const uintptr_t bound = (start + platform::kLargePageBytes - 1) &
                                    ~(uintptr_t{platform::kLargePageBytes} - 1);
            block = reinterpret_cast<DumpLineRef*>(room.get() + (bound - start));
            platform::AdviseFilledWhole(block, bytes);
        }
        blocks_.push_back(std::move(room));
        free_at_ = block;
        free_lines_ = lines;
    }
    DumpLineRef* taken = free_at_;
    free_at_ += n;
    free_lines_ -= n;
    lines_left_ -= std::min(n, lines_left_);
    return taken;
}

bool DumpRuns::Keep(size_t part, std::vector<DumpLineRef>* lines) {
    const size_t n = lines->size();
    if (n == 0) {
        runs_[part] = Run{};
        return true;
    }
    DumpLineRef* run = Take(n);
    if (run == nullptr) {
        return false;
    }
    DumpLineRef* from = lines->data();
    if (std::is_sorted(from, from + n, DumpLineBefore)) {
        std::copy(from, from + n, run);  // a dump in key order, or a part of one
    } else if (n < kLeastRadixLines) {
        std::sort(from, from + n, DumpLineBefore);
        std::copy(from, from + n, run);
    } else {
        uint64_t least = UINT64_MAX;
        uint64_t most = 0;
        for (size_t i = 0; i < n; ++i) {
            least = std::min(least, from[i].key);
            most = std::max(most, from[i].key);
        }
        const Slice all{from, from + n};
        // The lines themselves are the second room: the first pass read them.
        SortSlices(&all, 1, n, least, most, SortRoom(n), *lines,
                   [run](size_t at, const DumpLineRef& line) { run[at] = line; });
    }
    runs_[part] = Run{run, n};
    return true;
}

void EndDumpRunSorts() {
    std::vector<DumpLineRef>().swap(g_sort_room.Get());
    std::vector<DumpLineRef>().swap(g_gathered.Get());
}

int32_t OrderDumpLines(DumpRuns* runs, DumpPlaces* places, size_t* count,
                       const std::function<bool()>& cancelled) {
    places->reset();
    *count = 0;
    const size_t n = runs->Count();
    auto fail = [runs](int32_t code) {
        runs->Clear();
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
    // Where each range starts in each run: cuts[g * parts + r], the end of
    // the run after the last range.  A run's cuts are found one after the
    // other, each from the one before, near it; the runs in groups on the
    // workers.
    const size_t parts = runs->Parts();
    std::vector<size_t> cuts((ranges + 1) * parts, 0);
    const size_t groups = (parts + kRunsPerCutGroup - 1) / kRunsPerCutGroup;
    int32_t code = RunJobParts(
        static_cast<int32_t>(groups),
        [&](int32_t group) {
            const size_t first = static_cast<size_t>(group) * kRunsPerCutGroup;
            for (size_t r = first; r < std::min(parts, first + kRunsPerCutGroup); ++r) {
                const DumpLineRef* run = runs->Lines(r);
                const size_t size = runs->Size(r);
                size_t cut = 0;
                for (size_t g = 1; g < ranges; ++g) {
                    cut = LinesBeforeFrom(run, cut, size, bounds[g - 1]);
                    cuts[g * parts + r] = cut;
                }
                cuts[ranges * parts + r] = size;
            }
            return kJobDone;
        },
        nullptr, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    code = RunJobParts(
        static_cast<int32_t>(ranges),
        [&](int32_t range) {
            // The range's slices of the runs, and where its places start:
            // after the lines of the lower ranges.
            const auto g = static_cast<size_t>(range);
            std::vector<Slice> slices(parts);
            size_t start = 0;
            size_t lines = 0;
            for (size_t r = 0; r < parts; ++r) {
                const DumpLineRef* run = runs->Lines(r);
                const size_t first = cuts[g * parts + r];
                const size_t end = cuts[(g + 1) * parts + r];
                slices[r] = Slice{run + first, run + end};
                start += first;
                lines += end - first;
            }
            PlaceRange(slices.data(), parts, lines, out.get() + start);
            return kJobDone;
        },
        nullptr, cancelled);
    // The runs are given back once the workers ended: given back beside
    // them, each would stop them all a while (their processors are told
    // that the memory went).
    if (code != kJobDone) {
        return fail(code);
    }
    runs->Clear();
    *places = std::move(out);
    *count = n;
    return kJobDone;
}
