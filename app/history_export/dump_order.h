// The key order of a dump's kept lines: the lines of the parts the reading
// split, put into one order by key and, among equal keys, by their place in
// the file.  That order is unique, so the export's file is the same whatever
// the number of workers that sorted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A kept line of the dump: its key and where its packed form starts
// (PackedPlace, whose order is the lines' order in the file).
struct DumpLineRef {
    uint64_t key;
    size_t offset;
};

// The order of the lines: by key, then by place.  An object rather than a
// function, so that the sorts that take it make the comparison in line.
struct DumpLineOrder {
    bool operator()(const DumpLineRef& a, const DumpLineRef& b) const {
        return a.key != b.key ? a.key < b.key : a.offset < b.offset;
    }
};
inline constexpr DumpLineOrder DumpLineBefore{};

// The places of the lines in their order, in C heap memory.
struct DumpPlacesFree {
    void operator()(size_t* places) const { std::free(places); }
};
using DumpPlaces = std::unique_ptr<size_t[], DumpPlacesFree>;

// The sorted runs of a dump's parts, each part's lines one after the other
// in blocks of several megabytes that the parts take from in turn as they
// end: a part's lines are noted in room its thread keeps from part to part,
// so that only the sorted runs are ever held, in few blocks, and giving
// them back frees only those.
class DumpRuns {
public:
    DumpRuns() = default;
    DumpRuns(const DumpRuns&) = delete;
    DumpRuns& operator=(const DumpRuns&) = delete;

    // Room for the runs of that many parts, each empty; what was held goes.
    // The parts keep at most most_lines lines in all: no block is made
    // larger than they can fill, so a small dump takes no more than it
    // needs (nor a large page for it).
    void Reset(size_t parts, size_t most_lines = SIZE_MAX);
    // Sorts the part's lines (in file order) into their order and keeps them
    // as its run, on the part's own thread; the lines are left as room for
    // that thread's next part.  The thread's room for the sort is kept for
    // its next run, until EndDumpRunSorts (on the calling thread) or the
    // thread's end.  False when the memory ran out.
    [[nodiscard]] bool Keep(size_t part, std::vector<DumpLineRef>* lines);

    size_t Parts() const { return runs_.size(); }
    const DumpLineRef* Lines(size_t part) const { return runs_[part].lines; }
    size_t Size(size_t part) const { return runs_[part].size; }
    // The lines of all the runs.
    size_t Count() const;
    // Gives the runs back; no part is left.
    void Clear();

private:
    struct Run {
        const DumpLineRef* lines = nullptr;
        size_t size = 0;
    };
    struct BlockFree {
        void operator()(char* room) const { std::free(room); }
    };
    // Room for n lines in the blocks, or null.
    DumpLineRef* Take(size_t n);

    std::vector<Run> runs_;
    std::mutex mutex_;  // over the blocks
    std::vector<std::unique_ptr<char[], BlockFree>> blocks_;
    DumpLineRef* free_at_ = nullptr;  // the room left in the last block
    size_t free_lines_ = 0;
    size_t lines_left_ = SIZE_MAX;  // that the parts may still keep
};
// Gives back the calling thread's room for the sorts.
void EndDumpRunSorts();

// Merges the runs into their order and gives their places (offset) in it,
// count lines; the runs are given back.  A large set is merged by the
// export's workers: cut into ranges of keys by a sample, each range's
// slices of the runs merged on its own, straight into the places.
// kJobDone, kJobCancelled (cancelled as RunJobParts asks it) or
// kJobOutputError when the memory cannot be had; nothing is held then.
int32_t OrderDumpLines(DumpRuns* runs, DumpPlaces* places, size_t* count,
                       const std::function<bool()>& cancelled);
