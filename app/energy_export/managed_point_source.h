// What the energy-data export reads of the point model: the points of the
// fixed category areas, each point's type code, inner type, input use and
// name, and the sort by name.  Test seam: the export reads the model
// through these operations so that its tests can hand it a fake model
// (fake_managed_points.h); the start-up installs the point model's, and
// until then the model has no points and the export writes its header
// alone.
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

struct ManagedPointSource {
    // Empties the list and fills it with the identifiers of every point of
    // the area, sub-areas expanded (GetAreaPntList).
    void (*GetAreaPntList)(CLongArray& list, int32_t area_id);
    // The type code of the point with the identifier (CPntManager::
    // FindPointById, CMiraPoint::GetType); false when no point has it.
    bool (*GetPointType)(int32_t point_id, int32_t* type_code);
    // The inner type of an indoor-type unit (CPntXrInner::GetInnerType);
    // false when the point is none.
    bool (*GetInnerType)(int32_t point_id, int32_t* inner_type);
    // The input use of a controller digital input (FindCoreDiById,
    // CPntCoreDi::GetInputUse); false when the point is none.
    bool (*GetCoreDiInputUse)(int32_t point_id, int32_t* input_use);
    // CPntGUILib::GetPntName: 1 and the point's name, 0 when there is none.
    int32_t (*GetPntName)(int32_t point_id, CBasicStr<char16_t>* name);
    // CPntGUILib::SortPntIdList: the identifiers ordered by point name.
    void (*SortPntIdList)(CLongArray& list, const UserPrefs_t& prefs);
};

// Installs the point model's operations (null: no points again).  Called at
// start, before any export runs; the source must live as long as the process.
void SetManagedPointSource(const ManagedPointSource* source);
const ManagedPointSource& GetManagedPointSource();
