// The access of the rest of the system to the areas of the point manager
// singleton (CPntManager::getObj), each under the manager's area lock, and
// the entries through which the loader of ManagerData.mpd fills the area
// objects of a manager.
#pragma once

#include <cstdint>

#include "points/core/gui_lib/disp_state_info.h"
#include "points/core/textblock/holder_records.h"

class CLongArray;
class CMiraCtrlArea;
class CPntManager;
class CUtlFFSStream;
class CUtlName;

// True and a copy of the area's common record; false when no area has the
// identifier.
bool GetAreaCom(int32_t area_id, ACom_t& record);
// True and the area's display name; false when no area has the identifier.
bool GetAreaName(int32_t area_id, CUtlName& name);
// The area form of the initial display state, then the area's stored
// display state when the area exists.
void GetAreaDispState(DispStateInfo_t& record, int32_t area_id);
// Empties the list and fills it with the identifiers of the points of the
// area and of its sub-areas, in member order, duplicates kept; an unknown
// area leaves it empty.
void GetAreaPntList(CLongArray& list, int32_t area_id);

// ---- Loading ("BlockArea" of ManagerData.mpd) ----
// The section reader first resets every area object
// (CPntManager::ResetAreas), then reads its records into the objects 0, 1,
// ... in order.

// The manager's area object at the index (0 .. kAreaObjects - 1), null
// outside.
CMiraCtrlArea* GetAreaObjectAt(CPntManager& manager, int32_t index);
// Area object `index` reads one "Area" record (CMiraCtrlArea::LoadData);
// when it was read whole the area is entered in the manager's area map under
// the identifier of its common record (a later record with the same
// identifier takes the entry) and the result is true.  False for a failed
// record or an index outside the objects.
bool LoadAreaRecordAt(CPntManager& manager, int32_t index, CUtlFFSStream& stream);
