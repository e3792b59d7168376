// An area object on its own: free and initialised states, members, display
// names, and the "Area" record.
#include "points/core/area/ctrl_area.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/strings/utl_name.h"
#include "points/core/area/area_test_support.h"

namespace {

using AreaTest = RegisteredPointsTest;

// Resolves a name as a reader would see it: a catalogue number is looked up in the language of the
// preferences, while a stored name is the same in every language.
std::u16string NameText(const CUtlName& name, const UserPrefs_t& prefs) {
    const CBasicStr<char16_t> text = name.IsFromCatalogue()
                                         ? CStringManager::GetString(prefs, name.GetStringId())
                                         : name.GetName();
    return std::u16string(text.GetString());
}

TEST_F(AreaTest, FreeAndInitialised) {
    CMiraCtrlArea area;
    EXPECT_FALSE(area.IsValid());
    EXPECT_EQ(area.GetId(), -1);
    EXPECT_EQ(area.GetParent(), -1);
    EXPECT_EQ(area.GetACom().common_value, 1000);
    EXPECT_EQ(area.GetDispState().item_status, kItemStatusArea);

    const struct {
        int32_t id;
        int32_t common_value;
    } cases[] = {{10, 1010}, {1, 1000}, {101, 1000}, {0, 1000}};
    for (const auto& c : cases) {
        // A member is added before each Init, so the count of 0 below shows that Init dropped it.
        // In the first row the area is still free; AddMember does not look at the valid flag.
        area.AddMember(Pnt(5));
        area.Init(c.id, u"Floor", 3);
        EXPECT_TRUE(area.IsValid());
        EXPECT_EQ(area.GetId(), c.id);
        EXPECT_EQ(area.GetACom().common_value, c.common_value);
        EXPECT_EQ(area.GetParent(), 3);
        EXPECT_EQ(area.GetMemberCount(), 0) << "Init starts from a reset area";
        EXPECT_EQ(std::u16string(area.GetACom().name), u"Floor");
    }

    // A name of 32 units fills the field; the rest of a longer one is not read.
    const std::u16string long_name(40, u'x');
    area.Init(102, long_name.c_str(), 0);
    // The length is given because the 32 units fill the field without a NUL; building the string
    // from the pointer alone would read past it.
    EXPECT_EQ(std::u16string(area.GetACom().name, 32), long_name.substr(0, 32));
    // The field still holds 32 units from the call before, so an empty name here comes from the
    // Reset inside Init.
    area.Init(103, nullptr, 0);
    EXPECT_EQ(area.GetACom().name[0], 0);

    area.Reset();
    EXPECT_FALSE(area.IsValid());
    EXPECT_EQ(area.GetId(), -1);
    EXPECT_EQ(area.GetParent(), -1);
}

TEST_F(AreaTest, SystemAreasAreOneToTen) {
    // 0 and 11 are the neighbours of the range. 0 fails here although the top area has a catalogue
    // name.
    for (int32_t id : {-1, 0, 11, 101, INT_MIN}) {
        EXPECT_FALSE(CMiraCtrlArea::IsSystemArea(id)) << id;
    }
    for (int32_t id = 1; id <= 10; ++id) {
        EXPECT_TRUE(CMiraCtrlArea::IsSystemArea(id)) << id;
    }
}

TEST_F(AreaTest, MembersAreKeptOnceEach) {
    CMiraCtrlArea area;
    for (const CMiraCtrlAreaPntID& m : {Pnt(7), Sub(7), Pnt(7), Pnt(8), Sub(7)}) {
        area.AddMember(m);
    }
    // Pnt(7) goes in, Sub(7) differs from it by type and goes in, the second Pnt(7) is dropped,
    // Pnt(8) goes in and the last Sub(7) is dropped. The three left keep the order of their first
    // appearance.
    ASSERT_EQ(area.GetMemberCount(), 3);
    EXPECT_EQ(area.GetMember(0), Pnt(7));
    EXPECT_EQ(area.GetMember(1), Sub(7));
    EXPECT_EQ(area.GetMember(2), Pnt(8));
    // Index 3 is one past the last member; it gives the same default pair as a negative index.
    EXPECT_EQ(area.GetMember(3), CMiraCtrlAreaPntID{});
    EXPECT_EQ(area.GetMember(-1), CMiraCtrlAreaPntID{});
}

TEST_F(AreaTest, FixedAreasAreNamedByTheCatalogue) {
    const struct {
        int32_t id;
        int32_t message;
        std::u16string english;
    } cases[] = {
        {0, 3016, u"Top"},       {1, 3030, u"All"},        {2, 2291, u"Indoor"},
        {3, 795, u"Ventilator"}, {4, 3029, u"Dio"},        {5, 2288, u"Analog "},
        {6, 2295, u"Pulse "},    {7, 2293, u"Outdoor"},    {8, 3028, u"Chiller"},
        {9, 4537, u"ARVENA"},    {10, 4571, u"HW System"},
    };
    for (const auto& c : cases) {
        CMiraCtrlArea area;
        // The stored name differs from the catalogue texts, so the checks below show that GetName
        // passes over it for identifiers 0 to 10.
        area.Init(c.id, u"stored name", 0);
        CUtlName name;
        area.GetName(name);
        EXPECT_TRUE(name.IsFromCatalogue()) << c.id;
        EXPECT_EQ(name.GetStringId(), c.message) << c.id;
        EXPECT_EQ(SystemAreaMessage(c.id), c.message);
        // The expected texts belong to language 2 and include the trailing space of "Analog " and
        // "Pulse ".
        EXPECT_EQ(NameText(name, Language(2)), c.english) << c.id;
        // The text follows the reader's language: each table's own text.
        for (int32_t language : {0, 3, 7, 42}) {
            EXPECT_EQ(NameText(name, Language(language)),
                      std::u16string(
                          CStringManager::GetString(Language(language), c.message).GetString()));
        }
    }
}

TEST_F(AreaTest, OtherAreasCarryTheirStoredName) {
    // 11 is the first identifier after the fixed ones. -1 is also the identifier of a free area,
    // but Init still stores a name under it and GetName returns that name.
    for (int32_t id : {11, 101, 5000, -1, -5}) {
        CMiraCtrlArea area;
        area.Init(id, u"Floor 3 east", 0);
        CUtlName name;
        // The name starts as a catalogue number, so the check below shows that SetName replaces it
        // rather than leaving the number in force.
        name.SetStringId(3016);
        area.GetName(name);
        EXPECT_FALSE(name.IsFromCatalogue()) << id;
        EXPECT_EQ(SystemAreaMessage(id), -1);
        EXPECT_EQ(NameText(name, Language(0)), u"Floor 3 east") << id;
    }
}

TEST_F(AreaTest, RecordWithMembersAndParent) {
    CMiraCtrlArea area;
    auto stream =
        Reader(AreaRecord(101, u"Floor 1", {Pnt(4), Sub(102), Pnt(4), {7, 9}}, 0) + "next\n");
    ASSERT_TRUE(area.LoadData(*stream));
    EXPECT_TRUE(area.IsValid());
    EXPECT_EQ(area.GetId(), 101);
    EXPECT_EQ(std::u16string(area.GetACom().name), u"Floor 1");
    EXPECT_EQ(area.GetParent(), 0);
    // Pairs are kept as they come: no check for equal pairs or for the type.
    ASSERT_EQ(area.GetMemberCount(), 4);
    EXPECT_EQ(area.GetMember(2), Pnt(4));
    EXPECT_EQ(area.GetMember(3), (CMiraCtrlAreaPntID{7, 9}));
    // Reading stops right after the ":Area" line, so the next record can be read from the same
    // stream.
    EXPECT_EQ(Rest(*stream), "next\n");
}

TEST_F(AreaTest, RecordMemberCountsOfZeroOrLessGiveNoMembers) {
    // With such a count the member loop does not run and the next line is taken as the parent
    // marker, so the record stays in step up to its end line.
    for (int32_t count : {0, -3, INT_MIN}) {
        CMiraCtrlArea area;
        bool loaded = false;
        EXPECT_EQ(LoadPrinting(area, AreaRecordLines(102, u"", count, {}), loaded), "");
        EXPECT_TRUE(loaded) << count;
        EXPECT_EQ(area.GetMemberCount(), 0);
        EXPECT_EQ(area.GetParent(), 0);
    }
}

TEST_F(AreaTest, DamagedRecordsPrintTheirLineAndFail) {
    const std::string good = AreaRecord(101, u"A", {Pnt(1)});
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {Replaced(good, ":S\nArea", "S\nArea"), "No StartBlock of Area\n"},
        {Replaced(good, "Area\n0\n", "Aera\n0\n"), "Illegal Start Name of Area\n"},
        {Replaced(good, "Area\n0\n", "Area\n1\n"), "Illegal Version of Area\n"},
        {Replaced(good, ":Area\n", ":Area \n"), "Illegal End Name of Area\n"},
        {Replaced(good, ":Area\n", ""), "Illegal End Name of Area\n"},
        // The common record's own version rule fails the record silently.
        {Replaced(good, "ACom\n0\n", "ACom\n1\n"), ""},
        {"", "No StartBlock of Area\n"},
    };
    for (const auto& c : cases) {
        CMiraCtrlArea area;
        // Starts as true, so the check for false proves that LoadData itself reported the failure.
        bool loaded = true;
        EXPECT_EQ(LoadPrinting(area, c.text, loaded), c.printed) << c.text;
        EXPECT_FALSE(loaded);
        // LoadData sets the valid flag as its last step, so an object that was free before a
        // failed read stays free, even when only the end line was wrong.
        EXPECT_FALSE(area.IsValid());
    }
    EXPECT_EQ(fatal_calls_, 0);
}

TEST_F(AreaTest, RecordCountBeyondTheFileIsCutToIt) {
    // A count that the file cannot hold costs no more than the file: the
    // record reads to the end and fails at its end line.
    for (int32_t count : {INT_MAX, 1000000, 3}) {
        CMiraCtrlArea area;
        bool loaded = true;
        // With a count of 3 the pairs are (2, 11), (2, 12) and then the parent line with the
        // ":Area" line, so nothing is left for the parent marker or the end line. The two larger
        // counts are cut by the bytes left and run past the end of the text in the same way.
        EXPECT_EQ(LoadPrinting(area, AreaRecordLines(103, u"", count, {2, 11, 2, 12}), loaded),
                  "Illegal End Name of Area\n");
        EXPECT_FALSE(loaded) << count;
        // At most one member per two bytes left after the count (18 here).
        EXPECT_LE(area.GetMemberCount(), 9);
        // A failed record keeps the members it had read, so the first pair is still there.
        EXPECT_EQ(area.GetMember(0), Pnt(11));
    }
}

}  // namespace
