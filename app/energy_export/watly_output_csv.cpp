#include "app/energy_export/watly_output_csv.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/energy_export/table_store.h"
#include "app/ordered_chunks.h"
#include "app/run_causes.h"
#include "foundation/base/run_notes.h"
#include "foundation/files/codepage.h"
#include "foundation/format/date_time_format.h"
#include "foundation/messages/current_user_prefs.h"
#include "foundation/messages/message_numbers.h"
#include "foundation/messages/string_manager.h"
#include "platform/host_file.h"
#include "stores/accounts/kro_auth_manager.h"

namespace {

constexpr char kFileNameFormat[] = "%s_%s-%s.csv";
constexpr char kFileNameStem[] = "MngPointData";
constexpr size_t kFileNameBytes = 64;
// What the export was at when memory ran out, in the run's cause.
constexpr char kWritingRows[] = "the energy-data export wrote its rows";

constexpr int32_t kMsgOutputPeriod = 4045;

// The managed points whose blocks make one chunk of the workers.
constexpr int32_t kPointsPerChunk = 8;

const char* TextOf(const CBasicStr<char>& text) {
    return text.GetString() != nullptr ? text.GetString() : "";
}

// The cause of a managed point that has no block: its name and kind.
void NotePointWithoutBlock(const PointModel& points, int32_t point_id) {
    CBasicStr<char16_t> name;
    int32_t type_code = -1;
    int32_t inner_type = -1;
    const bool named = points.GetPntName(point_id, &name) != 0;
    const bool typed = points.GetPointType(point_id, &type_code);
    std::string line = "managed point " + std::to_string(point_id);
    if (named) {
        line += " \"" +
                platform::Utf16ToUtf8(
                    std::u16string_view(name.GetString() != nullptr ? name.GetString() : u"",
                                        static_cast<size_t>(name.GetLength()))) +
                "\"";
    }
    if (!named || !typed) {
        run_notes::NoteCause(line + ": the point model has no name or kind for it");
        return;
    }
    line += " (type code " + std::to_string(type_code);
    if (points.GetInnerType(point_id, &inner_type)) {
        line += ", inner type " + std::to_string(inner_type);
    }
    run_notes::NoteCause(line + "): no energy-data block for its kind");
}

bool SamePrefs(const UserPrefs_t& a, const UserPrefs_t& b) {
    constexpr int kFields = 7;
    for (int i = 0; i < kFields; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

CJobWatlyOutputCsvForPntData::CJobWatlyOutputCsvForPntData(const PointModel& points)
    : points_(points) {
    GetCurrentUserPrefs(prefs_);
}

CJobWatlyOutputCsvForPntData::~CJobWatlyOutputCsvForPntData() {
    ResetExport();
}

int32_t CJobWatlyOutputCsvForPntData::Execute(int32_t export_time, int32_t period_start,
                                              int32_t period_end,
                                              const CBasicStr<char16_t>& controller_name,
                                              const CBasicStr<char16_t>& version, int32_t user_no,
                                              CEnergyTableStore* store,
                                              CBasicStr<char16_t>* output_name) {
    int32_t result = kEnergyCsvDone;
    result_ = &result;
    output_name_ = output_name;
    export_time_ = export_time;
    period_start_ = period_start;
    period_end_ = period_end;
    controller_name_ = controller_name;
    version_text_ = version;
    user_no_ = user_no;
    store_ = store;
    Run();
    return result;
}

void CJobWatlyOutputCsvForPntData::CollectPoints(const UserPrefs_t& prefs) {
    CollectManagedPoints(points_, managed_points_, prefs);
    // A point that stands twice finds its rows taken by its first block: its
    // later blocks are made without asking the store, so that no worker
    // takes the rows before the first block's worker does.
    const int32_t n = managed_points_.GetSize();
    repeated_.assign(static_cast<size_t>(n), false);
    std::unordered_set<int32_t> seen;
    for (int32_t i = 0; i < n; ++i) {
        repeated_[static_cast<size_t>(i)] = !seen.insert(managed_points_[i]).second;
    }
}

void CJobWatlyOutputCsvForPntData::CollectPointsAhead(int32_t user_no) {
    collected_ahead_ = false;
    try {
        ahead_prefs_ = CKroAuthManager::GetPrefsOfUser(user_no);
        CollectPoints(ahead_prefs_);
        collected_ahead_ = true;
    } catch (const std::exception&) {
        // Execute collects them.
    }
}

int32_t CJobWatlyOutputCsvForPntData::Run() {
    int32_t result = kEnergyCsvFileError;
    try {
        result = RunSteps();
    } catch (const std::exception&) {
        // Memory ran out: an output failure like any other.
        NoteMemoryCause(kWritingRows);
    }
    if (result_ != nullptr) {
        *result_ = result;
    }
    if (result != kEnergyCsvDone) {
        Abort();
    } else {
        ResetExport();
    }
    return result;
}

int32_t CJobWatlyOutputCsvForPntData::RunSteps() {
    SetProgress(0);
    prefs_ = CKroAuthManager::GetPrefsOfUser(user_no_);
    if (OpenFile() != kEnergyCsvDone) {
        return kEnergyCsvFileError;
    }
    BeginRow();
    if (!WriteRow() || WriteHeader() != kEnergyCsvDone) {
        return kEnergyCsvFileError;
    }
    if (!collected_ahead_ || !SamePrefs(ahead_prefs_, prefs_)) {
        CollectPoints(prefs_);
    }
    if (const int32_t result = WritePoints(); result != kEnergyCsvDone) {
        return result;
    }
    // Every row is made: the store's texts go while the file is closed.
    const CEnergyTextsRelease release(store_);
    // A cancel after the last point is honoured before the file is put in
    // place, so a cancelled run never replaces an earlier file.
    if (IsCancelled()) {
        return kEnergyCsvCancelled;
    }
    if (CloseExportFile() != kEnergyCsvDone) {
        return kEnergyCsvFileError;
    }
    SetProgress(100);
    return kEnergyCsvDone;
}

int32_t CJobWatlyOutputCsvForPntData::WritePoints() {
    // The blocks of a few points in a row are made on a worker thread by a
    // writer of its own (its rows, date texts and hour times its own) and
    // written here in the points' order.  A chunk of several points hands
    // over between the threads less often, and the chunks ahead of the one
    // written hold enough to keep the workers busy while the file's
    // writing pauses.
    const int32_t n = managed_points_.GetSize();
    const std::vector<bool>& repeated = repeated_;
    // The point each chunk's maker found without a block (-1: none), read
    // as the chunk is taken: the first in the points' order stands.
    std::vector<int32_t> bad_point(
        static_cast<size_t>((int64_t{n} + kPointsPerChunk - 1) / kPointsPerChunk), -1);
    OrderedChunks work;
    work.chunks = static_cast<int32_t>((int64_t{n} + kPointsPerChunk - 1) / kPointsPerChunk);
    work.workers = kExportWorkers;
    work.new_maker = [this, n, &repeated, &bad_point] {
        auto writer = std::make_shared<CEnergyBlockWriter>(points_, prefs_, store_);
        return [this, n, writer, &repeated, &bad_point](int32_t chunk, std::string* bytes) {
            int32_t result = kEnergyCsvDone;
            const int32_t first = chunk * kPointsPerChunk;
            const int32_t end = std::min(n, first + kPointsPerChunk);
            for (int32_t point = first; point < end && result == kEnergyCsvDone; ++point) {
                result = writer->WritePoint(managed_points_[point],
                                            repeated[static_cast<size_t>(point)], bytes);
                if (result == kEnergyCsvBadPoint) {
                    bad_point[static_cast<size_t>(chunk)] = managed_points_[point];
                }
            }
            return result;
        };
    };
    work.take = [this, n, &bad_point](int32_t chunk, int32_t code, const std::string& bytes) {
        SetProgress(static_cast<int32_t>(int64_t{100} * chunk * kPointsPerChunk / n));
        if (code == kEnergyCsvBadPoint) {
            NotePointWithoutBlock(points_, bad_point[static_cast<size_t>(chunk)]);
        }
        if (code != kEnergyCsvDone) {
            return code;
        }
        if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
            NoteFileCause(shown_name_, "rows too long to write");
            return kEnergyCsvFileError;
        }
        const auto size = static_cast<int32_t>(bytes.size());
        if (size == 0 || (stream_ != nullptr && stream_->Write(bytes.data(), size) == size)) {
            return kEnergyCsvDone;
        }
        NoteWriteFailure();
        return kEnergyCsvFileError;
    };
    // Cancel takes effect between chunks, so every block ends complete.
    work.cancelled = [this] { return IsCancelled(); };
    switch (const int32_t result = RunOrderedChunks(work)) {
        case kChunksDone:
            return kEnergyCsvDone;
        case kChunksCancelled:
            return kEnergyCsvCancelled;
        case kChunksFailed:
            NoteMemoryCause(kWritingRows);
            return kEnergyCsvFileError;
        default:
            return result;
    }
}

int32_t CJobWatlyOutputCsvForPntData::OpenFile() {
    stream_ = std::make_unique<CUtlLFSExport>(0);
    const CBasicStr<char> start = WideToLatin1(FormatDateCompactOf(period_start_, prefs_));
    const CBasicStr<char> end = WideToLatin1(FormatDateCompactOf(period_end_, prefs_));
    char name[kFileNameBytes];
    std::snprintf(name, sizeof name, kFileNameFormat, kFileNameStem, TextOf(start), TextOf(end));
    const CBasicStr<char16_t> shown = Latin1ToWide(CBasicStr<char>(name));
    shown_name_.assign(shown.GetString(), static_cast<size_t>(shown.GetLength()));
    if (stream_->Open(name, "w") != 0) {
        NoteWriteFailure();
        stream_.reset();
        return kEnergyCsvFileError;
    }
    if (output_name_ != nullptr) {
        *output_name_ = shown;
    }
    export_path_.SetText(CUtlLFSExport::GetRootPath(0));
    export_path_.AppendText(name);
    return kEnergyCsvDone;
}

int32_t CJobWatlyOutputCsvForPntData::WriteHeader() {
    BeginRow();
    AddMessage(kMessageControllerName);
    AddCell(controller_name_);
    if (!WriteRow()) {
        return kEnergyCsvFileError;
    }

    // The export moment in one cell: date, blank, time.
    CBasicStr<char16_t> moment = FormatDateOf(export_time_, prefs_);
    moment += CStringManager::GetString(prefs_, kMessagePlainBlank);
    moment += FormatTimeOf(export_time_, prefs_);
    BeginRow();
    AddMessage(kMessageExportDate);
    AddCell(moment);
    if (!WriteRow()) {
        return kEnergyCsvFileError;
    }

    BeginRow();
    AddMessage(kMessageVersion);
    AddCell(version_text_);
    if (!WriteRow()) {
        return kEnergyCsvFileError;
    }

    const CBasicStr<char16_t> blank = CStringManager::GetString(prefs_, kMessagePlainBlank);
    CBasicStr<char16_t> period = FormatDateOf(period_start_, prefs_);
    period += blank;
    period += CStringManager::GetString(prefs_, kMessageDash);
    period += blank;
    period += FormatDateOf(period_end_, prefs_);
    BeginRow();
    AddMessage(kMsgOutputPeriod);
    AddCell(period);
    return WriteRow() ? kEnergyCsvDone : kEnergyCsvFileError;
}

int32_t CJobWatlyOutputCsvForPntData::CloseExportFile() {
    if (stream_ == nullptr) {
        return kEnergyCsvDone;
    }
    const int32_t closed = stream_->Close();
    if (closed != 0) {
        NoteWriteFailure();
    }
    stream_.reset();
    return closed == 0 ? kEnergyCsvDone : kEnergyCsvFileError;
}

void CJobWatlyOutputCsvForPntData::Abort() {
    // The output goes to a temporary file until it is complete: dropping it
    // leaves no file, and one that had the name as it was.
    if (stream_ != nullptr) {
        stream_->Discard();
    }
    ResetExport();
}

void CJobWatlyOutputCsvForPntData::ResetExport() {
    result_ = nullptr;
    output_name_ = nullptr;
    export_path_.Empty();
    user_no_ = -1;
    collected_ahead_ = false;
    GetCurrentUserPrefs(prefs_);
    if (stream_ != nullptr) {
        stream_->Discard();
        stream_.reset();
    }
    store_ = nullptr;
}

void CJobWatlyOutputCsvForPntData::AddMessage(int32_t message) {
    cells_.Add(CStringManager::GetString(prefs_, message));
}

bool CJobWatlyOutputCsvForPntData::WriteRow() {
    if (stream_ != nullptr && WriteCsvRow(*stream_, cells_, prefs_)) {
        return true;
    }
    NoteWriteFailure();
    return false;
}

void CJobWatlyOutputCsvForPntData::NoteWriteFailure() const {
    NoteOutputCause(shown_name_, stream_ != nullptr ? stream_->LastError() : platform::HostError{});
}
