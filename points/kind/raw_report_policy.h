// What the reports of a port that feeds points by register or module say,
// as the raw-count templates (raw_count_points.h) read them.
#pragma once

// How a port's reports read:
//   - reports_mean_comm: every raw, input and error report also says that
//     the module communicates (communication normal after it);
//   - nonzero_input_is_on: a reported input other than 0 counts as on
//     (otherwise the value is taken as it is).
struct RawReportPolicy {
    bool reports_mean_comm = false;
    bool nonzero_input_is_on = false;
};
