// Memory that runs out while the model is built.  The controller's own
// containers end such a start with their report and the fatal-error exit;
// the standard containers the model also uses would throw instead, through
// code that was never meant to unwind.  While a guard lives, an allocation
// that fails on the thread that made it ends the process the same way: the
// line "AllocErr PowerUpSystem:0:<task>", the fatal-error banner, status 70.
// An allocation that fails on any other thread (the energy dumps' read-ahead
// runs beside the start) still throws, for that thread to hand over.
#pragma once

#include <new>

class CStartUpMemoryGuard {
public:
    CStartUpMemoryGuard();
    ~CStartUpMemoryGuard();

    CStartUpMemoryGuard(const CStartUpMemoryGuard&) = delete;
    CStartUpMemoryGuard& operator=(const CStartUpMemoryGuard&) = delete;

private:
    std::new_handler previous_;
};
