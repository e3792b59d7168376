// The stable merge sort of point lists.  The key of each item is made once,
// before the sort: a key reads the item's point records, which do not change
// while a list is sorted, so the order is the one that making the keys anew
// for every comparison gives.
#include <algorithm>
#include <vector>

#include "points/core/gui_lib/pnt_sort.h"
#include "points/core/gui_lib/sort_keys.h"

namespace {

using Items = CUtlObjArray<CMiraCtrlAreaPntID>;

// Sorts first..last of the elements, both valid indexes of elements and
// work, first <= last; compare(a, b) <= 0 keeps a before b.
template <class Elements, class Compare>
void SortRange(Elements& elements, Elements& work, const Compare& compare, int32_t first,
               int32_t last) {
    if (first >= last) {
        return;
    }
    const int32_t mid = first + (last - first) / 2;
    SortRange(elements, work, compare, first, mid);
    SortRange(elements, work, compare, mid + 1, last);
    for (int32_t k = first; k <= mid; ++k) {
        work[k] = elements[k];
    }
    int32_t left = first;     // next of the copied left run
    int32_t right = mid + 1;  // next of the right run
    int32_t out = first;
    while (left <= mid && right <= last) {
        // Taking the left element on a tie keeps equal ones in input order.
        if (compare(work[left], elements[right]) <= 0) {
            elements[out++] = work[left++];
        } else {
            elements[out++] = elements[right++];
        }
    }
    // The rest of the right run is already in place.
    while (left <= mid) {
        elements[out++] = work[left++];
    }
}

}  // namespace

void CPntGUILib::MergeSort(Items& items, Items& work, int32_t sort_type, const UserPrefs_t& prefs,
                           int32_t ascending, int32_t first, int32_t last) {
    first = std::max(first, int32_t{0});
    last = std::min({last, items.GetSize() - 1, work.GetSize() - 1});
    if (first >= last) {
        return;
    }
    if (sort_type < 0 || sort_type >= kSortTypeCount) {
        // Every comparison reports the unknown type.
        SortRange(
            items, work,
            [&](const CMiraCtrlAreaPntID& a, const CMiraCtrlAreaPntID& b) {
                return ComareFunc(a, b, sort_type, prefs, ascending);
            },
            first, last);
        return;
    }
    // The positions first..last sorted by their items' keys, then the items
    // put in that order.
    const auto count = static_cast<size_t>(last - first + 1);
    std::vector<SortKey> keys(count);
    std::vector<int32_t> order(count);
    for (size_t k = 0; k < count; ++k) {
        keys[k] = ItemSortKey(items[first + static_cast<int32_t>(k)], sort_type, prefs);
        order[k] = static_cast<int32_t>(k);
    }
    std::vector<int32_t> order_work(count);
    SortRange(
        order, order_work,
        [&](int32_t a, int32_t b) {
            return CompareSortKeys(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)],
                                   ascending);
        },
        0, static_cast<int32_t>(count) - 1);
    for (size_t k = 0; k < count; ++k) {
        work[first + static_cast<int32_t>(k)] = items[first + order[k]];
    }
    for (int32_t k = first; k <= last; ++k) {
        items[k] = work[k];
    }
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
