/*
 * Builds daily periods from four hour and minute bytes, with one validity rule behind both the
 * entries that end the process and those that report failure.
 */
#include "foundation/time/utl_period.h"

#include "foundation/base/error_report.h"

CUtlPeriod::CUtlPeriod(uint8_t start_hour, uint8_t start_minute, uint8_t end_hour,
                       uint8_t end_minute)
    : start_hour_(start_hour),
      start_minute_(start_minute),
      end_hour_(end_hour),
      end_minute_(end_minute) {
    if (!IsValid(start_hour, start_minute, end_hour, end_minute)) {
        fatalError();
    }
}

bool CUtlPeriod::IsValid(uint8_t start_hour, uint8_t start_minute, uint8_t end_hour,
                         uint8_t end_minute) {
    // Tested first, so an end of 24:00 lets even a start of 25:00 through; 24:01 falls to the
    // range test and fails.
    if (end_hour == 24 && end_minute == 0) {
        return true;
    }
    return start_hour <= 23 && end_hour <= 23 && start_minute <= 59 && end_minute <= 59;
}

std::optional<CUtlPeriod> CUtlPeriod::MakeChecked(uint8_t start_hour, uint8_t start_minute,
                                                  uint8_t end_hour, uint8_t end_minute) {
    if (!IsValid(start_hour, start_minute, end_hour, end_minute)) {
        return std::nullopt;
    }
    return CUtlPeriod(start_hour, start_minute, end_hour, end_minute);
}

// The new period is built before the assignment, so invalid bytes end the process before this one
// changes.
void CUtlPeriod::Set(const uint8_t stored[4]) {
    *this = CUtlPeriod(stored[0], stored[1], stored[2], stored[3]);
}

bool CUtlPeriod::TrySet(const uint8_t stored[4]) {
    if (!IsValid(stored[0], stored[1], stored[2], stored[3])) {
        return false;
    }
    Set(stored);
    return true;
}
