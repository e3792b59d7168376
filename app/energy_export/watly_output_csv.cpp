#include "app/energy_export/watly_output_csv.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/energy_export/managed_point_source.h"
#include "app/energy_export/watly_data_rows.h"
#include "app/format/date_time_format.h"
#include "app/ordered_chunks.h"
#include "foundation/files/codepage.h"
#include "foundation/messages/current_user_prefs.h"
#include "foundation/messages/string_manager.h"
#include "stores/accounts/kro_auth_manager.h"

namespace {

constexpr char kFileNameFormat[] = "%s_%s-%s.csv";
constexpr char kFileNameStem[] = "MngPointData";
constexpr size_t kFileNameBytes = 64;

constexpr int32_t kMsgControllerName = 999;
constexpr int32_t kMsgExportDate = 4262;
constexpr int32_t kMsgVersion = 4263;
constexpr int32_t kMsgOutputPeriod = 4045;
constexpr int32_t kMsgPointName = 1735;
constexpr int32_t kMsgBlank = 382;
constexpr int32_t kMsgDash = 51;

const char* TextOf(const CBasicStr<char>& text) {
    return text.GetString() != nullptr ? text.GetString() : "";
}

// The preferences the accounts give the user; the system default user's
// without an account manager.
}  // namespace

CJobWatlyOutputCsvForPntData::CJobWatlyOutputCsvForPntData() {
    GetCurrentUserPrefs(prefs_);
}

CJobWatlyOutputCsvForPntData::~CJobWatlyOutputCsvForPntData() {
    ResetExport();
}

int32_t CJobWatlyOutputCsvForPntData::Execute(int32_t export_time, int32_t period_start,
                                              int32_t period_end,
                                              const CBasicStr<char16_t>& controller_name,
                                              const CBasicStr<char16_t>& version, int32_t user_no,
                                              CBasicStr<char16_t>* output_name) {
    int32_t result = kWatlyCsvDone;
    result_ = &result;
    output_name_ = output_name;
    export_time_ = export_time;
    period_start_ = period_start;
    period_end_ = period_end;
    controller_name_ = controller_name;
    version_ = version;
    user_no_ = user_no;
    Run();
    return result;
}

int32_t CJobWatlyOutputCsvForPntData::Run() {
    const int32_t result = RunSteps();
    if (result_ != nullptr) {
        *result_ = result;
    }
    if (result != kWatlyCsvDone) {
        Abort();
    } else {
        ResetExport();
    }
    return result;
}

int32_t CJobWatlyOutputCsvForPntData::RunSteps() {
    SetProgress(0);
    prefs_ = CKroAuthManager::GetPrefsOfUser(user_no_);
    if (OpenFile() != kWatlyCsvDone) {
        return kWatlyCsvFileError;
    }
    BeginRow();
    if (!WriteRow() || WriteHeader() != kWatlyCsvDone) {
        return kWatlyCsvFileError;
    }
    CollectManagedPoints(managed_points_, prefs_);
    if (const int32_t result = WritePoints(); result != kWatlyCsvDone) {
        return result;
    }
    // A cancel after the last point is honoured before the file is put in
    // place, so a cancelled run never replaces an earlier file.
    if (IsCancelled()) {
        return kWatlyCsvCancelled;
    }
    if (CloseExportFile() != kWatlyCsvDone) {
        return kWatlyCsvFileError;
    }
    SetProgress(100);
    return kWatlyCsvDone;
}

int32_t CJobWatlyOutputCsvForPntData::WritePoints() {
    // Each point's block is made on a worker thread by a writer of its own
    // (its rows, date texts and hour times its own) and written here in the
    // points' order.
    const int32_t n = managed_points_.GetSize();
    // A point that stands twice finds its rows taken by its first block: its
    // later blocks are made without asking the store, so that no worker
    // takes the rows before the first block's worker does.
    std::vector<bool> repeated(static_cast<size_t>(n), false);
    {
        std::unordered_set<int32_t> seen;
        for (int32_t i = 0; i < n; ++i) {
            repeated[static_cast<size_t>(i)] = !seen.insert(managed_points_[i]).second;
        }
    }
    OrderedChunks work;
    work.chunks = n;
    work.workers = ExportWorkers();
    work.new_maker = [this, &repeated] {
        auto writer = std::make_shared<CJobWatlyOutputCsvForPntData>();
        writer->prefs_ = prefs_;
        writer->hour_times_ = std::make_unique<CUtlHourTimes>();
        return [this, writer, &repeated](int32_t point, std::string* bytes) {
            writer->rows_out_ = bytes;
            writer->rows_taken_ = repeated[static_cast<size_t>(point)];
            const int32_t result = writer->WritePoint(managed_points_[point]);
            writer->rows_out_ = nullptr;
            return result;
        };
    };
    work.take = [this, n](int32_t point, int32_t code, const std::string& bytes) {
        SetProgress(static_cast<int32_t>(int64_t{100} * point / n));
        if (code != kWatlyCsvDone) {
            return code;
        }
        if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
            return kWatlyCsvFileError;
        }
        const auto size = static_cast<int32_t>(bytes.size());
        return size == 0 || (stream_ != nullptr && stream_->Write(bytes.data(), size) == size)
                   ? kWatlyCsvDone
                   : kWatlyCsvFileError;
    };
    // Cancel takes effect between points, so every block ends complete.
    work.cancelled = [this] { return IsCancelled(); };
    switch (const int32_t result = RunOrderedChunks(work)) {
        case kChunksDone:
            return kWatlyCsvDone;
        case kChunksCancelled:
            return kWatlyCsvCancelled;
        case kChunksNoThread:
            return kWatlyCsvFileError;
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
    if (stream_->Open(name, "w") != 0) {
        stream_.reset();
        return kWatlyCsvFileError;
    }
    if (output_name_ != nullptr) {
        *output_name_ = Latin1ToWide(CBasicStr<char>(name));
    }
    export_path_.SetText(CUtlLFSExport::GetRootPath(0));
    export_path_.AppendText(name);
    return kWatlyCsvDone;
}

int32_t CJobWatlyOutputCsvForPntData::WriteHeader() {
    BeginRow();
    AddMessage(kMsgControllerName);
    AddCell(controller_name_);
    if (!WriteRow()) {
        return kWatlyCsvFileError;
    }

    // The export moment in one cell: date, blank, time.
    CBasicStr<char16_t> moment = FormatDateOf(export_time_, prefs_);
    moment += CStringManager::GetString(prefs_, kMsgBlank);
    moment += FormatTimeOf(export_time_, prefs_);
    BeginRow();
    AddMessage(kMsgExportDate);
    AddCell(moment);
    if (!WriteRow()) {
        return kWatlyCsvFileError;
    }

    BeginRow();
    AddMessage(kMsgVersion);
    AddCell(version_);
    if (!WriteRow()) {
        return kWatlyCsvFileError;
    }

    const CBasicStr<char16_t> blank = CStringManager::GetString(prefs_, kMsgBlank);
    CBasicStr<char16_t> period = FormatDateOf(period_start_, prefs_);
    period += blank;
    period += CStringManager::GetString(prefs_, kMsgDash);
    period += blank;
    period += FormatDateOf(period_end_, prefs_);
    BeginRow();
    AddMessage(kMsgOutputPeriod);
    AddCell(period);
    return WriteRow() ? kWatlyCsvDone : kWatlyCsvFileError;
}

int32_t CJobWatlyOutputCsvForPntData::WritePoint(int32_t point_id) {
    BeginRow();
    if (!WriteRow()) {
        return kWatlyCsvFileError;
    }
    const ManagedPointSource& points = GetManagedPointSource();
    int32_t type_code = 0;
    if (!points.GetPointType(point_id, &type_code)) {
        return kWatlyCsvBadPoint;
    }
    CBasicStr<char16_t> name;
    if (points.GetPntName(point_id, &name) == 0) {
        return kWatlyCsvBadPoint;
    }
    BeginRow();
    AddMessage(kMsgPointName);
    AddCell(name);
    if (!WriteRow()) {
        return kWatlyCsvFileError;
    }
    return WriteBlockOfPoint(point_id, type_code);
}

int32_t CJobWatlyOutputCsvForPntData::CloseExportFile() {
    if (stream_ == nullptr) {
        return kWatlyCsvDone;
    }
    const int32_t closed = stream_->Close();
    stream_.reset();
    return closed == 0 ? kWatlyCsvDone : kWatlyCsvFileError;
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
    GetCurrentUserPrefs(prefs_);
    if (stream_ != nullptr) {
        stream_->Discard();
        stream_.reset();
    }
    row_bytes_.reset();
}

void CJobWatlyOutputCsvForPntData::AddMessage(int32_t message) {
    cells_.Add(CStringManager::GetString(prefs_, message));
}

void CJobWatlyOutputCsvForPntData::AddJoined(const int32_t* messages, int32_t count) {
    CBasicStr<char16_t> text;
    for (int32_t i = 0; i < count; ++i) {
        text += CStringManager::GetString(prefs_, messages[i]);
    }
    cells_.Add(text);
}

bool CJobWatlyOutputCsvForPntData::WriteRow() {
    if (rows_out_ != nullptr) {
        return AppendCsvRow(cells_, prefs_, rows_out_);
    }
    return stream_ != nullptr && WriteCsvRow(*stream_, cells_, prefs_);
}
