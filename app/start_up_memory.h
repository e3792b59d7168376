// Memory that runs out while the model is built.  The controller's own
// containers end such a start with their report and the fatal-error exit;
// the standard containers the model also uses would throw instead, through
// code that was never meant to unwind.  While a guard lives, an allocation
// that fails on the thread that made it ends the process the same way: the
// line "AllocErr PowerUpSystem:0:<task>", the fatal-error banner, status 70.
// An allocation that fails on any other thread (the energy dumps' read-ahead
// runs beside the start) still throws, for that thread to hand over.
//
// Memory held beside the start that is not the model's (the read-ahead's)
// is given back first: the relief set here is asked before the fatal path,
// and each time it gives memory back the allocation is tried again.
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

// What gives memory back when the guarded thread's runs out: true when it
// gave some back (the allocation is tried again), false when it holds none
// any more (the fatal path follows).  It runs on the guarded thread inside
// the failed allocation, so it must not allocate; an allocation that fails
// while it runs takes the fatal path.  Null (the default) for none.
using StartUpMemoryRelief = bool (*)();
void SetStartUpMemoryRelief(StartUpMemoryRelief relief);

// Memory that runs out in the controller's own blocks and arrays on any
// thread but the guarded one is handed over from then on: they throw
// std::bad_alloc, as the standard containers do, for that thread's work to
// hand on (an export ends as an output failure, the read-ahead gives its
// dump back), where they would end the process with the fatal error.  The
// guard sets it up as it starts, the read-ahead before its threads start;
// it lasts to the end of the run, so memory that runs out once the model is
// built never takes the fatal exit.
void HandOverContainerMemoryFailures();
