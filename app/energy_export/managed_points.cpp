/*
 * Builds the list of points to export: it joins the points of seven areas, leaves out digital
 * inputs with a special use, keeps the type codes in kManagedTypes and has the model sort the
 * rest.
 */
#include <algorithm>
#include <iterator>

#include "app/energy_export/watly_output_csv.h"

namespace {

// The category areas of the managed points, in collection order.
constexpr int32_t kIndoorArea = 2;
constexpr int32_t kVentilatorArea = 3;
constexpr int32_t kDigitalArea = 4;
constexpr int32_t kAnalogArea = 5;
constexpr int32_t kPulseArea = 6;
constexpr int32_t kChillerArea = 8;
constexpr int32_t kDesiccantArea = 9;

// The type codes that have a block.
constexpr int32_t kManagedTypes[] = {4, 5, 6, 7, 9, 16, 24, 26, 27, 29, 30, 31, 32, 33};

void AppendArea(const PointModel& points, CLongArray& list, int32_t area) {
    CLongArray members;
    // GetAreaPntList empties the list it fills, so each area needs a list of its own; passing the
    // joined list would lose the areas before it.
    points.GetAreaPntList(members, area);
    list.AddArray(members);
}

bool IsManaged(const PointModel& points, int32_t point_id) {
    int32_t type = 0;
    return points.GetPointType(point_id, &type) &&
           std::find(std::begin(kManagedTypes), std::end(kManagedTypes), type) !=
               std::end(kManagedTypes);
}

}  // namespace

void CollectManagedPoints(const PointModel& points, CLongArray& list,
                          const UserPrefs_t& sort_prefs) {
    list.RemoveAll();
    for (const int32_t area : {kIndoorArea, kVentilatorArea, kDesiccantArea, kChillerArea}) {
        AppendArea(points, list, area);
    }

    // Controller digital inputs that serve another use than on/off are no
    // managed points.
    CLongArray digital;
    points.GetAreaPntList(digital, kDigitalArea);
    CLongArray special;
    for (int32_t i = 0; i < digital.GetSize(); ++i) {
        int32_t input_use = 0;
        // A point that is no controller input answers false and stays, as does one whose use is 0;
        // a use of 1, say, takes the point out.
        if (points.GetCoreDiInputUse(digital[i], &input_use) && input_use != 0) {
            special.Add(digital[i]);
        }
    }
    // Removed after the loop, so that the indexes stay right while the list is walked.
    digital.RemoveArray(special);
    list.AddArray(digital);

    AppendArea(points, list, kPulseArea);
    AppendArea(points, list, kAnalogArea);

    // The type test covers every area at once, and drops a point the model no longer finds.
    CLongArray managed;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        if (IsManaged(points, list[i])) {
            managed.Add(list[i]);
        }
    }
    list.RemoveAll();
    list.AddArray(managed);
    points.SortPntIdList(list, sort_prefs);
}
