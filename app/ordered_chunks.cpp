#include "app/ordered_chunks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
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
    try {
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
    } catch (const std::exception&) {
        return kChunksFailed;
    }
}

// The chunks made on worker threads and taken in order on the calling
// thread.  A worker whose step throws marks the run failed and ends; the
// calling thread sees the mark as it waits and ends the run.
class WorkerRun {
public:
    WorkerRun(const OrderedChunks& work, int32_t workers)
        : work_(work), workers_(workers), window_(workers * kWindowPerWorker) {}
    // Joins the workers started.
    ~WorkerRun() { Finish(); }
    WorkerRun(const WorkerRun&) = delete;
    WorkerRun& operator=(const WorkerRun&) = delete;

    int32_t Run() {
        try {
            slots_.resize(static_cast<size_t>(window_));
            threads_ = std::make_unique<platform::Thread[]>(static_cast<size_t>(workers_));
        } catch (const std::exception&) {
            return kChunksFailed;
        }
        int32_t started = 0;
        while (started < workers_ &&
               threads_[static_cast<size_t>(started)].Start(
                   [](void* self) { static_cast<WorkerRun*>(self)->RunWorker(); }, this)) {
            ++started;  // a thread that cannot start leaves its work to those that did
        }
        if (started == 0) {
            return RunOnCallingThread(work_);
        }
        int32_t result = kChunksFailed;
        try {
            result = TakeChunks();
        } catch (const std::exception&) {
            result = kChunksFailed;
        }
        Finish();
        return result;
    }

private:
    int32_t TakeChunks() {
        std::string bytes;
        for (int32_t chunk = 0; chunk < work_.chunks;) {
            if (work_.cancelled()) {
                return kChunksCancelled;
            }
            Slot& slot = slots_[static_cast<size_t>(chunk % window_)];
            int32_t code = 0;
            {
                std::unique_lock lock(mutex_);
                if (!ready_cv_.wait_for(lock, kCancelPoll, [&] { return slot.ready || failed_; })) {
                    continue;  // asks for a cancel again
                }
                if (failed_) {
                    return kChunksFailed;
                }
                bytes.swap(slot.bytes);
                code = slot.code;
                slot.ready = false;
                ++taken_;
            }
            room_cv_.notify_one();  // one slot came free
            if (const int32_t result = work_.take(chunk, code, bytes); result != 0) {
                return result;
            }
            ++chunk;
        }
        return kChunksDone;
    }

    void RunWorker() {
        try {
            MakeChunks();
        } catch (const std::exception&) {
            {
                std::lock_guard lock(mutex_);
                failed_ = true;
                stop_ = true;
            }
            ready_cv_.notify_all();
            room_cv_.notify_all();
        }
    }

    void MakeChunks() {
        const auto make = work_.new_maker();
        std::string bytes;
        while (true) {
            int32_t chunk = 0;
            {
                std::unique_lock lock(mutex_);
                room_cv_.wait(lock, [&] {
                    return stop_ || next_ >= work_.chunks || next_ < taken_ + window_;
                });
                if (stop_ || next_ >= work_.chunks) {
                    return;
                }
                chunk = next_++;
            }
            bytes.clear();
            const int32_t code = make(chunk, &bytes);
            {
                std::lock_guard lock(mutex_);
                Slot& slot = slots_[static_cast<size_t>(chunk % window_)];
                slot.bytes.swap(bytes);
                slot.code = code;
                slot.ready = true;
            }
            ready_cv_.notify_one();  // only the calling thread waits for it
        }
    }

    void Finish() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        room_cv_.notify_all();
        if (threads_ != nullptr) {
            for (int32_t w = 0; w < workers_; ++w) {
                threads_[static_cast<size_t>(w)].Join();  // at once for one never started
            }
        }
    }

    const OrderedChunks& work_;
    const int32_t workers_;
    const int32_t window_;
    std::vector<Slot> slots_;
    std::unique_ptr<platform::Thread[]> threads_;
    std::mutex mutex_;
    std::condition_variable ready_cv_;
    std::condition_variable room_cv_;
    int32_t next_ = 0;   // the next chunk a worker takes
    int32_t taken_ = 0;  // the chunks the calling thread took
    bool stop_ = false;
    bool failed_ = false;  // a worker's step threw
};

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
    WorkerRun run(work, workers);
    return run.Run();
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
        case kChunksFailed:
            return kJobOutputError;
        default:
            return result;
    }
}
