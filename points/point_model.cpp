/*
 * Answers the questions of PointModel from the live point manager and the global lookups beside
 * it. Each call asks for the manager anew, so the model may be handed out before the manager is
 * made and starts to find points once it is. The lookups of a single value share ReadPoint, which
 * joins a way to find the point with a way to read it. Lists are filled with identifiers, so
 * callers get no point pointers.
 */
#include "points/point_model.h"

#include "foundation/containers/pnt_ptr_array.h"
#include "points/core/area/area_access.h"
#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/core/gui_lib/pnt_sort.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"
#include "points/io/core_dio/core_di.h"

namespace {

// The point of the lookup whose value the reader copies; false when the
// manager is not made or the lookup finds none.
template <class Find, class Read>
bool ReadPoint(Find find, int32_t* value, Read read) {
    // The lookup runs only with a manager at hand, and *value is written only when a point was
    // found; on false it keeps what the caller had in it.
    CPntManager* manager = CPntManager::made();
    auto* point = manager == nullptr ? nullptr : find(*manager);
    if (point == nullptr) {
        return false;
    }
    *value = read(*point);
    return true;
}

class SystemPoints final : public PointModel {
public:
    void GetAreaPntList(CLongArray& list, int32_t area_id) const override {
        list.RemoveAll();
        if (CPntManager::made() != nullptr) {
            ::GetAreaPntList(list, area_id);
        }
    }

    void GetPointIdsByType(CLongArray& list, int32_t type_code) const override {
        // Emptied before the manager is looked for, so an early return leaves no identifiers from
        // an earlier call.
        list.RemoveAll();
        CPntManager* manager = CPntManager::made();
        if (manager == nullptr) {
            return;
        }
        CPntPtrArray points;
        manager->GetPointsByType(type_code, points);
        for (int32_t i = 0; i < points.GetSize(); ++i) {
            list.Add(static_cast<CMiraPoint*>(points.GetAt(i))->GetId());
        }
    }

    bool GetPointType(int32_t point_id, int32_t* type_code) const override {
        return ReadPoint([=](CPntManager& m) { return m.FindPointById(point_id); }, type_code,
                         [](CMiraPoint& point) { return point.GetType(); });
    }

    bool GetInnerType(int32_t point_id, int32_t* inner_type) const override {
        // The narrower lookup does the type check: a point of another kind is not found, so the
        // answer is false and not a meaningless inner type.
        return ReadPoint([=](CPntManager& m) { return m.FindXrUnitById(point_id); }, inner_type,
                         [](CMiraPoint& point) { return point.GetInnerType(); });
    }

    bool GetCoreDiInputUse(int32_t point_id, int32_t* input_use) const override {
        // This lookup has no use for the manager it is given, but passing through ReadPoint still
        // keeps it from running before the manager is made.
        return ReadPoint([=](CPntManager& /*m*/) { return FindCoreDiById(point_id); }, input_use,
                         [](CPntCoreDi& input) { return input.GetInputUse(); });
    }

    int32_t GetPntName(int32_t point_id, CBasicStr<char16_t>* name) const override {
        return CPntManager::made() != nullptr ? CPntGUILib::GetPntName(point_id, name) : 0;
    }

    void SortPntIdList(CLongArray& list, const UserPrefs_t& prefs) const override {
        if (CPntManager::made() != nullptr) {
            CPntGUILib::SortPntIdList(list, prefs);
        }
    }
};

// The object has no fields, so this one const instance can serve every caller.
const SystemPoints kSystemPoints;

}  // namespace

const PointModel& SystemPointModel() {
    return kSystemPoints;
}
