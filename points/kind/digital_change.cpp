/*
 * Passes a new on/off state through counter, optional report and over-running watch, in that
 * order, under one hold of the point's semaphore.
 */
#include "points/kind/digital_change.h"

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/kind/on_off_counter.h"
#include "points/kind/over_running_watch.h"

void TakeDigitalChange(CMiraPoint& point, COnOffCounter& counter, int32_t state, bool report,
                       int32_t over_running_setting, int32_t& over_run_timer) {
    CUtlSemaphore guard(&point);
    counter.CountChange(point, state);
    if (report) {
        point.GetMaxRunTime();
        point.ReportOnOffChange(state);
    }
    // Runs even without a report; the caller owns the timer.
    WatchOverRunning(point, over_running_setting, over_run_timer, state);
}
