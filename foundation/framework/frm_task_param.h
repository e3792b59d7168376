// The creation parameters of a task.
#pragma once

#include <cstdint>

struct FrmTaskParam_t {
    char name[32];         // up to 31 characters and a NUL
    int32_t queue_limit;   // messages the normal queue holds at most
    bool error_report;     // the task receives the framework's error events
    bool second_special;   // the registry's second special task
    int32_t watchdog_sec;  // watchdog time of every callback; 0 or less: none
};
