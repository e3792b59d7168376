#include "app/start_up_memory.h"

#include "foundation/base/error_report.h"

namespace {

// True on the thread that holds a guard.
thread_local bool t_guarded = false;

// The report is made without allocating; the flag is dropped first, so a
// failure while it is made cannot come back here.
void OnAllocationFailure() {
    if (t_guarded) {
        t_guarded = false;
        ReportError("AllocErr PowerUpSystem", 0, false);
        fatalError();
    }
    throw std::bad_alloc();
}

}  // namespace

CStartUpMemoryGuard::CStartUpMemoryGuard() : previous_(std::set_new_handler(OnAllocationFailure)) {
    t_guarded = true;
}

CStartUpMemoryGuard::~CStartUpMemoryGuard() {
    t_guarded = false;
    std::set_new_handler(previous_);
}
