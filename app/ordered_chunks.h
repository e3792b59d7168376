// Work cut into chunks that worker threads make and the calling thread takes
// in their order: the exports make their rows on every core and still write
// one file front to back.  The calling thread asks for a cancel before each
// chunk it takes and while it waits; a window of chunks ahead of the one
// taken bounds the memory the made chunks hold.  No more workers start than
// there are chunks, and where that leaves one the calling thread makes the
// chunks itself (a small job starts no thread).  A worker thread that cannot
// start is no failure: the workers that did start make its chunks, and with
// none the calling thread makes them all.
//
// Nothing thrown leaves a run: a maker, new_maker or take that throws
// (memory that ran out) ends the run with kChunksFailed, and the workers are
// joined on every path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The worker threads of the exports: set > 0 a fixed number (1 makes every
// chunk on one thread), 0 the default: TABULON_EXPORT_WORKERS when that
// holds a number from 1 to 64, else one per processor the process may
// use (its affinity mask and CPU quota).  The files are the same
// for every number.
void SetExportWorkers(int32_t workers);
int32_t ExportWorkers();

// OrderedChunks::workers for the number ExportWorkers gives, asked only of
// work with more than one chunk: a small job does not ask the host.
inline constexpr int32_t kExportWorkers = 0;

// Results of RunOrderedChunks besides the codes of take.
inline constexpr int32_t kChunksDone = 0;
inline constexpr int32_t kChunksCancelled = -1;
inline constexpr int32_t kChunksFailed = -3;  // a step threw (memory ran out)

struct OrderedChunks {
    int32_t chunks = 0;
    int32_t workers = 1;  // or kExportWorkers
    // Called once on each worker thread: the maker of that thread, which
    // fills the bytes of a chunk and gives its code (0 made).
    std::function<std::function<int32_t(int32_t chunk, std::string* bytes)>()> new_maker;
    // Called on the calling thread for chunk 0, 1, ... in turn with the
    // maker's code and bytes; 0 goes on, any other value ends the run with it.
    std::function<int32_t(int32_t chunk, int32_t code, const std::string& bytes)> take;
    std::function<bool()> cancelled;
};

// kChunksDone once every chunk was taken, kChunksCancelled, kChunksFailed or
// the code with which take ended the run.  The workers have
// ended when it returns.
int32_t RunOrderedChunks(const OrderedChunks& work);

// Parts of a job that give job statuses: run(part) on the workers, then
// taken(part) (null: nothing) on the calling thread, in part order, for each
// part that gave kJobDone.  kJobDone once every part was run and taken; else
// the first status other than kJobDone in part order (of run or taken), or
// kJobCancelled as soon as cancelled (asked on the calling thread before
// each part is taken and while it waits; null: never) says so, or
// kJobOutputError when run or taken threw.  With no worker thread the parts
// run one after the other on the calling thread.  The workers have ended
// when it returns.
int32_t RunJobParts(int32_t parts, const std::function<int32_t(int32_t part)>& run,
                    const std::function<int32_t(int32_t part)>& taken,
                    const std::function<bool()>& cancelled);
