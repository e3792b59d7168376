// The commanded on/off watch of a point: whether the unit or output follows
// what it was told, and whether it changes without being told.
//
//   - a request (TakeRequest) stops the answer-back timer and the
//     illegal-change watch, and clears the failure and illegal-change bits
//     that the requested direction makes moot;
//   - a sent command (ArmAnswerBack) arms the answer-back timer while an
//     on/off failure or an illegal change is watched for its direction;
//   - the timer's expiry (TakeTimer) sets the on-failure or off-failure bit
//     when the observed on/off did not follow the command, and starts the
//     illegal-change watch where either illegal change is watched;
//   - an observed change (TakeObserved) clears the bits of the direction it
//     reached and, while the illegal-change watch runs, sets the illegal-off
//     (on while commanded off) or illegal-on (off while commanded on) bit.
//
// The state is the point's own (the answer-back timer, the illegal-change
// watch, the commanded on/off, the watch settings); each operation runs under
// the point's lock.  The kinds keep what differs: when the commanded on/off
// is set, and how they read the observed on/off.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/kind/point_timer.h"

class COnOffWatch {
public:
    // `on_off`: 1 a request of on, 0 of off; any other value clears no bit.
    static void TakeRequest(CMiraPoint& point, int32_t on_off);
    // `on_off`: 1 a command of on, anything else of off.
    static void ArmAnswerBack(CMiraPoint& point, int32_t on_off);
    // True when `id` is the armed answer-back timer's; it then takes the
    // expiry with the on/off that `observe()` reads.
    template <class Observe>
    static bool TakeTimer(CMiraPoint& point, int32_t id, Observe observe) {
        CUtlSemaphore guard(&point);
        if (!IsPointTimer(point.m_nAnswerBackTimer, id)) {
            return false;
        }
        StopPointTimer(point.m_nAnswerBackTimer);
        TakeExpiry(point, observe());
        return true;
    }
    // `state`: 1 on, 0 off; any other value clears the off bits and sets no
    // illegal-change bit.
    static void TakeObserved(CMiraPoint& point, int32_t state);

private:
    static void TakeExpiry(CMiraPoint& point, int32_t observed);
};
