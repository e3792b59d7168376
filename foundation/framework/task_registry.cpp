/*
 * Holds one process-wide registry pointer and, under the registry's own lock, the map from thread
 * id to task with two role pointers. Enter fills these and Remove clears them; they are plain
 * pointers, so a task has to be removed before it is destroyed or a lookup would hand out a
 * dangling one. Error events are built on the stack and posted as priority messages to the task a
 * caller has looked up.
 */
#include "foundation/framework/task_registry.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "foundation/base/error_report.h"
#include "foundation/framework/abst_task.h"
#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"

namespace {

std::atomic<FrmTaskRegistry_t*> g_registry{nullptr};

// The error report's namer of the running task.
void NameCurrentTask(char* name, size_t size) {
    // On a thread without a current task the buffer is left as it was.
    if (const CFrmAbstTask* current = CFrmAbstTask::getCurrentTask()) {
        std::snprintf(name, size, "%.32s", current->GetName());
    }
}

}  // namespace

FrmTaskRegistry_t* FrmTaskRegistry_t::getObj() {
    return g_registry.load();
}

void FrmTaskRegistry_t::install(FrmTaskRegistry_t* registry) {
    g_registry.store(registry);
    SetCurrentTaskNamer(registry != nullptr ? &NameCurrentTask : nullptr);
}

CFrmAbstTask* FrmTaskRegistry_t::Find(uint32_t thread_id) {
    CUtlSemaphore guard(this);
    auto found = tasks.find(thread_id);
    return found == tasks.end() ? nullptr : found->second;
}

CFrmAbstTask* FrmTaskRegistry_t::GetErrorReportTask() {
    CUtlSemaphore guard(this);
    return error_report_task;
}

void FrmTaskRegistry_t::Enter(CFrmAbstTask* task, uint32_t thread_id, bool error_report,
                              bool second_special) {
    CUtlSemaphore guard(this);
    if (error_report) {
        error_report_task = task;
    }
    if (second_special) {
        second_special_task = task;
    }
    // A task entered under a thread id already in the map replaces the earlier one.
    tasks[thread_id] = task;
}

void FrmTaskRegistry_t::Remove(CFrmAbstTask* task) {
    CUtlSemaphore guard(this);
    // The whole map is walked, since the same task can have been entered under several thread ids.
    for (auto at = tasks.begin(); at != tasks.end();) {
        at = at->second == task ? tasks.erase(at) : std::next(at);
    }
    if (error_report_task == task) {
        error_report_task = nullptr;
    }
    if (second_special_task == task) {
        second_special_task = nullptr;
    }
}

CFrmAbstTask* FrmGetErrorReportTask() {
    FrmTaskRegistry_t* registry = FrmTaskRegistry_t::getObj();
    CFrmAbstTask* task = registry == nullptr ? nullptr : registry->GetErrorReportTask();
    if (task == nullptr) {
        fatalError();
    }
    return task;
}

void FrmPostErrorEvent(CFrmAbstTask* error_report_task, const char* text) {
    if (error_report_task == nullptr) {
        return;
    }
    FrmErrorEvent_t event{};
    event.code = FrmErrorEvent_t::kOverflowCode;
    event.time = CUtlTime::Now().GetSeconds();
    event.time_again = event.time;
    // A text of 200 characters is cut to 127; the last byte keeps its zero from event{}, so the
    // text stays terminated.
    std::strncpy(event.text, text, sizeof event.text - 1);
    CFrmAbstTask::postPriorityMsg(error_report_task, sizeof event, &event, kFrmMsgUser);
}
