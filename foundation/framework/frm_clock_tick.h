// The clock tick of whoever runs tasks: moves the framework clock on, lets
// the watchdog timer manager (when one is installed) time out the expired
// callbacks, and wakes every registered task so that its due timers fire.
// Nothing in this program ticks.
#pragma once

#include <cstdint>

#include "foundation/framework/frm_system_time.h"

CFrmSystemTime FrmClockTick(int64_t milliseconds);
