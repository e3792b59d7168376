#include "app/tabulon_job.h"

#include <exception>
#include <new>

#include "app/energy_export/point_data_export.h"
#include "app/global_constants.h"
#include "app/history_export/export_history.h"
#include "app/input_path.h"
#include "app/run_causes.h"
#include "foundation/base/run_notes.h"
#include "platform/file_copy.h"
#include "platform/host_file.h"
#include "platform/work_dir_links.h"
#include "stores/accounts/kro_auth_manager.h"

namespace {

// The cause of a copy that failed: the source that cannot be read, the
// target's folder that does not exist, or the target that cannot be written.
void NoteCopyFailure(std::u16string_view source, std::u16string_view target,
                     const platform::CopyFailure& failure) {
    if (failure.source) {
        NoteInputCause(source, failure.error);
        return;
    }
    const size_t slash = target.rfind(u'/');
    if (failure.error.reason == platform::HostReason::kMissing &&
        slash != std::u16string_view::npos) {
        NoteFileCause(target.substr(0, slash + 1), "the target folder does not exist");
        return;
    }
    NoteOutputCause(target, failure.error);
}

// A source that cannot be opened (refused, a pipe or a device, gone since
// it was found) is an input refused, as every other input that cannot be
// opened is; a folder stays a failed copy, as does a source whose read
// failed once it was open, and a target not written.
int32_t CopyFailureStatus(const platform::CopyFailure& failure) {
    return failure.source && !failure.source_opened &&
                   failure.error.reason != platform::HostReason::kFolder
               ? kJobInvalidData
               : kJobOutputError;
}

}  // namespace

CTabulonJob::CTabulonJob(const ConvConf_t& conf) : conf_(conf), road_(ConvRoadOf(conf)) {}

CTabulonJob::~CTabulonJob() {
    WaitForWorker();
}

int32_t CTabulonJob::GetProgress() {
    // Each export reports its own progress; the file copy shows the job's own.
    switch (road_) {
        case ConvRoad::kHistory:
            return history_output_.GetProgress();
        case ConvRoad::kPointData:
            return energy_export_.GetProgress();
        case ConvRoad::kFileCopy:
            break;
    }
    return CAbstJob::GetProgress();
}

void CTabulonJob::RequestCancel() {
    if (!TakesCancel()) {
        return;
    }
    if (road_ == ConvRoad::kHistory) {
        history_output_.Cancel();
    } else {
        energy_export_.Cancel();
    }
}

JobResult_t CTabulonJob::Run() {
    JobResult_t result{kJobOutputError, std::u16string()};
    try {
        RunRoad(&result);
    } catch (const std::bad_alloc&) {
        NoteMemoryCause("the export ran");
        result.status = kJobOutputError;
    } catch (...) {
        // Whatever leaves an export is an output error; the text stays as far
        // as it was set.
        run_notes::NoteCause("the export stopped on an unexpected error");
        result.status = kJobOutputError;
    }
    return result;
}

void CTabulonJob::RunRoad(JobResult_t* result) {
    if (road_ == ConvRoad::kFileCopy) {
        result->status = CopyDataFile(&result->text);
        return;
    }
    // The settings file's preferences go into the account of its user number
    // when that is a group entry; other users keep their own.
    if (CKroAuthManager* accounts = CKroAuthManager::getInstance()) {
        accounts->SetUserGPrefs(conf_.user_no, conf_.prefs);
    }
    result->status =
        road_ == ConvRoad::kHistory ? ExportHistory(&result->text) : ExportPointData(&result->text);
}

int32_t CTabulonJob::CopyDataFile(std::u16string* text) {
    if (conf_.files.empty()) {
        NoteLineCause(HostPath(kConvConfPath), ConvNameLine(conf_, 0),
                      "no name of the file to copy");
        return kJobOutputError;
    }
    const std::u16string& name = conf_.files.front();
    if (!AcceptConvName(conf_, 0)) {
        return kJobInvalidData;
    }
    // The target stays in the working directory, also through the folder
    // links on its way there.
    const std::u16string target = HostPath(name);
    constexpr char kLeavesWorkingDir[] =
        "a folder on the way is a link that leads out of the working directory";
    if (platform::HostFolderLeavesWorkingDir(target)) {
        NoteFileCause(target, kLeavesWorkingDir);
        return kJobInvalidData;
    }
    const std::u16string source = HostPath(InputFilePath(name));
    if (!platform::HostExists(source)) {
        NoteInputCause(source, platform::HostError{platform::HostReason::kMissing, 0});
        return kJobInvalidData;
    }
    // The copy holds the target's folder and checks it once more before the
    // rename: a folder swapped for a link out while it ran is refused too.
    platform::CopyFailure failure;
    switch (platform::CopyFileReplacing(source, target, &failure)) {
        case platform::CopyResult::kCopied:
            break;
        case platform::CopyResult::kOutsideWorkingDir:
            NoteFileCause(target, kLeavesWorkingDir);
            return kJobInvalidData;
        case platform::CopyResult::kSourceChanged:
            NoteFileCause(source, "changed while it was copied");
            return kJobInvalidData;
        case platform::CopyResult::kFailed:
            NoteCopyFailure(source, target, failure);
            return CopyFailureStatus(failure);
    }
    SetOwnProgress(100);
    *text = name;
    return kJobDone;
}

int32_t CTabulonJob::ExportHistory(std::u16string* text) {
    // The job's own lines: they go with the job, after its end was reported.
    return ExportHistoryDump(
        conf_, [this] { return IsCancelRequested(); }, history_output_, history_lines_, text);
}

int32_t CTabulonJob::ExportPointData(std::u16string* text) {
    return ExportEnergyPointData(
        conf_, [this] { return IsCancelRequested(); }, energy_store_, energy_export_, text);
}
