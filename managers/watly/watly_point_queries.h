// What the energy-management data manager asks of the point model at start:
// the points of the indoor-unit area and the identifiers of the pulse-input
// points.  Test seam: the manager asks the model through these so its tests
// can hand it a few points of their own; the start-up installs the point
// model's answers, and until then there are no points.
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
