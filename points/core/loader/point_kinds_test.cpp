// The factory's table of kind tags and the comparison of a kind line.
#include "points/core/loader/point_kinds.h"

#include <gtest/gtest.h>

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
        // Its points register by an add rule of its own type.
        ASSERT_NE(kind.add, nullptr);
        EXPECT_EQ(kind.add->type, kind.type);
        const std::string name = kind.class_name;
        if (EndsWith(tag, "-P") || EndsWith(tag, "-R")) {
            // The plain form comes first in the table and has the same type.
            const PointKind* plain = FindPointKind((tag.substr(0, tag.size() - 2) + "\n").c_str());
            ASSERT_NE(plain, nullptr);
            EXPECT_LT(plain, &kind);
            EXPECT_EQ(plain->type, kind.type);
            EXPECT_TRUE(EndsWith(name, EndsWith(tag, "-P") ? "Proxy" : "Remote"));
        }
        EXPECT_TRUE(kind.type >= 1 && kind.type <= 39 && kind.type != 13 && kind.type != 14 &&
                    (kind.type < 35 || kind.type > 37));
        EXPECT_EQ(FindPointKind((tag + "\n").c_str()), &kind);
        // The factory calls the maker of every tag it finds.
        EXPECT_NE(kind.make, nullptr);
    }
    EXPECT_EQ(std::string(kinds[0].tag), "Ai");
    EXPECT_EQ(std::string(kinds[GetPointKindCount() - 1].tag), "BACnetMo");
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
