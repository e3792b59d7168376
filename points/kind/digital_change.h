// The rule that the controller's digital input and output share for a new
// on/off state of their Local and Proxy forms, once the state is stored:
// the run counting, the longest run read, the on/off report (only when
// `report`) and the over-running watch.
#pragma once

#include <cstdint>

class CMiraPoint;
class COnOffCounter;

void TakeDigitalChange(CMiraPoint& point, COnOffCounter& counter, int32_t state, bool report,
                       int32_t over_running_setting, int32_t& over_run_timer);
