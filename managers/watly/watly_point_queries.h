// What the energy-management data manager asks of the point model at start:
// the points of the indoor-unit area and the identifiers of the pulse-input
// points.  The point model is built after the managers, so it installs these
// at start; until then there are no points.
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"

struct WatlyPointQueries {
    // Empties the list and fills it with the identifiers of every point of
    // the area, sub-areas expanded (GetAreaPntList).
    void (*GetAreaPntList)(CLongArray& list, int32_t area_id);
    // Empties the list and fills it with the identifiers of the points of the
    // type code (CPntManager::GetPointsByType).
    void (*GetPointIdsByType)(CLongArray& list, int32_t type_code);
};

// Installs the point model's queries (null: no points again).  The queries
// must live as long as the process.
void SetWatlyPointQueries(const WatlyPointQueries* queries);
const WatlyPointQueries& GetWatlyPointQueries();
