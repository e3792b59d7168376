#include "app/tabulon_job.h"

#include <exception>

#include "app/energy_export/point_data_export.h"
#include "app/input_path.h"
#include "managers/accounts/kro_auth_manager.h"
#include "platform/file_copy.h"
#include "platform/host_file.h"
#include "platform/work_dir_links.h"

namespace {

constexpr int32_t kModeHistory = 1;
constexpr int32_t kModePointData = 2;

}  // namespace

CTabulonJob::CTabulonJob(ConvConf_t* conf) : conf_(conf) {}

CTabulonJob::~CTabulonJob() {
    WaitForWorker();
}

int32_t CTabulonJob::GetProgress() {
    // Each export reports its own progress; every other mode shows the job's own.
    if (conf_->mode == kModeHistory) {
        return history_output_.GetProgress();
    }
    if (conf_->mode == kModePointData) {
        return energy_export_.GetProgress();
    }
    return CAbstJob::GetProgress();
}

void CTabulonJob::RequestCancel() {
    // Each export takes the request; the file copy does not look at it (a
    // copy runs to its end).
    if (conf_->mode == kModeHistory) {
        history_output_.Cancel();
    }
    if (conf_->mode == kModePointData) {
        energy_export_.Cancel();
    }
}

JobResult_t CTabulonJob::Run() {
    JobResult_t result{kJobOutputError, std::u16string()};
    try {
        RunMode(&result);
    } catch (...) {
        // Whatever leaves an export is an output error; the text stays as far
        // as it was set.
        result.status = kJobOutputError;
    }
    return result;
}

void CTabulonJob::RunMode(JobResult_t* result) {
    const int32_t mode = conf_->mode;
    if (mode == kModeHistory || mode == kModePointData) {
        // The settings file's preferences go into the account of its user
        // number when that is a group entry; other users keep their own.
        if (CKroAuthManager* accounts = CKroAuthManager::getInstance()) {
            accounts->SetUserGPrefs(conf_->user_no, conf_->prefs);
        }
    }
    if (mode == kModeHistory) {
        result->status = ExportHistory(&result->text);
    } else if (mode == kModePointData) {
        result->status = ExportPointData(&result->text);
    } else {
        result->status = CopyDataFile(&result->text);
    }
}

int32_t CTabulonJob::CopyDataFile(std::u16string* text) {
    if (conf_->files.empty()) {
        return kJobOutputError;
    }
    const std::u16string& name = conf_->files.front();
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
    if (!platform::CopyFileReplacing(source, target)) {
        return kJobOutputError;
    }
    SetOwnProgress(100);
    *text = name;
    return kJobDone;
}

int32_t CTabulonJob::ExportPointData(std::u16string* text) {
    return ExportEnergyPointData(
        *conf_, [this] { return IsCancelRequested(); }, energy_store_, energy_export_, text);
}
