// The object array's own rules: every slot of a storage block is a live
// object, destroyed with the block; the area member items and the plain
// number instances.
#include "foundation/containers/obj_array.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"
#include "foundation/containers/array_test_support.h"

namespace {

using containers_test::Printed;
using containers_test::ReportLine;

// Counts the live objects and the assignments into them.
struct Counted {
    // Rises in each constructor, the copy constructor included, and falls in the destructor, so at
    // any moment it is the number of objects that exist.
    static int live;
    // Counts copy assignments only. Copy construction leaves it alone, so a test can tell an
    // element assigned into a living slot from one constructed in place.
    static int assigned;
    int value = 0;

    Counted() { ++live; }
    explicit Counted(int v) : value(v) { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    // Declaring the copy operations leaves the type without move operations, so assigning from a
    // temporary such as Counted(8) is counted here too.
    Counted& operator=(const Counted& other) {
        value = other.value;
        ++assigned;
        return *this;
    }
    ~Counted() { --live; }
    bool operator==(const Counted& other) const { return value == other.value; }
};
int Counted::live = 0;
int Counted::assigned = 0;

class ObjArrayTest : public testing::Test {
protected:
    void SetUp() override {
        // The counters are static and outlive a test, so each test starts them at zero and a
        // failure in one does not spill into the next.
        Counted::live = 0;
        Counted::assigned = 0;
    }
    // Runs after the locals of the test body are gone, so an object still counted here was never
    // destroyed.
    void TearDown() override { EXPECT_EQ(Counted::live, 0); }
};

TEST_F(ObjArrayTest, EverySlotOfTheStorageLivesAndDies) {
    struct Case {
        const char* what;
        int32_t capacity, count, step;  // count < 0: the (capacity, step) form
        int32_t live_after_adds;        // after two Adds
    };
    const Case cases[] = {
        {"default", 0, 0, 0, 32},
        {"(v)", 5, 5, 0, 5 + 32},  // full at once: the first Add grows
                                   // by 32
        {"(v, s)", 10, -1, 4, 10},
        {"(0, s)", 0, -1, 400, 400},
        {"(v, s, a)", 6, 2, 3, 6},
    };
    for (const Case& c : cases) {
        {
            // The returned array is built directly in a, without a copy, so the counts below come
            // from the chosen constructor alone.
            CUtlObjArray<Counted> a = [&] {
                // Both values are needed: the (0, s) row also has capacity 0, but its count of -1
                // sends it to the next form.
                if (c.capacity == 0 && c.count == 0) {
                    return CUtlObjArray<Counted>();
                }
                if (c.count < 0) {
                    return CUtlObjArray<Counted>(c.capacity, c.step);
                }
                if (c.step == 0) {
                    return CUtlObjArray<Counted>(c.capacity);
                }
                return CUtlObjArray<Counted>(c.capacity, c.count, c.step);
            }();
            // The live count follows the capacity, not the size: with capacity 6 and 2 elements in
            // use, 6 objects exist.
            EXPECT_EQ(Counted::live, a.GetCapacity()) << c.what;
            a.Add(Counted(1));
            a.Add(Counted(2));
            // The temporaries given to Add are gone by now, and so is a block that was outgrown:
            // the (v) row ends at 37 objects, not at 5 + 37.
            EXPECT_EQ(Counted::live, c.live_after_adds) << c.what;
            EXPECT_EQ(a.GetAt(a.GetSize() - 1).value, 2) << c.what;
        }
        EXPECT_EQ(Counted::live, 0) << c.what;
    }
}

TEST_F(ObjArrayTest, ElementsAreCopiedInByAssignment) {
    // Capacity 2 with none in use: the Add below fits without growing, so the one assignment
    // counted is the element itself.
    CUtlObjArray<Counted> a(2, 4);
    const Counted seven(7);
    a.Add(seven);
    EXPECT_EQ(Counted::assigned, 1);
    EXPECT_EQ(a.SetAt(0, Counted(8)), 1);
    EXPECT_EQ(Counted::assigned, 2);
    EXPECT_EQ(a[0].value, 8);
    EXPECT_EQ(a.Find(Counted(8)), 0);
    EXPECT_EQ(a.Find(Counted(9)), -1);
    a.SetSize(0);
    EXPECT_EQ(a.Find(Counted(8)), -1);  // only elements in use are searched
}

TEST_F(ObjArrayTest, RemovedSlotsKeepLiving) {
    CUtlObjArray<Counted> a(3, 3, 8);
    for (int k = 0; k < 3; ++k) {
        a[k].value = k;
    }
    // The later elements move down one place: 0, 1, 2 becomes 1, 2 with a size of 2, while the
    // third slot keeps its object.
    EXPECT_EQ(a.RemoveAt(0), 1);
    EXPECT_EQ(Counted::live, 3);
    EXPECT_EQ(a[0].value, 1);
    EXPECT_EQ(a[1].value, 2);
    // Index 2 was valid before the removal but now equals the size. The call answers 0 and prints
    // a report line with that index, though the slot still holds a live object.
    EXPECT_EQ(Printed([&] { EXPECT_EQ(a.RemoveAt(2), 0); }),
              ReportLine("IndexErr CUtlObjArray::RemoveAt", 2));
}

TEST(AreaPntIdArrayTest, NewItemsAndFind) {
    CUtlObjArray<CMiraCtrlAreaPntID> members(3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(members[k].type, 0);
        EXPECT_EQ(members[k].id, -1);
    }
    members.SetAt(1, CMiraCtrlAreaPntID{2, 17});
    // Shares the id 17 with the item before it, so the searches below succeed only if type and id
    // are both compared.
    members.SetAt(2, CMiraCtrlAreaPntID{1, 17});
    EXPECT_EQ(members.Find({2, 17}), 1);
    EXPECT_EQ(members.Find({1, 17}), 2);
    // Slot 0 was never set, so it still equals a new item and is found. The empty array below has
    // no element to match the same value.
    EXPECT_EQ(members.Find({0, -1}), 0);
    EXPECT_EQ(members.Find({2, 18}), -1);
    EXPECT_EQ(CUtlObjArray<CMiraCtrlAreaPntID>().Find({0, -1}), -1);

    // With two arguments the first is only capacity and the size stays 0, unlike the one-argument
    // form above, which starts with 3 elements in use.
    CUtlObjArray<CMiraCtrlAreaPntID> list(64, 64);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetCapacity(), 64);
    EXPECT_EQ(list.GetGrowStep(), 64);
}

TEST(PlainNumberArrayTest, ShortAndLongLongInstances) {
    CUtlObjArray<short int> shorts(4);
    shorts[3] = -5;
    const CUtlObjArray<short int> copy(shorts);
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy[3], -5);

    CUtlObjArray<unsigned long long> keys(1000);
    EXPECT_EQ(keys.GetSize(), 1000);
    keys[999] = 0xFFFFFFFFFFFFFFFFull;
    EXPECT_EQ(keys.GetAt(999), 0xFFFFFFFFFFFFFFFFull);
}

TEST(ObjArrayDeathTest, FailedAllocationIsFatal) {
    // An element so large that no count of them can be sized.
    struct Huge {
        // 2^40 bytes times the 2^24 elements asked for below is 2^64, which wraps to 0 in a 64-bit
        // size_t.
        char bytes[std::size_t{1} << 40];
    };
    EXPECT_FATAL_EXIT(CUtlObjArray<Huge> a(1 << 24));
    EXPECT_FATAL_EXIT(CUtlObjArray<Huge> a(1 << 24, 1));
    // The count is 0 here, so the capacity alone has to end the process.
    EXPECT_FATAL_EXIT(CUtlObjArray<Huge> a(1 << 24, 0, 1));
}

}  // namespace
