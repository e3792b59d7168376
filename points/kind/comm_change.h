// The start of every report of a communication state to a point.
//
// TakeCommChange: a state equal to the point's does nothing; another
// becomes the point's state.  True when the point has just come back
// (state 1), so that the kind takes its steps of a returned communication.
//
// TakeCommReturn adds the two reports that every kind makes first when its
// communication came back (ReportCommReturn): the error code against the one
// kept at the loss, and the status bits changed since the word kept then.
// Its repeat rule says what a report of 1 to a point already at 1 does:
// nothing (the field-bus, BACnet and controller kinds, the outdoor unit), or
// the return's reports again (the network's digital points and indoor-type
// units, whose communication handler runs on every report).
#pragma once

#include <cstdint>

class CMiraPoint;

enum class CommRepeat : uint8_t {
    kIgnored,
    kReportedAgain,
};

bool TakeCommChange(CMiraPoint& point, int32_t state);

void ReportCommReturn(CMiraPoint& point);

bool TakeCommReturn(CMiraPoint& point, int32_t state, CommRepeat repeat = CommRepeat::kIgnored);
