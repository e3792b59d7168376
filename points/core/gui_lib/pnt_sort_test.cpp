// The point-list sorts over the point model: the name sort of the
// energy-data export and the stable merge sort under it.
#include "points/core/gui_lib/pnt_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "points/core/area/area_test_support.h"
#include "points/core/gui_lib/pnt_gui_lib.h"

namespace {

class PntSortTest : public RegisteredPointsTest {
protected:
    using IdList = std::vector<int32_t>;

    static IdList Sorted(const IdList& ids, int32_t language = 2) {
        CLongArray list;
        for (int32_t id : ids) {
            list.Add(id);
        }
        CPntGUILib::SortPntIdList(list, Language(language));
        return Ids(list);
    }

    static std::vector<CMiraCtrlAreaPntID> Items(const CUtlObjArray<CMiraCtrlAreaPntID>& items) {
        std::vector<CMiraCtrlAreaPntID> out;
        for (int32_t k = 0; k < items.GetSize(); ++k) {
            out.push_back(items.GetAt(k));
        }
        return out;
    }

    static CUtlObjArray<CMiraCtrlAreaPntID> Array(const std::vector<CMiraCtrlAreaPntID>& items) {
        CUtlObjArray<CMiraCtrlAreaPntID> array;
        for (const CMiraCtrlAreaPntID& item : items) {
            array.Add(item);
        }
        return array;
    }
};

TEST_F(PntSortTest, NameSortCases) {
    AddPoint(kTypeCoreDi, 1, u"Boiler");
    AddPoint(kTypeCoreDi, 2, u"Air 2");
    AddPoint(kTypeCoreDi, 3, u"Air");
    AddPoint(kTypeCoreDi, 4, u"Boiler");
    AddPoint(kTypeCoreDi, 5, u"air");
    AddPoint(kTypeCoreDi, 6, u"\u00C9tage");  // above every ASCII unit
    AddPoint(kTypeCoreDi, 7, u"");
    const struct {
        IdList in;
        IdList out;
    } cases[] = {
        {{}, {}},
        {{1}, {1}},
        {{4, 1}, {4, 1}},  // equal names keep their input order
        {{1, 4}, {1, 4}},
        {{2, 3}, {3, 2}},  // a prefix sorts first
        {{5, 3}, {3, 5}},  // code units compared as numbers: upper case first
        {{6, 5, 1}, {1, 5, 6}},
        {{7, 1}, {7, 1}},
        {{1, 999, 3}, {999, 3, 1}},    // no such point: an empty key, first
        {{1, 3, 1, 3}, {3, 3, 1, 1}},  // duplicates are kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sorted(c.in), c.out);
        // A point name is a text: the same in every language.
        EXPECT_EQ(Sorted(c.in, 0), c.out);
    }
}

TEST_F(PntSortTest, NameSortIsAStableSortByName) {
    const std::u16string names[] = {u"Pump", u"Fan", u"AHU", u"Fan 2", u"Pump", u"fan", u""};
    IdList ids;
    for (int32_t k = 0; k < 200; ++k) {
        const int32_t id = (k * 37) % 211 + 1;  // distinct, out of order
        AddPoint(kTypeCoreDi, id, names[(k * 5) % 7]);
        ids.push_back(id);
    }
    IdList expected = ids;
    std::stable_sort(expected.begin(), expected.end(), [](int32_t a, int32_t b) {
        CBasicStr<char16_t> na;
        CBasicStr<char16_t> nb;
        CPntGUILib::GetPntName(a, &na);
        CPntGUILib::GetPntName(b, &nb);
        return Text(na) < Text(nb);
    });
    EXPECT_EQ(Sorted(ids), expected);
}

TEST_F(PntSortTest, AreasSortByTheirNameInTheReadersLanguage) {
    AddArea(5, u"");  // "Analog "
    AddArea(0, u"");  // "Top"
    AddArea(4, u"");  // "Dio"
    AddArea(101, u"Basement");
    auto items = Array({Sub(0), Sub(101), Sub(5), Sub(4), Sub(77)});
    CPntGUILib::SortByName(items, Language(2));
    EXPECT_EQ(Items(items),
              (std::vector<CMiraCtrlAreaPntID>{Sub(77), Sub(5), Sub(101), Sub(4), Sub(0)}));
    CUtlObjArray<CMiraCtrlAreaPntID> empty;
    CPntGUILib::SortByName(empty, Language(2));
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST_F(PntSortTest, DescendingAndRanges) {
    AddPoint(kTypeCoreDi, 1, u"C");
    AddPoint(kTypeCoreDi, 2, u"A");
    AddPoint(kTypeCoreDi, 3, u"B");
    AddPoint(kTypeCoreDi, 4, u"A");
    const std::vector<CMiraCtrlAreaPntID> input{Pnt(1), Pnt(2), Pnt(3), Pnt(4)};
    const struct {
        int32_t ascending;
        int32_t first;
        int32_t last;
        std::vector<CMiraCtrlAreaPntID> out;
    } cases[] = {
        {1, 0, 3, {Pnt(2), Pnt(4), Pnt(3), Pnt(1)}},
        {0, 0, 3, {Pnt(1), Pnt(3), Pnt(2), Pnt(4)}},  // ties still in input order
        {5, 0, 3, {Pnt(1), Pnt(3), Pnt(2), Pnt(4)}},  // any flag but 1 is descending
        {1, 1, 2, {Pnt(1), Pnt(2), Pnt(3), Pnt(4)}},
        {1, 2, 3, {Pnt(1), Pnt(2), Pnt(4), Pnt(3)}},
        {1, 3, 1, input},
        // Indexes beyond the arrays are left out.
        {1, -5, 99, {Pnt(2), Pnt(4), Pnt(3), Pnt(1)}},
    };
    for (const auto& c : cases) {
        auto items = Array(input);
        CUtlObjArray<CMiraCtrlAreaPntID> work(4);
        CPntGUILib::MergeSort(items, work, kSortByName, Language(2), c.ascending, c.first, c.last);
        EXPECT_EQ(Items(items), c.out) << c.ascending << " " << c.first << ".." << c.last;
    }
    // A work array shorter than the range limits it.
    auto items = Array(input);
    CUtlObjArray<CMiraCtrlAreaPntID> work(2);
    CPntGUILib::MergeSort(items, work, kSortByName, Language(2), 1, 0, 3);
    EXPECT_EQ(Items(items), (std::vector<CMiraCtrlAreaPntID>{Pnt(2), Pnt(1), Pnt(3), Pnt(4)}));
}

TEST_F(PntSortTest, OtherSortTypesOnTheStoredRecords) {
    AddPoint(kTypeXrUnit, 1, u"Unit").Inner(kInnerChiller);
    AddPoint(kTypeCoreDi, 2, u"Input");
    AddArea(101, u"Floor");
    const UserPrefs_t prefs = Language(2);
    const struct {
        int32_t sort_type;
        CMiraCtrlAreaPntID a;
        CMiraCtrlAreaPntID b;
        int32_t ascending;
        int32_t result;
    } cases[] = {
        // Kind column: areas first, then 4 (rank 7) before 105 (rank 20).
        {0, Sub(101), Pnt(2), 1, -1},
        {0, Pnt(1), Pnt(2), 1, 1},
        {0, Pnt(1), Pnt(2), 0, -1},
        {0, Pnt(999), Pnt(2), 0, 1},  // no kind: last in both orders
        // Item status: a point (1 -> 7) before an area (5 -> 8).
        {2, Pnt(2), Sub(101), 1, -1},
        {2, Pnt(2), Sub(101), 0, 1},
        // Caption: an area and a point without caption are both 0xFFFE; an
        // item of another type has none and comes last.
        {3, Sub(101), Pnt(2), 1, 0},
        {3, CMiraCtrlAreaPntID{}, Pnt(2), 0, 1},
        // Initial states: no values on either side.
        {5, Pnt(1), Pnt(2), 1, 0},
        {6, Pnt(1), Sub(101), 1, 0},
        {20, Pnt(1), Pnt(2), 0, 0},
        // A unit-state column where the kind decides: s = 0xFF for the
        // chiller gives no value, the digital input s = 0 -> 2.
        {16, Pnt(1), Pnt(2), 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPntGUILib::ComareFunc(c.a, c.b, c.sort_type, prefs, c.ascending), c.result)
            << "type " << c.sort_type;
    }
}

TEST_F(PntSortTest, UnknownSortTypesCompareEqual) {
    AddPoint(kTypeCoreDi, 1, u"B");
    AddPoint(kTypeCoreDi, 2, u"A");
    for (int32_t type : {29, -1, 1000}) {
        int32_t result = 7;
        EXPECT_EQ(PrintedBy([&] {
                      result = CPntGUILib::ComareFunc(Pnt(1), Pnt(2), type, Language(2), 1);
                  }),
                  "-- Unsupported sort type(CPntGUILib::ComareFunc) --\n");
        EXPECT_EQ(result, 0);
    }
    auto items = Array({Pnt(1), Pnt(2)});
    CUtlObjArray<CMiraCtrlAreaPntID> work(2);
    PrintedBy([&] { CPntGUILib::MergeSort(items, work, 29, Language(2), 1, 0, 1); });
    EXPECT_EQ(Items(items), (std::vector<CMiraCtrlAreaPntID>{Pnt(1), Pnt(2)}));
}

}  // namespace
