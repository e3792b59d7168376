// CPntGUILib: the display helpers through which the exports and the event
// texts show points and areas (display kind, name, copies of the common
// records, list-item records and display states).  They hold no state:
// each call reads the point manager, the areas and the hot-water-supply
// groups as they stand.  Point records are copied under each point's lock,
// areas under the manager's area lock.
//
// The address and error-code texts are in addr_text.h, the point-list
// sorts in pnt_sort.h.
#pragma once

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"
#include "foundation/strings/basic_str.h"
#include "points/core/gui_lib/disp_state_info.h"
#include "points/core/gui_lib/list_item_info.h"
#include "points/core/textblock/point_records.h"

// Display kinds of the indoor-type units (type 9) by inner type; 102 and 103
// are never made, but range tests take 101..106 as one block.
inline constexpr int32_t kDispIndoor = 101;
inline constexpr int32_t kDispVent = 104;
inline constexpr int32_t kDispChiller = 105;
inline constexpr int32_t kDispArvena = 106;

// The options of GetDispStateInfo; every caller in this system passes the
// unmasked flag 1.
struct DispStateOptions_t {
    uint8_t flag = 0;
    int32_t value = 0;
    uint8_t unmasked = 1;
};

namespace CPntGUILib {

// The point's type code, with type 9 split by the unit's inner type (0 ->
// 101, 3 -> 104, 4 -> 105, 5 -> 106, any other -> 0); 0 when no point has
// the identifier.
int32_t GetPntDispType(int32_t point_id);
// 1 and the point's name (the 32-unit name field, cut at its first NUL); 0
// when no point has the identifier or the destination is null.
int32_t GetPntName(int32_t point_id, CBasicStr<char16_t>* name);
// 1 and a copy of the point's common record; 0 when no point has the
// identifier or the destination is null.
int32_t GetPCom(int32_t point_id, PCom_t* record);
// 1 and a copy of the analog-input settings of a point of type 16, 29 or
// 33; 0, the destination unchanged, for any other point or identifier.
int32_t GetAiCom(int32_t point_id, AiCom_t* record);

// The record set to its initial values, then filled for an area (type 1),
// a point or a hot-water-supply group (type 2); true when the item names
// one.
bool GetListItemInfo(const CMiraCtrlAreaPntID& item, ListItemInfo_t& info);

// The record set to its initial values, then for an area its stored display
// state with the unmasked copies (and, without the unmasked flag, the
// masking by the status bytes); true for an area item.  A point has no
// stored display state in this system: false with the initial record.
bool GetDispStateInfo(const CMiraCtrlAreaPntID& item, DispStateInfo_t& record,
                      const DispStateOptions_t& options);

}  // namespace CPntGUILib

// The stored display state of a point; false, the record unchanged: this
// system keeps no unit-state cache.
bool GetPointDispStateInfo(int32_t point_id, DispStateInfo_t& record);
