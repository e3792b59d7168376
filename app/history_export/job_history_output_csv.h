// The history export object: the history records of a dump, in key order, become
// "History_<start>-<end>.csv" in the working directory, a four-row header and
// one numbered row per record, every text in the export user's language and
// display preferences.  The file appears only complete: a failed or
// cancelled run leaves no file behind, and an older file of the same name
// stays as it was.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "app/csv_row.h"
#include "app/history_export/dump_lines.h"
#include "app/plume_gui_abst_job.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "history/history_info.h"
#include "history/history_row.h"

// The export's result codes.
inline constexpr int32_t kHistoryExportDone = 0;
inline constexpr int32_t kHistoryExportFailed = 17;  // user, file or record
inline constexpr int32_t kHistoryExportCancelled = 35;

class CJobHistoryOutputCsv : public CPlumeGUIAbstJob {
public:
    CJobHistoryOutputCsv();
    ~CJobHistoryOutputCsv() override;
    CJobHistoryOutputCsv(const CJobHistoryOutputCsv&) = delete;
    CJobHistoryOutputCsv& operator=(const CJobHistoryOutputCsv&) = delete;

    // Stores the arguments and runs the export over the dump's lines in
    // their order (null: none); *file_name receives the name of the file
    // (empty when none was opened).
    [[nodiscard]] int32_t Execute(int32_t export_time, int32_t period_start, int32_t period_end,
                                  const std::u16string& controller_name,
                                  const std::u16string& version_text, int32_t user_no,
                                  const CHistoryDumpLines* lines, std::u16string* file_name);

    // The export; nothing thrown leaves it (memory that ran out fails it).
    int32_t Run() override;
    int32_t WriteHeader();
    int32_t WriteRecords();
    // Drops a file that is open (its output never replaces the target), then
    // Reset.
    void Abort();
    // Open flag and output path cleared, the system default user's
    // preferences, and the export stream gone (an open one dropped).
    void Reset();

    const UserPrefs_t& GetPrefs() const { return prefs_; }
    // The position among the lines of the record that the row builder
    // refused in the last Execute, or -1.
    int32_t RefusedPosition() const { return refused_; }
    // True when some row the last Execute made lies in its period.
    bool AnyRowInPeriod() const { return row_in_period_.load(std::memory_order_relaxed); }

private:
    int32_t RunSteps();
    // Writes the row being built; false when the stream did not take it.
    bool WriteRow();
    // The rows of the n records in chunks of their order, made by the
    // worker threads and written here in order.
    int32_t WriteChunks(int32_t n);
    // The output file's name, and the causes of the failures this export
    // finds itself.
    std::u16string OutputName() const;
    void NoteWriteFailure() const;

    int32_t export_time_ = 0;
    int32_t period_start_ = 0;
    int32_t period_end_ = 0;
    std::u16string controller_name_;
    std::u16string version_text_;
    int32_t user_no_ = 0;
    const CHistoryDumpLines* lines_ = nullptr;
    UserPrefs_t prefs_;
    CsvRow row_;
    std::unique_ptr<CUtlLFSExport> stream_;
    bool open_ = false;
    CBasicStr<char> output_path_;
    std::u16string shown_name_;  // as the closing message shows it
    int32_t row_number_ = 1;
    int32_t refused_ = -1;
    std::atomic<bool> row_in_period_{false};
    std::u16string* file_name_ = nullptr;
};
