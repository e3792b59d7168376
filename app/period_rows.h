// Rows against the settings file's period: the exports write every row,
// also those outside the period, in a file named for the period, so a dump
// of another month saves a file whose name promises rows it does not hold.
// The rows are watched as they are made, one comparison a row, and a dump
// none of whose rows lies in the period is said.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

// The period from start to end (seconds, both included).
class PeriodWatch {
public:
    PeriodWatch(int32_t start, int32_t end)
        : start_(end >= start ? start : std::numeric_limits<int32_t>::min()),
          end_(end >= start ? end : std::numeric_limits<int32_t>::max()) {}

    // True when the moment lies in the period.  A period whose start is
    // after its end is said on its own: it holds every moment here, so that
    // nothing more is said of its rows.
    bool Holds(int32_t time) const { return time >= start_ && time <= end_; }
    // False only when no moment from first to last (first <= last) lies in
    // the period: of a run of rows ascending from first to last one may
    // then lie in it.
    bool Meets(int32_t first, int32_t last) const { return last >= start_ && first <= end_; }

private:
    int32_t start_;
    int32_t end_;
};

// Notes that no row of the dump (a host path) lies in the period for which
// the file saved (its name as the closing message gives it) is named.
void NoteNoRowInPeriod(std::u16string_view dump_host_path, std::u16string_view file_name);
