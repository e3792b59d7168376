#include "app/start_up_memory.h"

#include <atomic>

#include "foundation/base/error_report.h"
#include "foundation/base/raw_memory.h"
#include "foundation/base/run_notes.h"
#include "points/core/loader/model_load_report.h"

namespace {

// True on the thread that holds a guard.
thread_local bool t_guarded = false;
// True on that thread while the relief runs.
thread_local bool t_relieving = false;

std::atomic<StartUpMemoryRelief> g_relief{nullptr};

// True when the relief gave memory back for another try.
bool Relieved() {
    const StartUpMemoryRelief relief = g_relief.load();
    if (relief == nullptr || t_relieving) {
        return false;
    }
    t_relieving = true;
    const bool relieved = relief();
    t_relieving = false;
    return relieved;
}

// The report is made without allocating; the flag is dropped first, so a
// failure while it is made cannot come back here.
void OnAllocationFailure() {
    if (t_guarded) {
        if (Relieved()) {
            return;  // the allocation is tried again
        }
        t_guarded = false;
        if (!NoteModelMemoryStop()) {
            run_notes::NoteEndCause("", "the memory ran out while the model was built");
        }
        ReportError("AllocErr PowerUpSystem", 0, false);
        fatalError();
    }
    throw std::bad_alloc();
}

// A block or an array that could not be had: on the guarded thread the
// fatal path follows (its handler took every memory failure already), on
// any other the failure goes back to the work that asked.
void OnContainerMemoryRunOut() {
    if (!t_guarded) {
        throw std::bad_alloc();
    }
}

}  // namespace

CStartUpMemoryGuard::CStartUpMemoryGuard() : previous_(std::set_new_handler(OnAllocationFailure)) {
    t_guarded = true;
    HandOverContainerMemoryFailures();
}

CStartUpMemoryGuard::~CStartUpMemoryGuard() {
    t_guarded = false;
    std::set_new_handler(previous_);
}

void SetStartUpMemoryRelief(StartUpMemoryRelief relief) {
    g_relief.store(relief);
}

void HandOverContainerMemoryFailures() {
    SetRawMemoryRunOutHook(OnContainerMemoryRunOut);
}
