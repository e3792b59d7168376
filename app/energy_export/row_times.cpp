/*
 * Breaks down a time not yet kept, and keeps it.
 */
#include "app/energy_export/row_times.h"

const CUtlTime& CEnergyRowTimes::MakeNew(int32_t seconds) {
    return times_.Keep(hours_.Make(seconds));
}
