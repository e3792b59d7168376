// The rows of the history export made on every core: the records are cut
// into chunks of their order, each worker makes the rows of a chunk straight
// into the bytes the file gets, and the export's thread writes the chunks in order.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/history_export/history_row_bytes.h"
#include "app/history_export/job_history_output_csv.h"
#include "app/ordered_chunks.h"
#include "app/period_rows.h"
#include "app/run_causes.h"

namespace {

// Rows of one chunk: few enough that the window of made chunks holds little
// (a few megabytes), enough that a small export is one chunk, made without
// a worker thread, and that the window holds milliseconds of work, so that
// a worker kept off its processor a while on a busy machine does not stop
// the others.
constexpr int32_t kChunkRows = 1024;

}  // namespace

int32_t CJobHistoryOutputCsv::WriteChunks(int32_t n) {
    const int32_t first_number = row_number_;
    // The record each chunk's maker refused (-1: none), read as the chunk
    // is taken: the first refused in the records' order stands.
    std::vector<int64_t> refused;
    OrderedChunks work;
    work.chunks = static_cast<int32_t>((int64_t{n} + kChunkRows - 1) / kChunkRows);
    work.workers = kExportWorkers;
    refused.assign(static_cast<size_t>(work.chunks), -1);
    // The hours' breakdowns every worker's rows share (none for a run of
    // one chunk, made on this thread).
    const std::unique_ptr<CSharedHourTimes> hours =
        work.chunks > 1 ? std::make_unique<CSharedHourTimes>() : nullptr;
    work.new_maker = [this, n, first_number, &refused, &hours] {
        // Each worker's row maker, reader of the lines and the one record
        // it fills.
        struct Maker {
            Maker(const UserPrefs_t& prefs, CSharedHourTimes* hours, const CHistoryDumpLines& lines)
                : row(prefs, hours), reader(lines) {}
            HistoryRowBytes row;
            CHistoryDumpLines::Reader reader;
            CKroHistoryInfo record;
        };
        auto maker = std::make_shared<Maker>(prefs_, hours.get(), *lines_);
        return [this, maker, n, first_number, &refused](int32_t chunk, std::string* bytes) {
            const int64_t begin = int64_t{chunk} * kChunkRows;
            const int64_t end = std::min<int64_t>(n, begin + kChunkRows);
            const CsvRowsInto<HistoryRowBytes> rows(maker->row, bytes);
            // The row of record i; false when the row builder refused it.
            const auto make = [&maker, first_number](int64_t i) {
                // The running number stays at its largest value once there.
                const int64_t number =
                    std::min<int64_t>(first_number + i, std::numeric_limits<int32_t>::max());
                maker->reader.Read(static_cast<int32_t>(i), &maker->record);
                return maker->row.Append(static_cast<int32_t>(number), maker->record);
            };
            int64_t i = begin;
            // Until a row in the period is made, each row's time is looked
            // at; after it, none.
            if (!row_in_period_.load(std::memory_order_relaxed)) {
                const PeriodWatch period(period_start_, period_end_);
                for (; i < end; ++i) {
                    if (!make(i)) {
                        refused[static_cast<size_t>(chunk)] = i;
                        return kHistoryExportFailed;
                    }
                    if (period.Holds(maker->record.time)) {
                        row_in_period_.store(true, std::memory_order_relaxed);
                        ++i;
                        break;
                    }
                }
            }
            for (; i < end; ++i) {
                if (!make(i)) {
                    refused[static_cast<size_t>(chunk)] = i;
                    return kHistoryExportFailed;
                }
            }
            return kHistoryExportDone;
        };
    };
    work.take = [this, n, &refused](int32_t chunk, int32_t code, const std::string& bytes) {
        if (code != kHistoryExportDone) {
            refused_ = static_cast<int32_t>(refused[static_cast<size_t>(chunk)]);
            return kHistoryExportFailed;
        }
        if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            NoteFileCause(OutputName(), "rows too long to write");
            return kHistoryExportFailed;
        }
        const auto size = static_cast<int32_t>(bytes.size());
        if (size > 0 && stream_->Write(bytes.data(), size) != size) {
            NoteWriteFailure();
            return kHistoryExportFailed;
        }
        const int64_t rows = std::min<int64_t>(n, (int64_t{chunk} + 1) * kChunkRows);
        SetProgress(static_cast<int32_t>(std::min<int64_t>(rows * 100 / n, 100)));
        return kHistoryExportDone;
    };
    work.cancelled = [this] { return IsCancelled(); };
    switch (const int32_t result = RunOrderedChunks(work)) {
        case kChunksDone:
            row_number_ = static_cast<int32_t>(
                std::min<int64_t>(int64_t{first_number} + n, std::numeric_limits<int32_t>::max()));
            return kHistoryExportDone;
        case kChunksCancelled:
            Abort();
            return kHistoryExportCancelled;
        case kChunksFailed:
            NoteMemoryCause("the history export wrote its rows");
            return kHistoryExportFailed;
        default:
            return result;
    }
}
