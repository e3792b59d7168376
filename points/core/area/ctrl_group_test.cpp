// Groups: the constructor's record, the "Grp" record with its failure lines,
// and the member points linked by identifier.
#include "points/core/area/ctrl_group.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "points/core/area/area_test_support.h"

namespace {

using GroupTest = RegisteredPointsTest;

// Builds a well-formed record whose count line is taken from the members given, so the text agrees
// with itself until a test damages it with Replaced.
std::string GroupRecord(const std::vector<int32_t>& members, const std::u16string& name = u"G1") {
    TextBlockWriter w;
    w.Head("Grp", 0)
        .Head("GCom", 0)
        .Int(1)
        .Int(15)
        .Int(2)
        .Int(0)
        .Int(0)
        .Hex(name, 32)
        .Hex(u"g", 8)
        .End("GCom")
        .Int(static_cast<int64_t>(members.size()));
    for (int32_t id : members) {
        w.Int(id);
    }
    return w.End("Grp").Text();
}

TEST_F(GroupTest, NewGroup) {
    CMiraCtrlGroup group;
    const GCom_t record = group.GetGCom();
    EXPECT_EQ(std::vector<int32_t>(record.values, record.values + 5),
              (std::vector<int32_t>{0, 15, 2, 0, 0}));
    EXPECT_EQ(std::u16string(record.name), u"NoName");
    EXPECT_EQ(std::u16string(record.short_name, 6), u"NoName");
    EXPECT_EQ(record.short_name[6], 0);
    EXPECT_EQ(group.GetMemberCount(), 0);
}

TEST_F(GroupTest, MembersAreLinkedByPosition) {
    TestPoint& first = AddPoint(kTypeCoreDi, 31);
    TestPoint& second = AddPoint(kTypeCoreDo, 32);
    CMiraCtrlGroup group;
    // The identifiers are in another order than the points were added, so a link by anything but
    // position would show. The line "next" behind the record shows that loading stops right after
    // the end line.
    auto stream = Reader(GroupRecord({32, 999, 31, -1}) + "next\n");
    ASSERT_TRUE(group.LoadData(*stream));
    EXPECT_EQ(Rest(*stream), "next\n");
    EXPECT_EQ(std::u16string(group.GetGCom().name), u"G1");
    ASSERT_EQ(group.GetMemberCount(), 4);
    EXPECT_EQ(group.GetMemberId(1), 999);
    EXPECT_EQ(group.GetMemberPoint(0), &second);
    EXPECT_EQ(group.GetMemberPoint(1), nullptr) << "no point has the identifier";
    EXPECT_EQ(group.GetMemberPoint(2), &first);
    // Index 3 is inside the list and holds the identifier -1, which finds no point; index 4 is
    // past the end. Both give null.
    EXPECT_EQ(group.GetMemberPoint(3), nullptr);
    EXPECT_EQ(group.GetMemberPoint(4), nullptr);
    EXPECT_EQ(group.GetMemberId(4), -1);

    // A second record replaces the members.
    auto again = Reader(GroupRecord({31}));
    ASSERT_TRUE(group.LoadData(*again));
    ASSERT_EQ(group.GetMemberCount(), 1);
    EXPECT_EQ(group.GetMemberPoint(0), &first);
}

TEST_F(GroupTest, MemberCounts) {
    for (int32_t count : {0, -3, INT_MIN}) {
        CMiraCtrlGroup group;
        bool loaded = false;
        // With the count at 0 or below, no identifier line is read, so the end line comes next and
        // the record still loads.
        LoadPrinting(
            group,
            Replaced(GroupRecord({}), ":GCom\n0\n", ":GCom\n" + std::to_string(count) + "\n"),
            loaded);
        EXPECT_TRUE(loaded) << count;
        EXPECT_EQ(group.GetMemberCount(), 0);
    }
    // A count the file cannot hold reads what there is and fails at the end.
    CMiraCtrlGroup group;
    // The flag starts as the opposite of the expected result, so a load that never set it would
    // fail the test.
    bool loaded = true;
    // Behind the count line are "5\n", "6\n" and ":Grp\n", which is 2 + 2 + 5 = 9 bytes, so the
    // count is cut to 9. The member loop then reads the end line as if it were a member, and the
    // check for the end line finds nothing left.
    EXPECT_EQ(
        LoadPrinting(group, Replaced(GroupRecord({5, 6}), ":GCom\n2\n", ":GCom\n2147483647\n"),
                     loaded),
        "Illegal End Name of Grp\n");
    EXPECT_FALSE(loaded);
    EXPECT_LE(group.GetMemberCount(), 9);  // one per byte left after the count
}

TEST_F(GroupTest, DamagedRecordsPrintTheirLineAndFail) {
    const std::string good = GroupRecord({1});
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {Replaced(good, ":S\nGrp", "S\nGrp"), "No StartBlock of Grp\n"},
        {Replaced(good, "Grp\n0\n", "Group\n0\n"), "Illegal Start Name of Grp\n"},
        {Replaced(good, "Grp\n0\n", "Grp\n2\n"), "Illegal Version of Grp\n"},
        {Replaced(good, ":Grp\n", ":GRP\n"), "Illegal End Name of Grp\n"},
        {Replaced(good, "GCom\n0\n", "GCom\n3\n"), ""},
    };
    // The first four cases each break one part of the frame and expect that part's text. The last
    // breaks the common block inside it, where LoadData returns before the end line is checked, so
    // none of the frame's texts appears.
    for (const auto& c : cases) {
        CMiraCtrlGroup group;
        bool loaded = true;
        EXPECT_EQ(LoadPrinting(group, c.text, loaded), c.printed) << c.text;
        EXPECT_FALSE(loaded);
    }
    // A damaged record is reported through the return value and does not count as a fatal error.
    EXPECT_EQ(fatal_calls_, 0);
}

}  // namespace
