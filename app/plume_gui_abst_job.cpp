/*
 * Cancelling is cooperative: Cancel only sets a flag, which stays set until Reset, and the export
 * has to poll it through IsCancelled.
 */
#include "app/plume_gui_abst_job.h"

#include <algorithm>

#include "foundation/framework/semaphore.h"

void CPlumeGUIAbstJob::Reset() {
    CUtlSemaphore guard(this);
    cancel_ = false;
    progress_ = 0;
}

bool CPlumeGUIAbstJob::IsCancelled() {
    CUtlSemaphore guard(this);
    return cancel_;
}

void CPlumeGUIAbstJob::Cancel() {
    CUtlSemaphore guard(this);
    cancel_ = true;
}

int32_t CPlumeGUIAbstJob::GetProgress() {
    CUtlSemaphore guard(this);
    return progress_;
}

void CPlumeGUIAbstJob::SetProgress(int32_t progress) {
    CUtlSemaphore guard(this);
    // So 150 is stored as 100 and -5 as 0.
    progress_ = std::clamp<int32_t>(progress, 0, 100);
}
