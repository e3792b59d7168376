// Messages of the controller's analog I/O task: a Remote point registers
// its channel; an output sends a raw count.  A channel above 100 has no
// analog I/O port, so nothing is posted for it.
#pragma once

#include <cstdint>

class CMiraPoint;

// {2, channel, the point's identifier} when the task runs (a registration
// post is skipped without the task).
void RegisterAnalogChannel(CMiraPoint& point, int32_t channel);
// {4, channel, raw count}; a command: the task must run.
void PostAnalogOutput(int32_t channel, int32_t raw);

// The analog-input task's registration of a watched Proxy point: the
// 16-byte message {0, the point's identifier, the first two "AiWat" ints}
// (skipped without the task).
void RegisterAnalogInput(CMiraPoint& point, int32_t value1, int32_t value2);
