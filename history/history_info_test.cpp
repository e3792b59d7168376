/*
 * Checks how a history record is filled, cleared and turned into display texts. A record keeps
 * both an id and a copy of the name: setters look the name up and copy it into a fixed field,
 * while the name getters as a rule prefer the current name and fall back to the copy. Users,
 * areas, points and groups have to be in place before a record is touched, so tests fill the
 * fakes, or load an accounts file, first. The table tests make a new record for each row, so no
 * row depends on the one before.
 */
#include "history/history_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "history/history_test_fakes.h"
#include "stores/accounts/auth_test_fixture.h"

namespace {

class HistoryInfoTest : public HistoryFixture {};

// A name that is given by message number reads as empty text here. The tests therefore tell it
// from a name that really is empty by IsFromCatalogue() and GetStringId().
std::u16string NameText(const CUtlName& name) {
    return U(name.GetName());
}

TEST_F(HistoryInfoTest, ClearResetsOnlyTheGroupsOfTheMask) {
    // The fields get values unlike their cleared ones, so a field that Clear() misses shows up.
    CKroHistoryInfo r(0x24100001);
    r.key = 7;
    r.time = 9;
    r.objectKind = 2;
    r.objectName[0] = u'x';
    r.value1 = 1;
    r.valueText[0] = u'y';
    r.sourceKind = 3;
    r.sourceName[0] = u'z';
    r.port = 4;
    r.errorCode = 5;

    r.Clear(kHistoryObjectGroup);
    // A cleared object has kind 4, not 0, because kind 0 already means a user; a zero here would
    // make an empty object read as user 0.
    EXPECT_EQ(r.objectKind, 4);
    EXPECT_EQ(r.objectName[0], u'\0');
    EXPECT_EQ(r.value1, 1);
    EXPECT_EQ(r.key, 7u);
    EXPECT_EQ(r.eventCode, 0x24100001u);
    EXPECT_EQ(r.time, 9);

    r.Clear(kHistoryValueGroup | kHistorySourceGroup | kHistoryTargetGroup);
    EXPECT_EQ(r.value1, 0);
    EXPECT_EQ(r.valueText[0], u'\0');
    EXPECT_EQ(r.sourceKind, 0);
    EXPECT_EQ(r.sourceName[0], u'\0');
    EXPECT_EQ(r.port, 0);
    EXPECT_EQ(r.errorCode, 0);
    EXPECT_EQ(r.key, 7u);  // 14 is not the whole mask

    // Key, event code and time belong to no single group. They go only with the full mask, which
    // is why they survived both partial clears above.
    r.Clear(kHistoryAllGroups);
    EXPECT_EQ(r.key, 0u);
    EXPECT_EQ(r.eventCode, 0u);
    EXPECT_EQ(r.time, 0);
}

TEST_F(HistoryInfoTest, DumpTextsAreCutToTheirFields) {
    const std::u16string forty(40, u'n');
    const std::u16string twenty(20, u's');
    HistoryDumpFields_t f;
    f.key = ~0ull;
    // The dump holds the kind unsigned and the record holds it signed, so all bits set has to come
    // back as -1.
    f.sourceKind = 0xFFFFFFFFu;
    f.objectName = forty;
    f.valueText = u"short";
    f.sourceName = twenty;
    CKroHistoryInfo r;
    r.SetFromDump(f);
    // The first 32 of the 40 characters stay. Building a string from the bare array also shows
    // that a zero follows them, as the read would otherwise run on into the next field.
    EXPECT_EQ(std::u16string(r.objectName), forty.substr(0, 32));
    EXPECT_EQ(std::u16string(r.valueText), u"short");
    // The source name has a shorter field, so 15 of its 20 characters stay.
    EXPECT_EQ(std::u16string(r.sourceName), twenty.substr(0, 15));
    EXPECT_EQ(r.key, ~0ull);
    EXPECT_EQ(r.sourceKind, -1);

    // A second fill replaces every text, an empty one included.
    r.SetFromDump(HistoryDumpFields_t());
    EXPECT_EQ(r.objectName[0], u'\0');
    EXPECT_EQ(r.sourceName[0], u'\0');
}

TEST_F(HistoryInfoTest, EventNumberTextAndCategory) {
    // The number text comes from the low 16 bits of the code: the thousands pick the letter and
    // the rest gives three digits. 0x41101069 has 0x1069 = 4201, so the letter is the fifth, E,
    // and the text is E201. The letters end at E, so 4999 is the last value with a text and 5000
    // has none.
    const struct {
        uint32_t code;
        const char16_t* number;  // null: no text
        // The category comes from single bits of the top byte, and exactly one of them must be
        // set. 0x24 has the control bit beside 0x20, which is no category; 0x25 has the error bit
        // as well, so the answer is 0.
        uint32_t category;
    } cases[] = {
        {0x24100817, u"C071", kHistoryCategoryControl},
        {0x41101069, u"E201", kHistoryCategoryError},
        {0x42100000 + 4999, u"E999", kHistoryCategoryRelease},
        {0x28100000 + 5000, nullptr, kHistoryCategorySettings},
        {0x30100000 + 65535, nullptr, kHistoryCategoryStatus},
        {0x20100001, u"A001", 0},  // no category
        {0x25100001, u"A001", 0},  // two categories
        {0x80100001, u"A001", kHistoryCategoryOther},
        {0x81100001, u"A001", 0},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r(c.code);
        // The old text shows that a code without a number empties the output instead of leaving it
        // as it was.
        CBasicStr<char16_t> text(u"old");
        EXPECT_EQ(r.GetEventNoText(text), c.number != nullptr) << std::hex << c.code;
        EXPECT_EQ(U(text), c.number != nullptr ? c.number : u"") << std::hex << c.code;
        EXPECT_EQ(r.GetCategory(), c.category) << std::hex << c.code;
    }
}

TEST_F(HistoryInfoTest, ObjectNameByKind) {
    // Ids 5, 3, 4 and 9 exist below; the neighbouring ids in the table do not, and they exercise
    // the fall back to the stored name.
    Fakes().points[5] = {u"Point five", 1, 0, 0};
    CUtlName area_by_number;
    area_by_number.SetStringId(87);
    Fakes().areas[3] = area_by_number;
    CUtlName area_by_text;
    area_by_text.SetName(CBasicStr<char16_t>(u"Hall"));
    Fakes().areas[4] = area_by_text;
    Fakes().groups[9] = {u"Group nine", 2};

    // Kind 3 takes its id as the message number itself, so 4410 needs no lookup. Kind 4 has
    // nothing to look up and shows the stored name. Kinds outside 0 to 5 are the only ones that
    // fail, and they leave the name empty.
    const struct {
        int32_t kind;
        int32_t id;
        bool found;
        const char16_t* text;
        int32_t number;  // >= 0: the name is this message
    } cases[] = {
        {0, 0, true, u"remote", -1},   // a known user's current name
        {0, 99, true, u"stored", -1},  // an unknown user: the stored name
        {1, 3, true, u"", 87},         // an area named by a message
        {1, 4, true, u"Hall", -1},     // the area's current name
        {1, 8, true, u"stored", -1},   // a gone area
        {2, 5, true, u"Point five", -1}, {2, 6, true, u"stored", -1},
        {3, 4410, true, u"", 4410},      {4, 5, true, u"stored", -1},
        {5, 9, true, u"Group nine", -1}, {5, 10, true, u"stored", -1},
        {6, 5, false, u"", -1},          {-1, 5, false, u"", -1},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r;
        r.objectKind = c.kind;
        r.objectId = c.id;
        CopyToFixedText(CBasicStr<char16_t>(u"stored"), 32, r.objectName);
        CUtlName name;
        // Starting from another name shows that each path replaces the output, the failing ones
        // included.
        name.SetName(CBasicStr<char16_t>(u"old"));
        EXPECT_EQ(r.GetObjectName(name), c.found) << c.kind << "/" << c.id;
        EXPECT_EQ(NameText(name), c.text) << c.kind << "/" << c.id;
        EXPECT_EQ(name.IsFromCatalogue(), c.number >= 0) << c.kind << "/" << c.id;
        if (c.number >= 0) {
            EXPECT_EQ(name.GetStringId(), c.number);
        }
    }
}

TEST_F(HistoryInfoTest, SourceUserName) {
    // A known user with an empty name gives an empty text, not the stored one: the fall back
    // depends on whether the user is found, not on whether the text is empty.
    const struct {
        int32_t user;
        const char16_t* text;
    } cases[] = {
        {0, u"remote"},                    // the account's current name
        {1, u""},                          // known, with an empty name
        {12, u"stored"},                   // the group entries always show the stored name
        {10, u"stored"}, {77, u"stored"},  // unknown
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r;
        r.sourceUserId = c.user;
        CopyToFixedText(CBasicStr<char16_t>(u"stored"), 15, r.sourceName);
        CBasicStr<char16_t> text(u"old");
        // The return value is the user id in the record, whether or not a name was found for it.
        EXPECT_EQ(r.GetSourceUserName(text), c.user);
        EXPECT_EQ(U(text), c.text) << c.user;
    }
}

TEST_F(HistoryInfoTest, PortAddressAndCodeTextsByDisplayType) {
    // Types 31, 33 and 38 pack two numbers into one: the low 22 bits come first and the upper 10
    // bits second. (3 << 22) | 5 therefore gives port 5 and address 5:3, and -1, with all bits
    // set, gives 4194303 and 1023. Types 1, 4 and 5 show the port counted from one, and type 16
    // shows no port.
    const struct {
        int32_t type;
        int32_t port;
        int32_t address;
        const char16_t* port_text;
        const char16_t* address_text;
    } cases[] = {
        {4, 0, 2, u"1", u"3"},
        {5, 7, -1, u"8", u"0"},
        {16, 5, 5, u"", u"A16:5"},
        {33, (3 << 22) | 5, (3 << 22) | 5, u"5", u"5:3"},
        {31, -1, -1, u"4194303", u"4194303:1023"},
        {38, 9, 0, u"9", u"0:0"},
        {1, 2, 17, u"3", u"A1:17"},
        // The texts that add one print the sum whole.
        {1, INT_MAX, INT_MAX, u"2147483648", u"A1:2147483647"},
        {5, INT_MIN, INT_MAX, u"-2147483647", u"2147483648"},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r;
        r.pointType = c.type;
        r.port = c.port;
        r.address = c.address;
        r.errorCode = 4;
        CBasicStr<char16_t> text;
        r.GetPortText(text);
        EXPECT_EQ(U(text), c.port_text) << c.type;
        r.GetAddressText(text);
        EXPECT_EQ(U(text), c.address_text) << c.type;
        r.GetErrorCodeText(text);
        // The type goes into the expected text as well, so type 4 with error code 4 has to give
        // E4:4.
        EXPECT_EQ(U(text), u"E" + U(DecimalText(c.type)) + u":4");
    }
}

TEST_F(HistoryInfoTest, WithoutThePointModelTheDisplayTextsAreEmpty) {
    // Takes away the queries that the fixture put in place. The address and error texts depend on
    // them and must come out empty, not keep the old text.
    ResetHistoryPointQueries();
    CKroHistoryInfo r;
    r.pointType = 9;
    r.address = 17;
    r.errorCode = 3;
    CBasicStr<char16_t> text(u"old");
    r.GetAddressText(text);
    EXPECT_EQ(U(text), u"");
    r.GetErrorCodeText(text);
    EXPECT_EQ(U(text), u"");
}

TEST_F(HistoryInfoTest, SetTargetPointByDisplayType) {
    // An input of type 4 has its port and address worked out from the third value alone: 13 / 4 =
    // 3 and 13 % 4 = 1. The 99 is there to show that the fourth value is not used.
    Fakes().points[1] = {u"Input", 4, 13, 99};
    // The last value, 7, replaces the address 40 for this type. Point 4 has -1 there, which means
    // not found, and so keeps 40.
    Fakes().points[2] = {u"Outdoor", 8, 2, 40, 7};
    Fakes().points[3] = {u"Virtual", 24, 0, 1, 6};
    Fakes().points[4] = {u"Outdoor, not found as one", 8, 2, 40, -1};
    Fakes().points[5] = {u"Indoor", 101, 3, 21};
    Fakes().groups[50] = {u"Hot water", 6};
    const struct {
        uint32_t code;
        int32_t id;
        int32_t kind;
        int32_t type;
        int32_t port;
        int32_t address;
        int32_t target;
    } cases[] = {
        {0x24100817, 1, 2, 4, 3, 1, 1},   // four inputs a port
        {0x24100817, 2, 2, 8, 2, 7, 2},   // the outdoor unit's Vistra address
        {0x30100471, 2, 2, 8, 2, 40, 2},  // ... except for the low-noise event
        {0x24100817, 3, 2, 24, 0, 6, 3},
        {0x24100817, 4, 2, 8, 2, 40, 4},
        {0x24100817, 5, 2, 101, 3, 21, 5},
        {0x24100817, 50, 5, 0, 6, 0, 50},  // a hot-water-supply group
        {0x24100817, 51, 4, 0, 0, 0, 0},   // nothing known: nothing changes
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r(c.code);
        // A target that is found resets the error code to 0. Only id 51, neither a point nor a
        // group, leaves the 12 in place.
        r.errorCode = 12;
        r.SetTargetPoint(c.id);
        EXPECT_EQ(r.objectKind, c.kind) << c.id;
        EXPECT_EQ(r.pointType, c.type) << c.id;
        EXPECT_EQ(r.port, c.port) << c.id;
        EXPECT_EQ(r.address, c.address) << c.id;
        EXPECT_EQ(r.targetId, c.target) << c.id;
        EXPECT_EQ(r.errorCode, c.id == 51 ? 12 : 0) << c.id;
    }
    // One record takes two targets in turn: the second must replace the object's name as well, as
    // SetTargetPoint() fills the object and not just the target fields.
    CKroHistoryInfo r(0x24100817);
    r.SetTargetPoint(1);
    EXPECT_EQ(std::u16string(r.objectName), u"Input");
    EXPECT_EQ(r.objectId, 1);
    r.SetTargetPoint(50);
    EXPECT_EQ(std::u16string(r.objectName), u"Hot water");
}

TEST_F(HistoryInfoTest, SetSourceUserMapsTheAccountKind) {
    const struct {
        int32_t user;
        int32_t kind;
        const char16_t* name;
    } cases[] = {
        {0, 2, u"remote"}, {1, 1, u""}, {10, 3, u""}, {13, 4, u""}, {99, 0, u""},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r;
        // The old name must go even when the user has none or is unknown; otherwise the record
        // would pair the new user id with another user's name.
        CopyToFixedText(CBasicStr<char16_t>(u"old"), 15, r.sourceName);
        r.SetSourceUser(c.user);
        EXPECT_EQ(r.sourceKind, c.kind) << c.user;
        EXPECT_EQ(r.sourceUserId, c.user);
        EXPECT_EQ(std::u16string(r.sourceName), c.name) << c.user;
    }
}

// Web users come from an accounts file.
class HistoryWebUsers : public auth_test::AuthFileTest {
protected:
    void TearDown() override {
        FreshAccounts();
        auth_test::AuthFileTest::TearDown();
    }
};

TEST_F(HistoryWebUsers, WebUsersAreWebSources) {
    PutAuth(auth_test::Build(auth_test::RichFile(5)));
    CKroAuthManager* accounts = CKroAuthManager::create();
    // Stops the test here on failure, as without the loaded users the checks below would say
    // nothing about web users.
    ASSERT_TRUE(accounts->Load());
    for (int32_t user : {100, 101}) {
        CKroHistoryInfo r;
        r.SetSourceUser(user);
        EXPECT_EQ(r.sourceKind, 2) << user;  // web users of kinds 3 and 4
        CBasicStr<char16_t> name;
        r.GetSourceUserName(name);
        // The second name is exactly 15 characters long, so it fills the source name field to its
        // end without being cut, and the stored copy can be compared whole.
        EXPECT_EQ(U(name), user == 100 ? u"Anna \u00c5berg" : u"fifteen chars!!");
        EXPECT_EQ(std::u16string(r.sourceName), U(name));
    }
}

TEST_F(HistoryInfoTest, ObjectSetters) {
    Fakes().points[5] = {std::u16string(40, u'p'), 1, 0, 0};
    Fakes().groups[9] = {u"Group", 2};
    CKroHistoryInfo r;
    r.SetObjectPoint(5);
    EXPECT_EQ(r.objectKind, 2);
    EXPECT_EQ(std::u16string(r.objectName), std::u16string(32, u'p'));
    // Point 6 does not exist, so the name of point 5 has to be emptied rather than kept.
    r.SetObjectPoint(6);
    EXPECT_EQ(r.objectName[0], u'\0');
    r.SetObjectMessage(4410);
    EXPECT_EQ(r.objectKind, 3);
    EXPECT_EQ(r.objectId, 4410);
    // The third value goes to pointType, not to a third value field.
    r.SetValues(1, 2, 3);
    EXPECT_EQ(r.value1 + r.value2 + r.pointType, 6);
    // The arguments are the group number, its id and the error code: the number becomes the port
    // and the id the target, while the address is set to 0.
    r.SetObjectHwsGroup(2, 9, 0x9E00);
    EXPECT_EQ(r.objectKind, 5);
    EXPECT_EQ(std::u16string(r.objectName), u"Group");
    EXPECT_EQ(r.port, 2);
    EXPECT_EQ(r.address, 0);
    EXPECT_EQ(r.targetId, 9);
    EXPECT_EQ(r.errorCode, 0x9E00);
    r.SetObjectHwsGroup(2, 10, 0);
    EXPECT_EQ(r.objectName[0], u'\0');
}

// INT64_MIN is the hard case: its positive counterpart does not fit in 64 signed bits, so it
// cannot simply be negated before its digits are taken.
TEST(HistoryDecimalText, WholeRange) {
    EXPECT_EQ(U(DecimalText(0)), u"0");
    EXPECT_EQ(U(DecimalText(-12)), u"-12");
    EXPECT_EQ(U(DecimalText(INT64_MIN)), u"-9223372036854775808");
    EXPECT_EQ(U(DecimalText(INT64_MAX)), u"9223372036854775807");
}

TEST(HistoryCopyToFixedText, NeverWritesTheTerminator) {
    // The fifth element stands where a field's terminator would be. Z must survive each copy, so a
    // field relies on that element being zero already.
    char16_t array[5] = {u'a', u'b', u'c', u'd', u'Z'};
    CopyToFixedText(CBasicStr<char16_t>(u"xyzwvu"), 4, array);
    EXPECT_EQ(std::u16string(array, 5), u"xyzwZ");
    CopyToFixedText(CBasicStr<char16_t>(u"q"), 4, array);
    // A shorter text is padded with zeros up to the four places, so nothing of xyzw is left
    // behind. The length 5 is needed because the expected text has zeros inside it.
    EXPECT_EQ(std::u16string(array, 5), std::u16string(u"q\0\0\0Z", 5));
    CopyToFixedText(nullptr, 3, 4, array);  // no text: unchanged
    EXPECT_EQ(array[0], u'q');
}

}  // namespace
