// The rules every growable array class shares: growth, new slots, the
// misuse reports under the class's own name, copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/containers/array_test_support.h"
#include "foundation/containers/long_array.h"
#include "foundation/containers/obj_array.h"
#include "foundation/containers/pnt_ptr_array.h"
#include "foundation/containers/ptr_array.h"

namespace {

using containers_test::Printed;
using containers_test::ReportLine;

// The pointer samples are addresses in this pool and its contents are not read, so a sample number
// must stay below 256. The long growth runs take k % 200 for that reason.
int g_pool[256];

// What each class holds and how it answers.
struct IntInfo {
    // GetAt on a bad index reports and then returns the same value that an empty slot holds, -1
    // here.
    static constexpr bool kGetAtFatal = false;
    static int32_t Sample(int k) { return 1000 + k; }
    static int32_t NewSlot() { return -1; }
};
// P is void* or int*. The address of a pool element converts to either, so one struct serves the
// three pointer classes.
template <class P>
struct PtrInfo {
    static constexpr bool kGetAtFatal = false;
    static P Sample(int k) { return &g_pool[k]; }
    static P NewSlot() { return nullptr; }
};
struct ObjInfo {
    // GetAt of the object array hands out a reference, so it has no neutral value to return for a
    // bad index. The death test covers that case instead of the report test.
    static constexpr bool kGetAtFatal = true;
    static int64_t Sample(int k) { return 3000 + k; }
    static int64_t NewSlot() { return 0; }
};

// Declared without a body, so a class put into ArrayTypes without its own specialization fails to
// compile.
template <class A>
struct Info;
template <>
struct Info<CLongArray> : IntInfo {
    static constexpr const char* kName = "CLongArray";
};
template <>
struct Info<CIntArray> : IntInfo {
    static constexpr const char* kName = "CIntArray";
};
template <>
struct Info<CPntPtrArray> : PtrInfo<void*> {
    static constexpr const char* kName = "CPntPtrArray";
};
template <>
struct Info<CObjPtrArray> : PtrInfo<void*> {
    static constexpr const char* kName = "CObjPtrArray";
};
template <>
struct Info<CUtlPtrArray<int>> : PtrInfo<int*> {
    // The reports carry the bare template name, without the element type.
    static constexpr const char* kName = "CUtlPtrArray";
};
template <>
struct Info<CUtlObjArray<int64_t>> : ObjInfo {
    static constexpr const char* kName = "CUtlObjArray";
};

template <class A>
class ArrayTest : public testing::Test {
protected:
    using I = Info<A>;

    // Starts from a default array with its step of 32: the capacity is 0 for n = 0, 32 for n up to
    // 32, and 64 for 33 to 64. The tests below rely on these numbers.
    static A Filled(int n) {
        A a;
        for (int k = 0; k < n; ++k) {
            a.Add(I::Sample(k));
        }
        return a;
    }
    // Builds the member form, such as "IndexErr CLongArray::SetAt". Constructor reports put "::"
    // before the class name, so their test assembles the text itself.
    static std::string Text(const char* kind, const char* op) {
        return std::string(kind) + " " + I::kName + "::" + op;
    }
};

using ArrayTypes = testing::Types<CLongArray, CIntArray, CPntPtrArray, CObjPtrArray,
                                  CUtlPtrArray<int>, CUtlObjArray<int64_t>>;
TYPED_TEST_SUITE(ArrayTest, ArrayTypes);

TYPED_TEST(ArrayTest, AddGrowsByTheStepFrom32To64) {
    using I = Info<TypeParam>;
    TypeParam a;
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetGrowStep(), 32);
    for (int k = 0; k < 33; ++k) {
        EXPECT_EQ(a.Add(I::Sample(k)), k);
        // The Add with k = 32 is the first to find all 32 slots in use, so the capacity changes
        // there and not one element earlier.
        EXPECT_EQ(a.GetCapacity(), k < 32 ? 32 : 64) << k;
    }
    for (int k = 0; k < 33; ++k) {
        EXPECT_EQ(a[k], I::Sample(k));
    }
}

// A full array grows by the step or by half its capacity, whichever is
// more, so that a long list is copied only a few times as it fills.
TYPED_TEST(ArrayTest, AddGrowsByHalfTheCapacityOnceThatExceedsTheStep) {
    using I = Info<TypeParam>;
    struct Case {
        int32_t capacity, step;           // the array made with room for capacity
        std::vector<int32_t> capacities;  // each capacity as it fills
    };
    // Halves round down. With capacity 8 and step 5: half of 8 is 4, so the step wins and gives
    // 13; then 13 + 6 = 19, 19 + 9 = 28 and 28 + 14 = 42. With step 1 the first growths add 1
    // each, until 4 + 2 = 6.
    const Case cases[] = {
        {0, 32, {32, 64, 96, 144, 216, 324}},
        {8, 5, {13, 19, 28, 42}},
        {0, 1, {1, 2, 3, 4, 6, 9, 13}},
        {64, 16, {96, 144}},
    };
    for (const Case& c : cases) {
        TypeParam a(c.capacity, c.step);
        std::vector<int32_t> seen;
        // Only changes are recorded, so the case that starts with room for 64 lists 96 first.
        int32_t last = a.GetCapacity();
        // Filling exactly to the last listed capacity reaches that growth without causing another
        // one.
        const int32_t total = c.capacities.back();
        for (int k = 0; k < total; ++k) {
            a.Add(I::Sample(k % 200));
            if (a.GetCapacity() != last) {
                last = a.GetCapacity();
                seen.push_back(last);
            }
        }
        EXPECT_EQ(seen, c.capacities) << c.capacity << "/" << c.step;
        EXPECT_EQ(a.GetGrowStep(), c.step);
        for (int k = 0; k < total; ++k) {
            ASSERT_EQ(a[k], I::Sample(k % 200)) << k;
        }
    }

    // 100,000 elements one at a time: a few dozen copies, not 3,000.
    TypeParam a;
    int grown = 0;
    for (int k = 0; k < 100000; ++k) {
        const int32_t before = a.GetCapacity();
        a.Add(I::Sample(k % 200));
        grown += a.GetCapacity() != before ? 1 : 0;
    }
    // By the rule above the capacity passes 100,000 at the 21st growth, from 94,479 to 141,718, so
    // 30 leaves some slack. Growing by 32 each time would take 3,125.
    EXPECT_LE(grown, 30);
    EXPECT_EQ(a.GetSize(), 100000);
    EXPECT_EQ(a[99999], I::Sample(99999 % 200));
}

TYPED_TEST(ArrayTest, GrowthToExactSizes) {
    using I = Info<TypeParam>;
    TypeParam sized;
    sized.SetSize(10);  // exactly 10 slots, not a grow step
    EXPECT_EQ(sized.GetCapacity(), 10);
    EXPECT_EQ(sized.GetSize(), 10);

    TypeParam target = TestFixture::Filled(30);  // capacity 32
    const TypeParam five = TestFixture::Filled(5);
    // AddArray returns the index of the last element appended, 30 + 5 - 1 = 34. The capacity
    // becomes the 35 needed, not 64 as an Add on a full array would make it.
    EXPECT_EQ(target.AddArray(five), 34);
    EXPECT_EQ(target.GetCapacity(), 35);
    EXPECT_EQ(target[34], I::Sample(4));

    // An array appended to itself doubles.
    TypeParam self = TestFixture::Filled(3);
    // The six elements fit into the 32 slots, so this covers an array that is source and target at
    // once without its storage being replaced.
    EXPECT_EQ(self.AddArray(self), 5);
    EXPECT_EQ(self[5], I::Sample(2));
}

TYPED_TEST(ArrayTest, NewSlotsAndSetSizeWithinCapacity) {
    using I = Info<TypeParam>;
    TypeParam a = TestFixture::Filled(1);
    // The count rises from 1 to 32 inside the block the first Add made, so slots 1 to 31 must
    // already hold the empty value.
    a.SetSize(32);
    EXPECT_EQ(a.GetCapacity(), 32);
    for (int k = 1; k < 32; ++k) {
        EXPECT_EQ(a[k], I::NewSlot()) << k;
    }
    // Shrinking keeps the storage and what lies above the count.
    a.SetAt(5, I::Sample(5));
    a.SetSize(2);
    EXPECT_EQ(a.GetCapacity(), 32);
    a.SetSize(6);
    EXPECT_EQ(a[5], I::Sample(5));

    // The sizing constructors.
    TypeParam counted(4);
    // The meaning of the arguments depends on their number: one is the count, two are capacity and
    // step, three are capacity, count and step.
    EXPECT_EQ(counted.GetSize(), 4);
    EXPECT_EQ(counted[3], I::NewSlot());
    TypeParam roomy(64, 16);
    EXPECT_EQ(roomy.GetSize(), 0);
    EXPECT_EQ(roomy.GetCapacity(), 64);
    EXPECT_EQ(roomy.GetGrowStep(), 16);
    TypeParam full(8, 3, 5);
    EXPECT_EQ(full.GetSize(), 3);
    EXPECT_EQ(full.GetCapacity(), 8);
    EXPECT_EQ(full.GetGrowStep(), 5);
}

TYPED_TEST(ArrayTest, BadArgumentsReportAndGiveTheNeutralResult) {
    using I = Info<TypeParam>;
    TypeParam a = TestFixture::Filled(3);
    // Makes the storage larger than the count, so that index 39 lies inside the block and is still
    // refused: the bound is the count, not the capacity.
    a.SetSize(40);
    a.SetSize(3);  // slots 3..39 exist but are not in use
    struct Case {
        const char* kind;
        const char* op;
        int index;
    };
    // InsertAt appears with negative indexes alone, because an index at or beyond the count is
    // valid for it and extends the array.
    const Case cases[] = {
        {"IndexErr", "SetAt", -1},    {"IndexErr", "SetAt", 3},
        {"IndexErr", "SetAt", 39},    {"IndexErr", "RemoveAt", -1},
        {"IndexErr", "RemoveAt", 3},  {"IndexErr", "RemoveAt", 1000},
        {"IndexErr", "InsertAt", -1}, {"IndexErr", "InsertAt", std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        const std::string op = c.op;
        // Differs from the expected 0, so a result that was never assigned fails the check.
        int result = -7;
        const std::string out = Printed([&] {
            if (op == "SetAt") {
                result = a.SetAt(c.index, I::Sample(9));
            } else if (op == "RemoveAt") {
                result = a.RemoveAt(c.index);
            } else {
                result = a.InsertAt(c.index, I::Sample(9));
            }
        });
        EXPECT_EQ(out, ReportLine(TestFixture::Text(c.kind, c.op), c.index)) << op << c.index;
        EXPECT_EQ(result, 0) << op << c.index;
        EXPECT_EQ(a.GetSize(), 3);
    }
    // The refused calls must not have written or shifted anything, which the unchanged size alone
    // would not show.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a[k], I::Sample(k));
    }
    // For the object array these calls would end the test process, so the block is dropped at
    // compile time.
    if constexpr (!I::kGetAtFatal) {
        for (int index : {-1, 3, 39, std::numeric_limits<int>::max()}) {
            const std::string out = Printed([&] { EXPECT_EQ(a.GetAt(index), I::NewSlot()); });
            EXPECT_EQ(out, ReportLine(TestFixture::Text("IndexErr", "GetAt"), index));
        }
    }
}

TYPED_TEST(ArrayTest, NegativeCountIsReportedAndTakenAsZero) {
    std::string out;
    out = Printed([] {
        TypeParam a(-3);
        EXPECT_EQ(a.GetSize(), 0);
        EXPECT_EQ(a.GetCapacity(), 0);
    });
    EXPECT_EQ(out, ReportLine(std::string("SizeErr ::") + Info<TypeParam>::kName + "(v)", -3));
    out = Printed([] {
        // Room for 2 cannot hold 5 elements: the report carries the capacity, 2, and the capacity
        // is raised to the count.
        TypeParam a(2, 5, 32);
        EXPECT_EQ(a.GetSize(), 5);
        EXPECT_EQ(a.GetCapacity(), 5);
    });
    EXPECT_EQ(out,
              ReportLine(std::string("AllocSizeErr2::") + Info<TypeParam>::kName + "(v,s,a)", 2));
    out = Printed([] {
        // Only the count is replaced by zero. The requested room of 4 stays, and the array remains
        // usable.
        TypeParam a(4, -2, 8);
        EXPECT_EQ(a.GetSize(), 0);
        EXPECT_EQ(a.GetCapacity(), 4);
        EXPECT_EQ(a.Add(Info<TypeParam>::Sample(0)), 0);
    });
    EXPECT_EQ(out, ReportLine(std::string("SizeErr ::") + Info<TypeParam>::kName + "(v,s,a)", -2));
    // Room for a negative number of slots is no room, and no misuse.
    out = Printed([] {
        TypeParam a(-5, 4);
        EXPECT_EQ(a.GetCapacity(), 0);
        EXPECT_EQ(a.Add(Info<TypeParam>::Sample(0)), 0);
        EXPECT_EQ(a.GetCapacity(), 4);
    });
    EXPECT_EQ(out, "");
}

TYPED_TEST(ArrayTest, InsertAndRemove) {
    using I = Info<TypeParam>;
    struct Case {
        int filled;
        int at;
        std::vector<int> expected;  // sample numbers, -1 a new slot
        int capacity;
    };
    const Case cases[] = {
        {3, 0, {9, 0, 1, 2}, 32},
        {3, 2, {0, 1, 9, 2}, 32},
        {3, 3, {0, 1, 2, 9}, 32},
        {0, 5, {-1, -1, -1, -1, -1, 9}, 6},  // beyond the count: exactly i + 1 slots
        {32, 1, {}, 64},                     // full: grows by the step
    };
    for (const Case& c : cases) {
        TypeParam a = TestFixture::Filled(c.filled);
        EXPECT_EQ(a.InsertAt(c.at, I::Sample(9)), 1);
        EXPECT_EQ(a.GetCapacity(), c.capacity) << c.at;
        // Within the array the size grows by one; beyond its end the gap is filled as well, so
        // inserting at 5 into an empty array gives 6.
        EXPECT_EQ(a.GetSize(), std::max(c.filled, c.at) + 1);
        // The case of the full array lists no elements, so just its size and capacity are checked.
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const int e = c.expected[k];
            EXPECT_EQ(a[static_cast<int>(k)], e < 0 ? I::NewSlot() : I::Sample(e)) << c.at << k;
        }
    }

    TypeParam a = TestFixture::Filled(4);
    EXPECT_EQ(a.RemoveAt(1), 1);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0], I::Sample(0));
    EXPECT_EQ(a[1], I::Sample(2));
    EXPECT_EQ(a[2], I::Sample(3));
    a.SetSize(4);  // the freed last slot kept its content
    EXPECT_EQ(a[3], I::Sample(3));
    // The array now reads 0, 2, 3, 3 in sample numbers. Removing the last and then the first
    // leaves 2, 3.
    EXPECT_EQ(a.RemoveAt(3), 1);
    EXPECT_EQ(a.RemoveAt(0), 1);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0], I::Sample(2));
}

TYPED_TEST(ArrayTest, AddOfOwnElementWhileFull) {
    using I = Info<TypeParam>;
    TypeParam a = TestFixture::Filled(32);
    // The argument may refer into the block that this Add has to replace, since all 32 slots are
    // in use. The value must survive the move.
    EXPECT_EQ(a.Add(a[3]), 32);
    EXPECT_EQ(a[32], I::Sample(3));
    // Inserting at the front shifts every element up, the argument's own slot included. The
    // inserted value must be the one from before the shift.
    EXPECT_EQ(a.InsertAt(0, a[31]), 1);
    EXPECT_EQ(a[0], I::Sample(31));
    // The array has 34 elements here, and the insertion at 0 moved sample 0 to index 1. Index 40
    // also leaves a gap to fill before the value is stored.
    EXPECT_EQ(a.InsertAt(40, a[1]), 1);
    EXPECT_EQ(a[40], I::Sample(0));
}

TYPED_TEST(ArrayTest, CopyTakesCountAsCapacityAndTheStep) {
    using I = Info<TypeParam>;
    // With a step of 7 the five elements sit in 7 slots, so a copy with capacity 5 shows that the
    // count was taken and not the capacity.
    TypeParam source(0, 7);
    for (int k = 0; k < 5; ++k) {
        source.Add(I::Sample(k));
    }
    const TypeParam copy(source);
    EXPECT_EQ(copy.GetSize(), 5);
    EXPECT_EQ(copy.GetCapacity(), 5);
    EXPECT_EQ(copy.GetGrowStep(), 7);
    EXPECT_EQ(copy[4], I::Sample(4));

    TypeParam target = TestFixture::Filled(40);
    // The target had 64 slots. Assignment does not keep the larger block but ends with the
    // source's count as capacity.
    target = source;
    EXPECT_EQ(target.GetSize(), 5);
    EXPECT_EQ(target.GetCapacity(), 5);
    const TypeParam& same = target;
    target = same;  // assignment to itself keeps the elements
    EXPECT_EQ(target.GetSize(), 5);
    EXPECT_EQ(target[0], I::Sample(0));

    // An argument of 0 clears the count and keeps the storage; 1 frees the storage too.
    target.RemoveAll(0);
    EXPECT_EQ(target.GetSize(), 0);
    EXPECT_EQ(target.GetCapacity(), 5);
    target.RemoveAll(1);
    EXPECT_EQ(target.GetCapacity(), 0);
    EXPECT_EQ(target.Add(I::Sample(1)), 0);
    // The step of 7 came with the assignment and outlives the freeing of the storage.
    EXPECT_EQ(target.GetCapacity(), 7);
}

// GoogleTest runs suites whose names end in DeathTest before the others, hence a suite of its own.
template <class A>
class ArrayDeathTest : public ArrayTest<A> {};
TYPED_TEST_SUITE(ArrayDeathTest, ArrayTypes);

TYPED_TEST(ArrayDeathTest, FatalMisuseEndsTheProcess) {
    using I = Info<TypeParam>;
    TypeParam a = TestFixture::Filled(3);
    // Each statement runs in a child process, so the array here keeps its three elements for the
    // checks that follow.
    EXPECT_FATAL_EXIT(a[-1]);
    EXPECT_FATAL_EXIT(a[3]);
    EXPECT_FATAL_EXIT(a.SetSize(-1));
    if constexpr (I::kGetAtFatal) {
        EXPECT_FATAL_EXIT(a.GetAt(-1));
        EXPECT_FATAL_EXIT(a.GetAt(3));
    }
    // Growth beyond what 32 bits can count, or beyond what memory can hold.
    TypeParam huge_step(1, 0, std::numeric_limits<int32_t>::max());
    huge_step.Add(I::Sample(0));
    EXPECT_FATAL_EXIT(huge_step.Add(I::Sample(1)));
    // Inserting at index i needs i + 1 slots, which overflows for the largest index.
    EXPECT_FATAL_EXIT(a.InsertAt(std::numeric_limits<int32_t>::max(), I::Sample(1)));
    // A step of 0 cannot grow a full array.
    TypeParam no_step(1, 0, 0);
    no_step.Add(I::Sample(0));
    // Half of a capacity of 1 rounds down to 0, so that rule offers no new slot either.
    EXPECT_FATAL_EXIT(no_step.Add(I::Sample(1)));
}

}  // namespace
