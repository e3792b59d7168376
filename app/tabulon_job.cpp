#include "app/tabulon_job.h"

#include <exception>

#include "app/energy_export/point_data_export.h"
#include "app/input_path.h"
#include "platform/file_copy.h"
#include "platform/host_file.h"
#include "platform/work_dir_links.h"
#include "stores/accounts/kro_auth_manager.h"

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
    } catch (...) {
        // Whatever leaves an export is an output error; the text stays as far
        // as it was set.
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
        return kJobOutputError;
    }
    const std::u16string& name = conf_.files.front();
    // The target stays in the working directory, also through the folder
    // links on its way there.
    const std::u16string target = HostPath(name);
    if (!IsAcceptedInputName(name) || platform::HostFolderLeavesWorkingDir(target)) {
        return kJobInvalidData;
    }
    const std::u16string source = HostPath(InputFilePath(name));
    if (!platform::HostExists(source)) {
        return kJobInvalidData;
    }
    // The copy holds the target's folder and checks it once more before the
    // rename: a folder swapped for a link out while it ran is refused too.
    switch (platform::CopyFileReplacing(source, target)) {
        case platform::CopyResult::kCopied:
            break;
        case platform::CopyResult::kOutsideWorkingDir:
            return kJobInvalidData;
        case platform::CopyResult::kFailed:
            return kJobOutputError;
    }
    SetOwnProgress(100);
    *text = name;
    return kJobDone;
}

int32_t CTabulonJob::ExportPointData(std::u16string* text) {
    return ExportEnergyPointData(
        conf_, [this] { return IsCancelRequested(); }, energy_store_, energy_export_, text);
}
