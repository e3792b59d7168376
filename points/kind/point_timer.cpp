/*
 * Draws timer ids from one atomic counter, without a lock.
 */
#include "points/kind/point_timer.h"

#include <atomic>

namespace {

std::atomic<int32_t> g_last_id{0};

}  // namespace

int32_t ArmPointTimer(int32_t& timer) {
    int32_t last = g_last_id.load();
    int32_t next = 0;
    do {
        // After INT32_MAX the sequence restarts at 1, skipping 0 and negatives.
        next = last == INT32_MAX ? 1 : last + 1;
    } while (!g_last_id.compare_exchange_weak(last, next));
    timer = next;
    return next;
}

void StopPointTimer(int32_t& timer) {
    timer = kTimerIdle;
}
