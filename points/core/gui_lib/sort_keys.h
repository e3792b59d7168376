// The keys of the point-list sorts.  Each sort type makes one key per item
// from the item's display record (ListItemInfo_t) or its display state
// (DispStateInfo_t, unmasked):
// - a text of up to 32 units (the name) or 6 units (the caption), compared
//   unit by unit as unsigned 16-bit numbers;
// - a 16-bit key, compared the same way as a text of one unit; 0xFFFF means
//   no value;
// - a float key; 3.4028235e38 (within 1.1920929e-7) means no value.
// A key without a value comes last in both orders.
#pragma once

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"
#include "foundation/messages/user_prefs.h"
#include "points/core/gui_lib/disp_state_info.h"
#include "points/core/gui_lib/list_item_info.h"

inline constexpr int32_t kNameKeyUnits = 32;
inline constexpr int32_t kCaptionKeyUnits = 6;
inline constexpr uint16_t kNoKeyUnit = 0xFFFF;
inline constexpr float kNoKeyFloat = 3.4028235e38f;

struct SortKey {
    bool is_float = false;
    float value = kNoKeyFloat;  // a float key
    int32_t units = 1;          // units of a text or 16-bit key
    uint16_t text[kNameKeyUnits] = {};
};

// Which records a sort type reads.
bool SortTypeReadsListInfo(int32_t sort_type);
bool SortTypeReadsDispState(int32_t sort_type);

// The key of an item for a sort type 0..28 (any other: a 16-bit key without
// a value), from the records that the type reads.
SortKey MakeSortKey(int32_t sort_type, const CMiraCtrlAreaPntID& item, const ListItemInfo_t& info,
                    const DispStateInfo_t& state, const UserPrefs_t& prefs);

// The key of an item for a sort type 0..28, from the records of the item's
// point that the type reads.
SortKey ItemSortKey(const CMiraCtrlAreaPntID& item, int32_t sort_type, const UserPrefs_t& prefs);

// -1 when a comes first, 1 when b comes first, 0 when equal; two keys of one
// sort type have the same form.
int32_t CompareSortKeys(const SortKey& a, const SortKey& b, int32_t ascending);
