// The stable merge sort of point lists.
#include <algorithm>

#include "points/core/gui_lib/pnt_sort.h"

namespace {

using Items = CUtlObjArray<CMiraCtrlAreaPntID>;

// Sorts first..last, both valid indexes of items and work, first <= last.
void SortRange(Items& items, Items& work, int32_t sort_type, const UserPrefs_t& prefs,
               int32_t ascending, int32_t first, int32_t last) {
    if (first >= last) {
        return;
    }
    const int32_t mid = first + (last - first) / 2;
    SortRange(items, work, sort_type, prefs, ascending, first, mid);
    SortRange(items, work, sort_type, prefs, ascending, mid + 1, last);
    for (int32_t k = first; k <= mid; ++k) {
        work[k] = items[k];
    }
    int32_t left = first;     // next of the copied left run
    int32_t right = mid + 1;  // next of the right run
    int32_t out = first;
    while (left <= mid && right <= last) {
        // Taking the left item on a tie keeps equal items in input order.
        if (CPntGUILib::ComareFunc(work[left], items[right], sort_type, prefs, ascending) <= 0) {
            items[out++] = work[left++];
        } else {
            items[out++] = items[right++];
        }
    }
    // The rest of the right run is already in place.
    while (left <= mid) {
        items[out++] = work[left++];
    }
}

}  // namespace

void CPntGUILib::MergeSort(Items& items, Items& work, int32_t sort_type, const UserPrefs_t& prefs,
                           int32_t ascending, int32_t first, int32_t last) {
    first = std::max(first, int32_t{0});
    last = std::min({last, items.GetSize() - 1, work.GetSize() - 1});
    SortRange(items, work, sort_type, prefs, ascending, first, last);
}

void CPntGUILib::SortByName(Items& items, UserPrefs_t prefs) {
    const int32_t n = items.GetSize();
    if (n == 0) {
        return;
    }
    Items work(n);
    MergeSort(items, work, kSortByName, prefs, 1, 0, n - 1);
}

void CPntGUILib::SortPntIdList(CLongArray& ids, UserPrefs_t prefs) {
    const int32_t n = ids.GetSize();
    Items items(n);
    for (int32_t k = 0; k < n; ++k) {
        items.SetAt(k, CMiraCtrlAreaPntID{2, ids.GetAt(k)});
    }
    if (n == 0) {
        return;
    }
    SortByName(items, prefs);
    for (int32_t k = 0; k < n; ++k) {
        ids.SetAt(k, items[k].id);
    }
}
