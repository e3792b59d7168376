#include "app/ordered_chunks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "app/abst_job.h"
#include "platform/thread.h"

namespace {

constexpr int32_t kMostWorkers = 64;
constexpr int32_t kWindowPerWorker = 4;
// How often the calling thread asks for a cancel while it waits.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

std::atomic<int32_t> g_workers{0};

struct Slot {
    std::string bytes;
    int32_t code = 0;
    bool ready = false;
};

// One worker would only hand each chunk over to wait for it: the calling
// thread makes the chunks itself, asking for a cancel before each.
int32_t RunOnCallingThread(const OrderedChunks& work) {
    const auto make = work.new_maker();
    std::string bytes;
    for (int32_t chunk = 0; chunk < work.chunks; ++chunk) {
        if (work.cancelled()) {
            return kChunksCancelled;
        }
        bytes.clear();
        const int32_t code = make(chunk, &bytes);
        if (const int32_t result = work.take(chunk, code, bytes); result != 0) {
            return result;
        }
    }
    return kChunksDone;
}

}  // namespace

void SetExportWorkers(int32_t workers) {
    g_workers = workers > 0 ? std::min(workers, kMostWorkers) : 0;
}

int32_t ExportWorkers() {
    if (const int32_t set = g_workers.load(); set > 0) {
        return set;
    }
    if (const char* text = std::getenv("TABULON_EXPORT_WORKERS")) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && value >= 1 && value <= kMostWorkers) {
            return static_cast<int32_t>(value);
        }
    }
    // What the process may use is asked of the host once: the affinity mask
    // and the quota do not change while a run lasts, and each export asks
    // several times.
    static const int32_t usable =
        std::clamp(platform::UsableProcessorCount(), int32_t{1}, kMostWorkers);
    return usable;
}

int32_t RunOrderedChunks(const OrderedChunks& work) {
    if (work.chunks <= 0) {
        return kChunksDone;
    }
    const int32_t asked =
        work.workers == kExportWorkers && work.chunks > 1 ? ExportWorkers() : work.workers;
    const int32_t workers = std::clamp(asked, 1, std::min(work.chunks, kMostWorkers));
    if (workers == 1) {
        return RunOnCallingThread(work);
    }
    const int32_t window = workers * kWindowPerWorker;
    std::vector<Slot> slots(static_cast<size_t>(window));
    std::mutex mutex;
    std::condition_variable ready_cv;
    std::condition_variable room_cv;
    int32_t next = 0;   // the next chunk a worker takes
    int32_t taken = 0;  // the chunks the calling thread took
    bool stop = false;

    auto run_worker = [&] {
        const auto make = work.new_maker();
        std::string bytes;
        while (true) {
            int32_t chunk = 0;
            {
                std::unique_lock lock(mutex);
                room_cv.wait(lock,
                             [&] { return stop || next >= work.chunks || next < taken + window; });
                if (stop || next >= work.chunks) {
                    return;
                }
                chunk = next++;
            }
            bytes.clear();
            const int32_t code = make(chunk, &bytes);
            {
                std::lock_guard lock(mutex);
                Slot& slot = slots[static_cast<size_t>(chunk % window)];
                slot.bytes.swap(bytes);
                slot.code = code;
                slot.ready = true;
            }
            ready_cv.notify_one();  // only the calling thread waits for it
        }
    };
    std::vector<std::thread> threads;
    for (int32_t w = 0; w < workers; ++w) {
        try {
            threads.emplace_back(run_worker);
        } catch (const std::system_error&) {
            break;  // the threads started do the work
        }
    }
    auto finish = [&](int32_t result) {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        room_cv.notify_all();
        for (std::thread& thread : threads) {
            thread.join();
        }
        return result;
    };
    if (threads.empty()) {
        return kChunksNoThread;
    }

    std::string bytes;
    for (int32_t chunk = 0; chunk < work.chunks;) {
        if (work.cancelled()) {
            return finish(kChunksCancelled);
        }
        Slot& slot = slots[static_cast<size_t>(chunk % window)];
        int32_t code = 0;
        {
            std::unique_lock lock(mutex);
            if (!ready_cv.wait_for(lock, kCancelPoll, [&] { return slot.ready; })) {
                continue;  // asks for a cancel again
            }
            bytes.swap(slot.bytes);
            code = slot.code;
            slot.ready = false;
            ++taken;
        }
        room_cv.notify_one();  // one slot came free
        if (const int32_t result = work.take(chunk, code, bytes); result != 0) {
            return finish(result);
        }
        ++chunk;
    }
    return finish(kChunksDone);
}

int32_t RunJobParts(int32_t parts, const std::function<int32_t(int32_t part)>& run,
                    const std::function<int32_t(int32_t part)>& taken,
                    const std::function<bool()>& cancelled) {
    auto is_cancelled = [&cancelled] { return cancelled != nullptr && cancelled(); };
    // Taking a part: its status, then what the caller does with it; 0 goes on.
    auto take = [&taken](int32_t part, int32_t code) {
        if (code == kJobDone && taken != nullptr) {
            code = taken(part);
        }
        return code == kJobDone ? 0 : code;
    };
    OrderedChunks work;
    work.chunks = parts;
    work.workers = kExportWorkers;
    // A part leaves what it made in places of its own; the chunk's bytes
    // stay empty and only its status travels.
    work.new_maker = [&run] { return [&run](int32_t part, std::string*) { return run(part); }; };
    work.take = [&take](int32_t part, int32_t code, const std::string&) {
        return take(part, code);
    };
    work.cancelled = is_cancelled;
    switch (const int32_t result = RunOrderedChunks(work)) {
        case kChunksDone:
            return kJobDone;
        case kChunksCancelled:
            return kJobCancelled;
        case kChunksNoThread:
            for (int32_t part = 0; part < parts; ++part) {
                if (is_cancelled()) {
                    return kJobCancelled;
                }
                if (const int32_t code = take(part, run(part)); code != 0) {
                    return code;
                }
            }
            return kJobDone;
        default:
            return result;
    }
}
