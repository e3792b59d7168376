// The task registry: the tasks by the thread that runs them, the task that
// receives the framework's error events, and a second special task.  This
// program makes none; whoever runs tasks installs one before making them.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/framework/abst_object.h"

class CFrmAbstTask;

struct FrmTaskRegistry_t : public CFrmAbstObject {
    std::map<uint32_t, CFrmAbstTask*> tasks;
    CFrmAbstTask* error_report_task = nullptr;
    CFrmAbstTask* second_special_task = nullptr;

    // The process-wide registry, or null.
    static FrmTaskRegistry_t* getObj();
    // Installs the registry (null removes it).
    static void install(FrmTaskRegistry_t* registry);

    // Under the registry's lock: the task of a thread, or null; the error-report task.
    CFrmAbstTask* Find(uint32_t thread_id);
    CFrmAbstTask* GetErrorReportTask();
    // Under the lock: enters the task under its thread and marks its roles.
    void Enter(CFrmAbstTask* task, uint32_t thread_id, bool error_report, bool second_special);
    // Under the lock: takes the task out of every place it holds.
    void Remove(CFrmAbstTask* task);
};

// The error-report task of the installed registry; fatalError when there is
// no registry or no such task.
CFrmAbstTask* FrmGetErrorReportTask();

// Posts the framework's error event (code 717, the time twice and the text,
// NUL-padded to 128 bytes) to the error-report task's priority queue.
// Nothing is posted to a null task.
void FrmPostErrorEvent(CFrmAbstTask* error_report_task, const char* text);

// The error event as posted: 152 bytes.
struct FrmErrorEvent_t {
    static constexpr int32_t kOverflowCode = 717;
    int32_t code;
    int32_t zero;
    int32_t time;
    int32_t time_again;
    int32_t reserved[2];
    char text[128];
};
static_assert(sizeof(FrmErrorEvent_t) == 152);
