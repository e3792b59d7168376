// What the layers above the point model read of it: the points of an area
// and of a type code, each point's type code, inner type, input use and
// name, and the sort by name.  The energy-data export and the energy-data
// manager are handed a model to read, so that their tests hand them a fake
// one (point_model_test_support.h); the system hands them SystemPointModel.
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

class PointModel {
public:
    virtual ~PointModel() = default;

    // Empties the list and fills it with the identifiers of every point of
    // the area, sub-areas expanded (GetAreaPntList).
    virtual void GetAreaPntList(CLongArray& list, int32_t area_id) const = 0;
    // Empties the list and fills it with the identifiers of the points of
    // the type code (CPntManager::GetPointsByType).
    virtual void GetPointIdsByType(CLongArray& list, int32_t type_code) const = 0;
    // The type code of the point with the identifier (CPntManager::
    // FindPointById, CMiraPoint::GetType); false when no point has it.
    virtual bool GetPointType(int32_t point_id, int32_t* type_code) const = 0;
    // The inner type of an indoor-type unit (CPntXrInner::GetInnerType);
    // false when the point is none.
    virtual bool GetInnerType(int32_t point_id, int32_t* inner_type) const = 0;
    // The input use of a controller digital input (FindCoreDiById,
    // CPntCoreDi::GetInputUse); false when the point is none.
    virtual bool GetCoreDiInputUse(int32_t point_id, int32_t* input_use) const = 0;
    // CPntGUILib::GetPntName: 1 and the point's name, 0 when there is none.
    virtual int32_t GetPntName(int32_t point_id, CBasicStr<char16_t>* name) const = 0;
    // CPntGUILib::SortPntIdList: the identifiers ordered by point name.
    virtual void SortPntIdList(CLongArray& list, const UserPrefs_t& prefs) const = 0;
};

// The model of the point manager singleton.  Until CPntManager::create has
// run it has no points: lists come back empty, lookups find nothing and the
// sort leaves its list as it is.
const PointModel& SystemPointModel();
