// GetAreaPntList over area hierarchies: member order, duplicates, nesting,
// the depth limit and the guards against cycles and shared sub-areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "points/core/area/area_test_support.h"

namespace {

using AreaCollectTest = RegisteredPointsTest;
using IdList = std::vector<int32_t>;

TEST_F(AreaCollectTest, MembersInOrderWithSubAreasInPlace) {
    AddArea(101, u"Floor", {Pnt(1), Pnt(2), Sub(102)});
    AddArea(102, u"Room", {Pnt(2)});
    AddArea(103, u"Wing", {Pnt(9), Sub(101), Pnt(8), Sub(104)});
    AddArea(104, u"Empty");
    AddArea(105, u"Dangling", {Sub(999), Pnt(5), Sub(-1)});
    AddArea(106, u"Odd types", {{0, 1}, Pnt(6), {3, 101}, {-1, 2}});
    const struct {
        int32_t area;
        IdList ids;
    } cases[] = {
        // Two points and a sub-area holding one of them: three, the shared
        // one twice, in member order.
        {101, {1, 2, 2}}, {103, {9, 1, 2, 2, 8}},
        {104, {}},        {105, {5}},  // sub-areas that name no area add nothing
        {106, {6}},                    // other member types are skipped
        {107, {}},                     // no such area
        {-1, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointsOf(c.area), c.ids) << "area " << c.area;
    }
}

TEST_F(AreaCollectTest, CyclesAddTheirPointsOnce) {
    AddArea(101, u"Self", {Pnt(1), Sub(101), Pnt(2)});
    AddArea(102, u"A", {Pnt(3), Sub(103)});
    AddArea(103, u"B", {Pnt(4), Sub(102)});
    AddArea(104, u"Into a cycle", {Sub(102), Sub(103)});
    const struct {
        int32_t area;
        IdList ids;
    } cases[] = {
        {101, {1, 2}},
        {102, {3, 4}},
        {103, {4, 3}},
        // Both paths go through the cycle; each stops where it returns.
        {104, {3, 4, 4, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointsOf(c.area), c.ids) << "area " << c.area;
    }
}

TEST_F(AreaCollectTest, SharedSubAreasAreExpandedWhereverTheyStand) {
    AddArea(101, u"Top floor", {Sub(102), Sub(103)});
    AddArea(102, u"West", {Sub(104)});
    AddArea(103, u"East", {Sub(104), Pnt(7)});
    AddArea(104, u"Stairs", {Pnt(1)});
    EXPECT_EQ(PointsOf(101), (IdList{1, 1, 7}));
}

TEST_F(AreaCollectTest, ExpandsDownToLevel99) {
    // A chain 1000 -> 1001 -> ... each holding its own point: the start area
    // is level 0, area 1099 is level 99 and the last one expanded.
    for (int32_t k = 0; k < 120; ++k) {
        AddArea(1000 + k, u"", {Pnt(k), Sub(1001 + k)});
    }
    const IdList ids = PointsOf(1000);
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 99);
    // Started lower down, the same limit counts from the start.
    EXPECT_EQ(PointsOf(1050).size(), 70u);

    CLongArray list;
    manager_->CollectAreaPnts(1000, list, 98);
    EXPECT_EQ(Ids(list), (IdList{0, 1}));
    list.RemoveAll();
    manager_->CollectAreaPnts(1000, list, 99);
    EXPECT_EQ(Ids(list), (IdList{0}));
    list.RemoveAll();
    manager_->CollectAreaPnts(1000, list, 100);
    EXPECT_EQ(Ids(list), IdList{});
}

TEST_F(AreaCollectTest, SubAreasSharedManyTimesStopAtTheBudget) {
    // Each level lists the next twice (records keep equal pairs): without a
    // bound the collection would visit 2^61 members.
    constexpr int32_t kLevels = 60;
    for (int32_t k = 0; k < kLevels; ++k) {
        ASSERT_TRUE(LoadArea(k, AreaRecord(1000 + k, u"", {Sub(1001 + k), Sub(1001 + k), Pnt(k)})));
    }
    ASSERT_TRUE(LoadArea(kLevels, AreaRecord(1000 + kLevels, u"", {Pnt(kLevels)})));
    const IdList ids = PointsOf(1000);
    EXPECT_GT(ids.size(), 0u);
    EXPECT_LE(ids.size(), size_t{1} << 16);
    // Below the budget a hierarchy of the same form is collected whole.
    EXPECT_EQ(PointsOf(1000 + kLevels - 3).size(), 15u);
}

TEST_F(AreaCollectTest, CollectionFromTheAreaObject) {
    CMiraCtrlArea& area = AddArea(101, u"Floor", {Pnt(1), Sub(102)});
    AddArea(102, u"Room", {Pnt(2), Sub(101)});
    CLongArray list;
    list.Add(42);  // appended to, not emptied
    area.CollectPnts(list, 0);
    EXPECT_EQ(Ids(list), (IdList{42, 1, 2}));
}

}  // namespace
