/*
 * Hands numbered parts to the ordered chunk runner, which here carries only their codes, and turns
 * its outcome back into job codes. Without threads the same parts run in a plain loop on the
 * caller's thread.
 */
#include "app/history_export/dump_parts.h"

#include <string>

#include "app/abst_job.h"
#include "app/ordered_chunks.h"

int32_t RunDumpParts(int32_t parts, const std::function<int32_t(int32_t part)>& work,
                     bool (*is_cancelled)(void* context), void* context) {
    auto cancelled = [is_cancelled, context] {
        return is_cancelled != nullptr && is_cancelled(context);
    };
    OrderedChunks run;
    run.chunks = parts;
    run.workers = ExportWorkers();
    // A part leaves what it made in places of its own; the chunk's bytes
    // stay empty and only its code travels.
    run.new_maker = [&work] { return [&work](int32_t part, std::string*) { return work(part); }; };
    // 0 stands for a part that went well; another code passes unchanged and comes back through the
    // default case below.
    run.take = [](int32_t, int32_t code, const std::string&) {
        return code == kJobDone ? 0 : code;
    };
    run.cancelled = cancelled;
    switch (const int32_t result = RunOrderedChunks(run)) {
        case kChunksDone:
            return kJobDone;
        case kChunksCancelled:
            return kJobCancelled;
        case kChunksNoThread:
            for (int32_t part = 0; part < parts; ++part) {
                // Asked before each part, so this loop notices a cancel made during part 2 only
                // ahead of part 3.
                if (cancelled()) {
                    return kJobCancelled;
                }
                if (const int32_t code = work(part); code != kJobDone) {
                    return code;
                }
            }
            return kJobDone;
        default:
            return result;
    }
}
