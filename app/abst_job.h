// The unit of work that the progress display runs: made idle, run once on a
// worker thread of its own (or the caller's, when none can be made), with a progress of 0..100, a
// cancel request and one result.  State, progress, cancel flag and result are guarded by the job's
// lock.
#pragma once

#include <cstdint>
#include <string>

#include "platform/critical_section.h"
#include "platform/thread.h"

// The outcome of a job: its status and the name of the file written.
struct JobResult_t {
    int32_t status = 0;
    std::u16string text;
};

// Job states.
inline constexpr int32_t kJobIdle = 0;
inline constexpr int32_t kJobRunning = 1;
inline constexpr int32_t kJobFinished = 2;

// Job statuses, shown by the closing message.
inline constexpr int32_t kJobDone = 1;
inline constexpr int32_t kJobCancelled = 2;
inline constexpr int32_t kJobInvalidData = 3;
inline constexpr int32_t kJobOutputError = 4;

class CAbstJob {
public:
    CAbstJob() = default;
    virtual ~CAbstJob();
    CAbstJob(const CAbstJob&) = delete;
    CAbstJob& operator=(const CAbstJob&) = delete;

    virtual int32_t GetProgress();
    virtual JobResult_t Run() = 0;
    virtual void OnStopped() {}
    virtual void RequestCancel() {}

    // Idle -> running, and the worker starts on ThreadProc.  A job that is not
    // idle is left alone.  When no thread can be made the job runs on the
    // calling thread and has ended when Start returns (a cancel signal that
    // comes meanwhile is seen after it, as one after a finished job).
    void Start();

    // Sets the cancel flag, passes the request on to the running work, waits
    // for a started worker to end, then OnStopped.
    void Stop();

    JobResult_t GetResult();
    void SetResult(int32_t status, const std::u16string& text);
    int32_t GetState();
    bool IsCancelRequested();

    // The worker's entry: runs the job, stores its result, marks it finished.
    static uint32_t ThreadProc(void* job);

protected:
    // The job's own progress, limited to 0..100.
    void SetOwnProgress(int32_t progress);
    // Waits for the worker; a derived job calls it first in its destructor so
    // no worker runs on a half-destroyed job.
    void WaitForWorker() { worker_.Join(); }

    platform::CriticalSection lock_;

private:
    int32_t status_ = 0;
    std::u16string text_;
    int32_t state_ = kJobIdle;
    int32_t progress_ = 0;
    bool cancel_ = false;
    platform::Thread worker_;
};

// Holds a job's lock for a scope.
class CJobLock {
public:
    explicit CJobLock(platform::CriticalSection& lock) : lock_(lock) { lock_.Enter(); }
    ~CJobLock() { lock_.Leave(); }
    CJobLock(const CJobLock&) = delete;
    CJobLock& operator=(const CJobLock&) = delete;

private:
    platform::CriticalSection& lock_;
};
