// The timers of a point.  A point keeps each timer in an int member: -1
// while it is idle, its id while it is armed.  Every arming draws a new id
// from one process-wide sequence, so no two armed timers share an id and
// the id that OnTimer receives names exactly one timer.  A periodic timer
// stays armed, and keeps its id, when it fires.
#pragma once

#include <cstdint>

inline constexpr int32_t kTimerIdle = -1;

// Arms the timer with a new id (1 and above) and returns the id.
int32_t ArmPointTimer(int32_t& timer);
void StopPointTimer(int32_t& timer);
inline bool IsPointTimerArmed(int32_t timer) {
    return timer != kTimerIdle;
}
// Whether the expiry of `id` is this armed timer's.
inline bool IsPointTimer(int32_t timer, int32_t id) {
    return timer != kTimerIdle && timer == id;
}
