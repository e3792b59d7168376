// The start of every report of a communication state to a point.
//
// TakeCommChange: a state equal to the point's does nothing; another
// becomes the point's state.  True when the point has just come back
// (kNormal), so that the kind takes its steps of a returned communication.
//
// TakeCommReturn adds the two reports that every kind makes first when its
// communication came back (ReportCommReturn): the error code against the one
// kept at the loss, and the status bits changed since the word kept then.
// Its repeat rule says what a report of kNormal to a point already in it does:
// nothing (the field-bus, BACnet and controller kinds, the outdoor unit), or
// the return's reports again (the network's digital points and indoor-type
// units, whose communication handler runs on every report).
#pragma once

#include <cstdint>

#include "points/core/comm_state.h"

class CMiraPoint;

enum class CommRepeat : uint8_t {
    kIgnored,
    kReportedAgain,
};

bool TakeCommChange(CMiraPoint& point, CommState state);

void ReportCommReturn(CMiraPoint& point);

bool TakeCommReturn(CMiraPoint& point, CommState state, CommRepeat repeat = CommRepeat::kIgnored);
