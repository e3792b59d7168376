// The factory's table of kind tags and the comparison of a kind line.
#include "points/core/loader/point_kinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "points/core/add_rule.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(PointKinds, FormsFollowTheirTagsAndRoles) {
    const PointKind* kinds = GetPointKinds();
    std::set<std::string> tags;
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        const PointKind& kind = kinds[i];
        const std::string tag = kind.tag;
        SCOPED_TRACE(tag);
        EXPECT_TRUE(tags.insert(tag).second);
        EXPECT_LT(tag.size(), 16u);  // the tag and its LF fit the kind line
        EXPECT_EQ(kind.role == UnitRole::kSub, EndsWith(tag, "-R"));
        // Its points register by an add rule, which holds its type code.
        ASSERT_NE(kind.add, nullptr);
        const std::string name = kind.class_name;
        if (EndsWith(tag, "-P") || EndsWith(tag, "-R")) {
            // The plain form comes first in the table and has the same type.
            const PointKind* plain = FindPointKind((tag.substr(0, tag.size() - 2) + "\n").c_str());
            ASSERT_NE(plain, nullptr);
            EXPECT_LT(plain, &kind);
            EXPECT_EQ(plain->add->type, kind.add->type);
            EXPECT_TRUE(EndsWith(name, EndsWith(tag, "-P") ? "Proxy" : "Remote"));
        }
        EXPECT_GT(kind.add->type, 0);
        EXPECT_EQ(FindPointKind((tag + "\n").c_str()), &kind);
        // The factory calls the maker of every tag it finds.
        EXPECT_NE(kind.make, nullptr);
    }
    EXPECT_EQ(std::string(kinds[0].tag), "Ai");
    EXPECT_EQ(std::string(kinds[GetPointKindCount() - 1].tag), "BACnetMo");
}

// A type code is a kind's own, whatever code a new kind takes: the kinds
// that share one are the forms of one rule, or units whose rules check
// inner types that do not overlap, so a lookup by type (and inner type)
// finds one kind.
TEST(PointKinds, EachTypeCodeNamesOneKind) {
    std::map<int32_t, std::set<const AddRule*>> rules_of_type;
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        rules_of_type[kinds[i].add->type].insert(kinds[i].add);
    }
    for (const auto& [type, rules] : rules_of_type) {
        SCOPED_TRACE(type);
        if (rules.size() == 1) {
            continue;
        }
        for (const AddRule* rule : rules) {
            SCOPED_TRACE(rule->op);
            EXPECT_NE(rule->checks & kAddCheckInner, 0u);
            for (const AddRule* other : rules) {
                if (other != rule) {
                    EXPECT_TRUE(rule->inner_hi < other->inner_lo ||
                                other->inner_hi < rule->inner_lo)
                        << other->op;
                }
            }
        }
    }
}

TEST(PointKinds, KindLineMustBeTheTagAndItsLineEnd) {
    for (const char* line :
         {"XrIn", "XrIn \n", " XrIn\n", "XrI\n", "XrIn-X\n", "xrin\n", "XrIn\r\n", "\n", ""}) {
        EXPECT_EQ(FindPointKind(line), nullptr) << line;
    }
    ASSERT_NE(FindPointKind("XrIn-P\n"), nullptr);
    EXPECT_EQ(std::string(FindPointKind("XrIn-P\n")->class_name), "CPntXrInnerProxy");
}

TEST(PointKinds, RoleRule) {
    EXPECT_TRUE(IsRoleAllowed(UnitRole::kMain, 0));
    EXPECT_FALSE(IsRoleAllowed(UnitRole::kMain, 1));
    EXPECT_FALSE(IsRoleAllowed(UnitRole::kSub, 0));
    EXPECT_TRUE(IsRoleAllowed(UnitRole::kSub, -4));
}

}  // namespace
