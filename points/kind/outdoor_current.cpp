/*
 * Passes a current reading on to the installed reader, loaded once so that the null test and the
 * call use the same one.
 */
#include "points/kind/outdoor_current.h"

#include <atomic>

namespace {

std::atomic<OutdoorCurrentReader> g_reader{nullptr};

}  // namespace

void SetOutdoorCurrentReader(OutdoorCurrentReader reader) {
    g_reader.store(reader);
}

bool ReadOutdoorCurrent(CMiraPoint& unit, float& current) {
    const OutdoorCurrentReader reader = g_reader.load();
    return reader != nullptr && reader(unit, current);
}
