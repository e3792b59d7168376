// The rows of the history export made on several threads.  The records are
// cut into chunks of their order; each worker takes the next chunk and makes
// its rows into the bytes the file gets, and the export's own thread writes
// the chunks in order as they become ready, asking for a cancel before each
// chunk and while it waits.  A window of chunks ahead of the writer bounds
// the memory the made rows hold.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/history_export/job_history_output_csv.h"

namespace {

constexpr int32_t kMostWorkers = 64;
constexpr int32_t kColumnCount = kHistoryCellCount + 1;  // "No." and the cells
// Rows of one chunk at most; fewer when the records are few, so that every
// worker gets several chunks.
constexpr int32_t kMostChunkRows = 4096;
constexpr int32_t kChunksPerWorker = 8;
constexpr int32_t kWindowPerWorker = 4;
// How often the writer asks for a cancel while it waits for a chunk.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

std::atomic<int32_t> g_workers{0};

struct Chunk {
    std::string bytes;
    bool ready = false;
    bool failed = false;  // a record without its texts, or a row beyond a write
};

}  // namespace

void SetHistoryExportWorkers(int32_t workers) {
    g_workers = workers > 0 ? std::min(workers, kMostWorkers) : 0;
}

int32_t HistoryExportWorkers() {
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
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int32_t>(std::min<unsigned>(cores, kMostWorkers));
}

int32_t CJobHistoryOutputCsv::WriteChunks(int32_t n, int32_t workers) {
    const int32_t chunk_rows = std::clamp(n / (workers * kChunksPerWorker), 1, kMostChunkRows);
    const int32_t chunks = static_cast<int32_t>((int64_t{n} + chunk_rows - 1) / chunk_rows);
    workers = std::min(workers, chunks);
    const int32_t window = workers * kWindowPerWorker;
    std::vector<Chunk> slots(static_cast<size_t>(window));
    std::mutex mutex;
    std::condition_variable ready_cv;
    std::condition_variable room_cv;
    int32_t next = 0;     // the next chunk a worker takes
    int32_t written = 0;  // the chunks the writer took
    bool stop = false;
    const int32_t first_number = m_nRowNumber;

    auto work = [&] {
        CHistoryRowFormatter formatter(m_Prefs);
        CsvRow row;
        row.SetSize(kColumnCount);
        const CHistoryRecordFeed::Getter record = m_pFeed->NewGetter();
        std::string bytes;
        while (true) {
            int32_t chunk = 0;
            {
                std::unique_lock lock(mutex);
                room_cv.wait(lock,
                             [&] { return stop || next >= chunks || next < written + window; });
                if (stop || next >= chunks) {
                    return;
                }
                chunk = next++;
            }
            bytes.clear();
            bool failed = false;
            const int64_t begin = int64_t{chunk} * chunk_rows;
            const int64_t end = std::min<int64_t>(n, begin + chunk_rows);
            for (int64_t i = begin; i < end && !failed; ++i) {
                // The running number stays at its largest value once there.
                const int64_t number =
                    std::min<int64_t>(first_number + i, std::numeric_limits<int32_t>::max());
                SetDecimalText(row[0], static_cast<int32_t>(number));
                failed = !formatter.Format(record(static_cast<int32_t>(i)), &row[1]) ||
                         !AppendCsvRow(row, m_Prefs, &bytes);
            }
            {
                std::lock_guard lock(mutex);
                Chunk& slot = slots[static_cast<size_t>(chunk % window)];
                slot.bytes.swap(bytes);
                slot.failed = failed;
                slot.ready = true;
            }
            ready_cv.notify_all();
        }
    };

    std::vector<std::thread> threads;
    for (int32_t w = 0; w < workers; ++w) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads started do the work
        }
    }
    auto finish = [&](int32_t code) {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        room_cv.notify_all();
        for (std::thread& thread : threads) {
            thread.join();
        }
        return code;
    };
    if (threads.empty()) {
        return kHistoryExportFailed;
    }

    int64_t total = 0;
    for (int32_t chunk = 0; chunk < chunks;) {
        if (IsCancelled()) {
            finish(kHistoryExportCancelled);
            Abort();
            return kHistoryExportCancelled;
        }
        Chunk& slot = slots[static_cast<size_t>(chunk % window)];
        std::string bytes;
        bool failed = false;
        {
            std::unique_lock lock(mutex);
            if (!ready_cv.wait_for(lock, kCancelPoll, [&] { return slot.ready; })) {
                continue;  // asks for a cancel again
            }
            bytes.swap(slot.bytes);
            failed = slot.failed;
            slot.ready = false;
            ++written;
        }
        room_cv.notify_all();
        if (failed) {
            return finish(kHistoryExportFailed);
        }
        if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            return finish(kHistoryExportFailed);
        }
        const auto size = static_cast<int32_t>(bytes.size());
        if (size > 0 && m_pStream->Write(bytes.data(), size) != size) {
            return finish(kHistoryExportFailed);
        }
        ++chunk;
        const int64_t rows = std::min<int64_t>(n, int64_t{chunk} * chunk_rows);
        total = rows * 100;
        SetProgress(static_cast<int32_t>(std::min<int64_t>(total / n, 100)));
    }
    m_nRowNumber = static_cast<int32_t>(
        std::min<int64_t>(int64_t{first_number} + n, std::numeric_limits<int32_t>::max()));
    return finish(kHistoryExportDone);
}
