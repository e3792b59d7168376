/*
 * Writes history records to a CSV file whose name, texts and dates follow the preferences of one
 * user. Execute stores its arguments in members and calls Run, which turns exceptions into a
 * result code around RunSteps; that opens the stream, writes the header and then the records, and
 * closes it. The header rows are built in one shared row buffer and go out through WriteRow. A
 * failure after the open ends in Abort, which discards the output, while success ends in Reset.
 */
#include "app/history_export/job_history_output_csv.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "app/ordered_chunks.h"
#include "app/run_causes.h"
#include "foundation/base/run_notes.h"
#include "foundation/files/codepage.h"
#include "foundation/format/date_time_format.h"
#include "foundation/messages/current_user_prefs.h"
#include "foundation/messages/message_numbers.h"
#include "foundation/messages/string_manager.h"
#include "history/account_queries.h"
#include "history/message_text.h"

namespace {

constexpr int32_t kRootKindExport = 0;

// The message numbers of the header.
// "No." and the column titles of the records, in column order.
constexpr int32_t kColumnTitles[] = {48, 4265, 733,  3269, 3270, 2045,
                                     87, 3271, 3272, 3376, 2882, 4062};
constexpr int32_t kColumnCount = sizeof(kColumnTitles) / sizeof(kColumnTitles[0]);
// One title more than the record's cells, because "No." comes first: 12 titles for 11 cells.
static_assert(kColumnCount == kHistoryCellCount + 1);

CBasicStr<char16_t> Text(const std::u16string& text) {
    return CBasicStr<char16_t>(text.c_str(), static_cast<int32_t>(text.size()));
}

}  // namespace

CJobHistoryOutputCsv::CJobHistoryOutputCsv() {
    Reset();
}

CJobHistoryOutputCsv::~CJobHistoryOutputCsv() {
    Reset();
}

int32_t CJobHistoryOutputCsv::Execute(int32_t export_time, int32_t period_start, int32_t period_end,
                                      const std::u16string& controller_name,
                                      const std::u16string& version_text, int32_t user_no,
                                      const CHistoryDumpLines* lines, std::u16string* file_name) {
    export_time_ = export_time;
    period_start_ = period_start;
    period_end_ = period_end;
    controller_name_ = controller_name;
    version_text_ = version_text;
    user_no_ = user_no;
    lines_ = lines;
    file_name_ = file_name;
    // Cleared before the run, so a failure ahead of the open, such as an unknown user, hands back
    // an empty name and not the caller's old text.
    if (file_name_ != nullptr) {
        file_name_->clear();
    }
    const int32_t code = Run();
    lines_ = nullptr;  // the lines live no longer than the call
    return code;
}

int32_t CJobHistoryOutputCsv::Run() {
    try {
        return RunSteps();
    } catch (const std::exception&) {
        // Memory ran out: an output failure like any other.
        NoteMemoryCause("the history export wrote its rows");
        Abort();
        return kHistoryExportFailed;
    }
}

int32_t CJobHistoryOutputCsv::RunSteps() {
    // The outcome of the previous run is cleared first, so a run that fails early does not report
    // an older refused record or period match.
    row_number_ = 1;
    refused_ = -1;
    row_in_period_.store(false, std::memory_order_relaxed);
    // Must come before the file name is built and the header is written, since both format with
    // prefs_.
    HistoryGetUserPrefs(user_no_, &prefs_);
    HistoryUserInfo_t user;
    if (HistoryGetUserInfo(user_no_, &user) != kAccountFound) {
        run_notes::NoteCause("user " + std::to_string(user_no_) + " has no account");
        return kHistoryExportFailed;
    }

    stream_ = std::make_unique<CUtlLFSExport>(kRootKindExport);
    // The period 2023-07-22 to 2023-09-18 gives "History_22072023-18092023.csv" with the day first
    // and "History_20230722-20230918.csv" with the year first.
    CBasicStr<char16_t> wide_name(u"History_");
    wide_name += FormatDateCompactOf(period_start_, prefs_);
    wide_name += CBasicStr<char16_t>(u"-");
    wide_name += FormatDateCompactOf(period_end_, prefs_);
    wide_name += CBasicStr<char16_t>(u".csv");
    const CBasicStr<char> name = WideToLatin1(wide_name);
    output_path_.SetText(CUtlLFSExport::GetRootPath(kRootKindExport));
    output_path_ += name;

    const CBasicStr<char16_t> shown = Latin1ToWide(name);
    // Set before the open so that the note of a failed open can name the file.
    shown_name_.assign(shown.GetString(), static_cast<size_t>(shown.GetLength()));
    if (stream_->Open(name.GetString(), "w") != 0) {
        // The cause is noted before Reset, which destroys the stream that holds the last error.
        NoteWriteFailure();
        Reset();
        return kHistoryExportFailed;
    }
    if (file_name_ != nullptr) {
        *file_name_ = shown_name_;
    }
    open_ = true;

    int32_t code = WriteHeader();
    if (code == kHistoryExportDone) {
        code = WriteRecords();
    }
    if (code != kHistoryExportDone) {
        // Nothing of a failed run reaches the target.
        Abort();
        return code;
    }
    // Closing can still fail after every row was accepted, for example when a folder holds the
    // target name, so success is reported only after it.
    if (stream_->Close() != 0) {
        NoteWriteFailure();
        Abort();
        return kHistoryExportFailed;
    }
    SetProgress(100);
    Reset();
    return kHistoryExportDone;
}

bool CJobHistoryOutputCsv::WriteRow() {
    if (stream_ != nullptr && WriteCsvRow(*stream_, row_, prefs_)) {
        return true;
    }
    NoteWriteFailure();
    return false;
}

std::u16string CJobHistoryOutputCsv::OutputName() const {
    return shown_name_;
}

void CJobHistoryOutputCsv::NoteWriteFailure() const {
    // Without a stream there is no host error to ask for, so an empty one is noted.
    NoteOutputCause(shown_name_, stream_ != nullptr ? stream_->LastError() : platform::HostError{});
}

int32_t CJobHistoryOutputCsv::WriteHeader() {
    auto message = [this](int32_t number) { return CStringManager::GetString(prefs_, number); };

    row_.SetSize(2);
    row_[0] = message(kMessageControllerName);
    row_[1] = Text(controller_name_);
    if (!WriteRow()) {
        return kHistoryExportFailed;
    }

    row_[0] = message(kMessageExportDate);
    row_[1] = FormatDateOf(export_time_, prefs_);
    // The date and time share one cell, as in "14/11/2023 22:13".
    row_[1] += message(kMessagePlainBlank);
    row_[1] += FormatTimeOf(export_time_, prefs_);
    if (!WriteRow()) {
        return kHistoryExportFailed;
    }

    row_[0] = message(kMessageVersion);
    row_[1] = Text(version_text_);
    if (!WriteRow()) {
        return kHistoryExportFailed;
    }

    // The three rows above use two cells; the title row needs all 12.
    row_.SetSize(kColumnCount);
    for (int32_t i = 0; i < kColumnCount; ++i) {
        row_[i] = message(kColumnTitles[i]);
    }
    return WriteRow() ? kHistoryExportDone : kHistoryExportFailed;
}

int32_t CJobHistoryOutputCsv::WriteRecords() {
    const int32_t n = lines_ == nullptr ? 0 : lines_->Count();
    // No records is a success: the file then holds the header alone.
    if (n == 0) {
        return kHistoryExportDone;
    }
    return WriteChunks(n);
}

void CJobHistoryOutputCsv::Abort() {
    if (stream_ != nullptr && open_) {
        stream_->Discard();
    }
    Reset();
}

// Leaves the shown name, the refused position and the period flag alone, so they can be read after
// Execute; GetPrefs, however, no longer gives the export user's preferences by then. The base
// class's Reset is not called.
void CJobHistoryOutputCsv::Reset() {
    open_ = false;
    output_path_.Empty();
    GetCurrentUserPrefs(prefs_);
    stream_.reset();
}
