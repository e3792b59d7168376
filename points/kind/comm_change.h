// The start of every report of a communication state to a field-bus or
// BACnet point: a state equal to the point's does nothing; another becomes
// the point's state.  True when the point has just come back (state 1), so
// that the kind takes its steps of a returned communication.
#pragma once

#include <cstdint>

class CMiraPoint;

bool TakeCommChange(CMiraPoint& point, int32_t state);
