// The integer arrays' searches and removals.
#include "foundation/containers/long_array.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/containers/array_test_support.h"

namespace {

using containers_test::Printed;
using containers_test::ReportLine;

template <class A>
A Make(std::initializer_list<int32_t> values) {
    A a;
    for (int32_t v : values) {
        a.Add(v);
    }
    return a;
}

// Copies the elements in use into a vector, which can be compared whole and is printed by
// GoogleTest on a mismatch.
template <class A>
std::vector<int32_t> Elements(const A& a) {
    std::vector<int32_t> out;
    for (int32_t k = 0; k < a.GetSize(); ++k) {
        out.push_back(a[k]);
    }
    return out;
}

TEST(LongArrayTest, FindAndRemove) {
    const CLongArray a = Make<CLongArray>({4, 7, 4, 9, 7});
    EXPECT_EQ(a.Find(7), 1);
    EXPECT_EQ(a.Find(9), 3);
    EXPECT_EQ(a.Find(5), -1);
    // Empty slots hold -1, yet searching for -1 in an empty array finds nothing: the search is
    // bounded by the count.
    EXPECT_EQ(CLongArray().Find(-1), -1);

    struct Case {
        std::vector<int32_t> removed;
        std::vector<int32_t> expected;
    };
    // Removing 7 and then 4 leaves 4, 4, 9 and then 9. An empty list changes nothing, and a value
    // that is absent is ignored.
    const Case cases[] = {
        {{4}, {7, 9, 7}},      {{7, 4}, {9}},   {{5}, {4, 7, 4, 9, 7}},
        {{}, {4, 7, 4, 9, 7}}, {{4, 7, 9}, {}},
    };
    for (const Case& c : cases) {
        CLongArray by_value = a;
        // Collects the same values, so removing them one by one and as an array must give equal
        // results.
        CLongArray by_array;
        for (int32_t v : c.removed) {
            by_value.Remove(v);
            by_array.Add(v);
        }
        EXPECT_EQ(Elements(by_value), c.expected);
        CLongArray other = a;
        other.RemoveArray(by_array);
        EXPECT_EQ(Elements(other), c.expected);
    }
    CLongArray self = a;
    // RemoveArray handles this case apart, since removing while walking the same array would skip
    // values: here 4 and then 9 would go and both 7s would stay.
    self.RemoveArray(self);
    EXPECT_EQ(self.GetSize(), 0);
}

TEST(IntArrayTest, FindFromAStart) {
    const CIntArray a = Make<CIntArray>({4, 7, 4, 9});
    struct Case {
        int32_t value, start, expected;
        bool reported;
    };
    // A start equal to the count, 4, is already reported, while a valid start with no match after
    // it gives -1 silently.
    const Case cases[] = {
        {4, 0, 0, false},  {4, 1, 2, false}, {4, 3, -1, false},  {9, 3, 3, false},
        {4, -1, -1, true}, {4, 4, -1, true}, {4, 100, -1, true},
    };
    for (const Case& c : cases) {
        const std::string out = Printed([&] { EXPECT_EQ(a.Find(c.value, c.start), c.expected); });
        EXPECT_EQ(out, c.reported ? ReportLine("IndexErr CIntArray::Find", c.start) : "")
            << c.value << "@" << c.start;
    }
    // An empty array finds nothing and reports nothing.
    EXPECT_EQ(Printed([] { EXPECT_EQ(CIntArray().Find(4, 0), -1); }), "");
}

TEST(LongArrayTest, ReportedMisuseLeavesTheElements) {
    // The line of the misuse report, word for word.
    CLongArray a = Make<CLongArray>({1, 2});
    // The text is spelled out here instead of built with ReportLine, so the helper's own format is
    // checked too.
    EXPECT_EQ(Printed([&] { EXPECT_EQ(a.GetAt(7), -1); }),
              "IndexErr CLongArray::GetAt:7:Unknown\n\n");
    EXPECT_EQ(Printed([&] { EXPECT_EQ(a.SetAt(2, 5), 0); }),
              ReportLine("IndexErr CLongArray::SetAt", 2));
    EXPECT_EQ(Elements(a), (std::vector<int32_t>{1, 2}));
}

}  // namespace
