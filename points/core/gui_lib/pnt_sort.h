// The point-list sorts: a stable merge sort of list items by one of 29 sort
// types.  The energy-data export sorts its managed points by name (type 1);
// the other types order by the display records and display states of the
// items (sort_compare.cpp) and serve a point-list screen, which this system
// does not have.
#pragma once

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"
#include "foundation/containers/long_array.h"
#include "foundation/containers/obj_array.h"
#include "foundation/messages/user_prefs.h"

// The sort types 0..28; 1 is the name.
inline constexpr int32_t kSortByName = 1;
inline constexpr int32_t kSortTypeCount = 29;

namespace CPntGUILib {

// The point identifiers reordered ascending by point name in the language of
// the preferences; equal names keep their input order.
void SortPntIdList(CLongArray& ids, UserPrefs_t prefs);
// The items reordered ascending by name.
void SortByName(CUtlObjArray<CMiraCtrlAreaPntID>& items, UserPrefs_t prefs);
// The items first..last reordered by the sort type, stably; work needs room
// for the same indexes.  Indexes outside both arrays are left out.
void MergeSort(CUtlObjArray<CMiraCtrlAreaPntID>& items, CUtlObjArray<CMiraCtrlAreaPntID>& work,
               int32_t sort_type, const UserPrefs_t& prefs, int32_t ascending, int32_t first,
               int32_t last);
// -1 when a comes first, 1 when b comes first, 0 when equal.  With the
// ascending flag 1 smaller keys come first, with any other flag larger ones;
// a key without a value comes last in both orders.  An unknown sort type is
// reported on standard output and compares equal.
int32_t ComareFunc(const CMiraCtrlAreaPntID& a, const CMiraCtrlAreaPntID& b, int32_t sort_type,
                   const UserPrefs_t& prefs, int32_t ascending);

}  // namespace CPntGUILib
