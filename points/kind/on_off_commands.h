// What the commanded on/off kinds (the controller's digital output, the
// lighting point) share of their commands: the operation request of an
// on/off with the next request number, and the emergency-stop hold, in
// which a stop becoming active asks for off and arms the stop-retry timer,
// the timer asks for off again (staying armed), and no stop active stops
// the timer.  Each runs under the point's lock.
#pragma once

#include <cstdint>

class CMiraPoint;

// Draws the next request number and posts the operation request (kind 0)
// with the point's own source.
void PostPointOnOffRequest(CMiraPoint& point, int32_t on_off, int32_t code);
void HoldOffForStop(CMiraPoint& point, int32_t& stop_retry_timer, int32_t active);
// True when `id` is the armed stop-retry timer's; it then asks for off.
bool OnStopRetryTimer(CMiraPoint& point, int32_t stop_retry_timer, int32_t id);
