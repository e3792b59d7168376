#include "app/abst_job.h"

#include <algorithm>

#include "platform/signals.h"

CAbstJob::~CAbstJob() {
    WaitForWorker();
}

int32_t CAbstJob::GetProgress() {
    CJobLock guard(lock_);
    return progress_;
}

void CAbstJob::SetOwnProgress(int32_t progress) {
    CJobLock guard(lock_);
    progress_ = std::clamp<int32_t>(progress, 0, 100);
}

void CAbstJob::Start() {
    {
        CJobLock guard(lock_);
        if (state_ != kJobIdle) {
            return;
        }
        state_ = kJobRunning;
    }
    if (!worker_.Start([](void* job) { ThreadProc(job); }, this)) {
        // A thread's stack is what a process short of memory may not map:
        // the work is no less done here.
        ThreadProc(this);
    }
}

void CAbstJob::Stop() {
    {
        CJobLock guard(lock_);
        cancel_ = true;
        RequestCancel();
    }
    WaitForWorker();
    OnStopped();
}

JobResult_t CAbstJob::GetResult() {
    CJobLock guard(lock_);
    return JobResult_t{status_, text_};
}

void CAbstJob::SetResult(int32_t status, const std::u16string& text) {
    CJobLock guard(lock_);
    status_ = status;
    text_ = text;
}

int32_t CAbstJob::GetState() {
    CJobLock guard(lock_);
    return state_;
}

bool CAbstJob::IsCancelRequested() {
    CJobLock guard(lock_);
    return cancel_;
}

uint32_t CAbstJob::ThreadProc(void* argument) {
    auto* job = static_cast<CAbstJob*>(argument);
    const JobResult_t result = job->Run();
    job->SetResult(result.status, result.text);
    {
        CJobLock guard(job->lock_);
        job->state_ = kJobFinished;
    }
    // The console dialog's wait ends now rather than at its next tick.
    platform::WakeCancelWait();
    return 0;
}
