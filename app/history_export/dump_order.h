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

// Sorts a run of lines (a part's, in file order) into their order, in
// place; a run in order already is only read.  On the thread that read the
// part: the worker's room for the sort is kept for its next run, until
// EndDumpRunSorts (on the calling thread) or the thread's end.
void SortDumpRun(std::vector<DumpLineRef>* run);
void EndDumpRunSorts();

// Merges the runs (each sorted by SortDumpRun, the runs one after the other
// in file order) into their order and gives their places (offset) in it,
// count lines; the runs are emptied.  A large set is merged by the
// export's workers: cut into ranges of keys by a sample, each range's
// slices of the runs merged on its own, straight into the places.
// kJobDone, kJobCancelled (cancelled as RunJobParts asks it) or
// kJobOutputError when the memory cannot be had; nothing is held then.
int32_t OrderDumpLines(std::vector<std::vector<DumpLineRef>>* runs, DumpPlaces* places,
                       size_t* count, const std::function<bool()>& cancelled);
