// The point manager's areas: creation, the top area, the loading entries and
// the access functions of the rest of the system.
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/utl_name.h"
#include "points/core/area/area_test_support.h"

namespace {

using AreaManagerTest = RegisteredPointsTest;

// Each test starts with a cleared manager, so area 0 is absent until EnsureTopArea takes the first
// free object, slot 0. Init gets a null name and parent -1, hence the empty name and the parent
// expected here.
TEST_F(AreaManagerTest, TopAreaIsMadeOnce) {
    EXPECT_EQ(manager_->FindArea(0), nullptr);
    manager_->EnsureTopArea();
    CMiraCtrlArea* top = manager_->FindArea(0);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->IsValid());
    EXPECT_EQ(top->GetParent(), -1);
    EXPECT_EQ(top->GetACom().name[0], 0);
    manager_->EnsureTopArea();
    EXPECT_EQ(manager_->FindArea(0), top);
    // The second EnsureTopArea returned at its map lookup: another Init would have used slot 1 and
    // made slot 2 the first free one.
    EXPECT_EQ(manager_->FindFreeArea(), GetAreaObjectAt(*manager_, 1));
}

TEST_F(AreaManagerTest, CreateAreaNumbersUserAreasFrom101) {
    manager_->SetNextAreaIdValue(kFirstUserAreaId);
    // Without the top area nothing is made; a user area has taken its number
    // by then.
    EXPECT_EQ(manager_->CreateArea(1, u""), -1);
    EXPECT_EQ(manager_->CreateArea(200, u""), -1);
    // Only the request for 200 moved the counter, from 101 to 102; 1 is a fixed identifier and
    // takes no user number.
    EXPECT_EQ(manager_->GetNextAreaIdValue(), 102);
    manager_->EnsureTopArea();
    const struct {
        int32_t asked;
        int32_t made;
    } cases[] = {
        {1, 1},    {10, 10},   {1, -1},   {0, -1},  // 1 and the top area exist
        {11, 102}, {500, 103}, {-4, 104},           // not 1..10: the next user number
    };
    // The rows build on each other. The second request for 1 fails at the FindArea check, before a
    // number is taken, so the later request for 11 still gets 102.
    for (const auto& c : cases) {
        EXPECT_EQ(manager_->CreateArea(c.asked, u"New"), c.made) << c.asked;
        if (c.made >= 0) {
            CMiraCtrlArea* area = manager_->FindArea(c.made);
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->GetParent(), 0);
            EXPECT_EQ(std::u16string(area->GetACom().name), u"New");
        }
    }
    // Every new area is a sub-area of the top area, once.
    CMiraCtrlArea* top = manager_->FindArea(0);
    // Five of the seven rows made an area; the two refused ones returned before AddMember. Members
    // stand in creation order: 1, 10, 102, 103, 104.
    ASSERT_EQ(top->GetMemberCount(), 5);
    EXPECT_EQ(top->GetMember(0), Sub(1));
    EXPECT_EQ(top->GetMember(4), Sub(104));
}

TEST_F(AreaManagerTest, CreateAreaNeedsAFreeObject) {
    manager_->SetNextAreaIdValue(kFirstUserAreaId);
    manager_->EnsureTopArea();
    // The top area holds slot 0, which leaves kAreaObjects - 1 slots. Asking for 11 each time
    // works because 11 itself is not entered in the map: the passes give 101, 102 and so on.
    for (int32_t k = 1; k < kAreaObjects; ++k) {
        ASSERT_EQ(manager_->CreateArea(11, u""), kFirstUserAreaId + k - 1) << k;
    }
    EXPECT_EQ(manager_->FindFreeArea(), nullptr);
    // 5 is a fixed identifier not yet in the map, so this fails for want of a free object and not
    // as a duplicate.
    EXPECT_EQ(manager_->CreateArea(5, u""), -1);
    EXPECT_EQ(manager_->FindArea(5), nullptr);
    manager_->ResetAreas();
    EXPECT_EQ(manager_->FindArea(0), nullptr);
    EXPECT_EQ(manager_->FindFreeArea(), GetAreaObjectAt(*manager_, 0));
}

TEST_F(AreaManagerTest, DefaultModelHasTopAndAllAreas) {
    manager_->MakeDefaultModel();
    ASSERT_NE(manager_->FindArea(0), nullptr);
    ASSERT_NE(manager_->FindArea(1), nullptr);
    EXPECT_EQ(manager_->FindArea(0)->GetMember(0), Sub(1));
    CUtlName name;
    ASSERT_TRUE(GetAreaName(1, name));
    EXPECT_EQ(name.GetStringId(), 3030);
}

TEST_F(AreaManagerTest, LoadedRecordsAreEnteredUnderTheirIdentifier) {
    // Slot index and record identifier are independent. Area 0 may list areas 2 and 101 before
    // they are loaded, since a member is a pair of numbers that is looked up during collection.
    ASSERT_TRUE(LoadArea(0, AreaRecord(0, u"", {Sub(2), Sub(101)}, -1)));
    ASSERT_TRUE(LoadArea(1, AreaRecord(2, u"", {Pnt(11)})));
    ASSERT_TRUE(LoadArea(2, AreaRecord(101, u"Floor", {Pnt(12), Pnt(11)})));
    EXPECT_EQ(manager_->FindArea(101), GetAreaObjectAt(*manager_, 2));
    // Area 2 gives 11, then area 101 gives 12 and 11; the repeat is kept.
    EXPECT_EQ(PointsOf(0), (std::vector<int32_t>{11, 12, 11}));

    // A later record with the same identifier takes the map entry.
    ASSERT_TRUE(LoadArea(3, AreaRecord(101, u"Again", {Pnt(13)})));
    EXPECT_EQ(manager_->FindArea(101), GetAreaObjectAt(*manager_, 3));

    // A failed record is not entered; neither is an index beyond the objects.
    std::string damaged = AreaRecord(102, u"", {});
    // The head has ":S" and "Area" on separate lines, so the first ":Area" is the end line. The
    // record therefore fails after its members are read, and LoadAreaRecordAt returns before the
    // map entry.
    damaged.replace(damaged.find(":Area"), 5, ":Aera");
    EXPECT_EQ(PrintedBy([&] { EXPECT_FALSE(LoadArea(4, damaged)); }), "Illegal End Name of Area\n");
    EXPECT_EQ(manager_->FindArea(102), nullptr);
    EXPECT_FALSE(LoadArea(kAreaObjects, AreaRecord(103, u"", {})));
    EXPECT_FALSE(LoadArea(-1, AreaRecord(103, u"", {})));
    EXPECT_EQ(manager_->FindArea(103), nullptr);
    EXPECT_EQ(GetAreaObjectAt(*manager_, kAreaObjects), nullptr);
    EXPECT_EQ(GetAreaObjectAt(*manager_, -1), nullptr);
}

TEST_F(AreaManagerTest, AccessByIdentifier) {
    AddArea(101, u"Lobby", {Pnt(1)});
    AddArea(4, u"ignored");

    ACom_t record;
    // Init starts from an empty record, so the 0 expected below shows that the call overwrote this
    // value.
    record.value3 = 77;
    ASSERT_TRUE(GetAreaCom(101, record));
    EXPECT_EQ(record.area_id, 101);
    EXPECT_EQ(record.common_value, 1000);
    EXPECT_EQ(record.value3, 0);
    EXPECT_EQ(std::u16string(record.name), u"Lobby");

    CUtlName name;
    ASSERT_TRUE(GetAreaName(101, name));
    EXPECT_EQ(Text(name.GetName()), u"Lobby");
    ASSERT_TRUE(GetAreaName(4, name));
    EXPECT_EQ(name.GetStringId(), 3029);

    DispStateInfo_t state;
    state.item_status = 9;
    GetAreaDispState(state, 101);
    EXPECT_EQ(state.item_status, kItemStatusArea);

    // Unknown areas: false, the initial area record, an empty list.
    ACom_t untouched;
    untouched.value3 = 5;
    EXPECT_FALSE(GetAreaCom(555, untouched));
    EXPECT_EQ(untouched.value3, 5);
    CUtlName kept;
    kept.SetStringId(12);
    EXPECT_FALSE(GetAreaName(555, kept));
    EXPECT_EQ(kept.GetStringId(), 12);
    state.item_status = 9;
    state.code_word1 = 1;
    // For an unknown area this call still writes the state, while the two lookups above leave
    // their arguments as they were.
    GetAreaDispState(state, 555);
    EXPECT_EQ(state.item_status, kItemStatusArea);
    EXPECT_EQ(state.code_word1, kNoCodeWord);
    EXPECT_TRUE(PointsOf(555).empty());
}

}  // namespace
