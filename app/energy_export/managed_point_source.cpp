/*
 * Keeps one process-wide pointer to the operations in use. It starts at a table that empties area
 * lists and finds nothing, and null puts it back there, so a reader needs no null test.
 */
#include "app/energy_export/managed_point_source.h"

#include <atomic>

namespace {

void NoAreaPoints(CLongArray& list, int32_t /*area_id*/) {
    list.RemoveAll();
}

bool NoPoint(int32_t /*point_id*/, int32_t* /*value*/) {
    return false;
}

int32_t NoName(int32_t /*point_id*/, CBasicStr<char16_t>* /*name*/) {
    return 0;
}

void NoSort(CLongArray& /*list*/, const UserPrefs_t& /*prefs*/) {}

constexpr ManagedPointSource kNoPointModel{&NoAreaPoints, &NoPoint, &NoPoint,
                                           &NoPoint,      &NoName,  &NoSort};

std::atomic<const ManagedPointSource*> g_source{&kNoPointModel};

}  // namespace

void SetManagedPointSource(const ManagedPointSource* source) {
    // Only the pointer changes: a reference fetched earlier still leads to the former source.
    g_source.store(source != nullptr ? source : &kNoPointModel);
}

const ManagedPointSource& GetManagedPointSource() {
    return *g_source.load();
}
