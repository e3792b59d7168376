// The comparison of the point-list sorts and the key of an item (sort_keys.h).
#include "foundation/base/error_report.h"
#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/core/gui_lib/pnt_sort.h"
#include "points/core/gui_lib/sort_keys.h"

// A record the sort type does not read keeps its initial values, which saves the lookup. The
// results of both reads are ignored: after a failure the key is made from whatever the call left
// in the record.
SortKey ItemSortKey(const CMiraCtrlAreaPntID& item, int32_t sort_type, const UserPrefs_t& prefs) {
    ListItemInfo_t info;
    if (SortTypeReadsListInfo(sort_type)) {
        CPntGUILib::GetListItemInfo(item, info);
    }
    DispStateInfo_t state;
    if (SortTypeReadsDispState(sort_type)) {
        CPntGUILib::GetDispStateInfo(item, state, DispStateOptions_t{0, 0, 1});
    }
    return MakeSortKey(sort_type, item, info, state, prefs);
}

int32_t CPntGUILib::ComareFunc(const CMiraCtrlAreaPntID& a, const CMiraCtrlAreaPntID& b,
                               int32_t sort_type, const UserPrefs_t& prefs, int32_t ascending) {
    // Unsupported types compare as equal, before any record is read.
    if (sort_type < 0 || sort_type >= kSortTypeCount) {
        PrintLine("-- Unsupported sort type(CPntGUILib::ComareFunc) --");
        return 0;
    }
    // Both keys are built anew on every comparison.
    return CompareSortKeys(ItemSortKey(a, sort_type, prefs), ItemSortKey(b, sort_type, prefs),
                           ascending);
}
