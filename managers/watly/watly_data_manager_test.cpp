/*
 * Stores hand-built records in a scratch file system, constructs a manager over a fake point model
 * and checks what its getters return. The record builders write the stored layouts field by field,
 * and the tests vary them or cut them short. Since the manager's constructor does the loading, a
 * file must be stored before the manager is made. A rejected file must leave the same values as a
 * missing one, so both situations go through the same helpers for the defaults. Only the last test
 * takes the process-wide manager, which is built on the system's point model instead of the fake
 * one.
 */
#include "managers/watly/watly_data_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "foundation/files/files_test_fixture.h"
#include "points/point_model_test_support.h"
#include "tests/support/le_writer.h"

namespace {

// The bits of a single-precision value, as the files store it.
int32_t FloatBits(float value) {
    int32_t bits = 0;
    // Copying the bytes keeps the exact bit pattern; a cast to int32_t would convert 21.04 to 21
    // instead.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class WatlyDataManagerTest : public ScratchFfsTest {
protected:
    void SetUp() override {
        // The override replaces the base's SetUp, so the scratch file system is prepared only
        // because it is called here.
        ScratchFfsTest::SetUp();
        // The point model as the manager sees it: area 2 and the pulse
        // inputs.
        for (const int32_t id : {21, 22, 23}) {
            // These three ids become the default setup entries, in this order, so the setup checks
            // expect 21 + i at index i.
            points_.List(id, 2);
        }
        // Two points of type 5 and one of type 30. The manager collects type 5 first and appends
        // type 30, which gives 51, 52 and 301 the cache indexes 0, 1 and 2.
        for (const auto& [id, type] : {std::pair{51, 5}, std::pair{52, 5}, std::pair{301, 30}}) {
            FakePoint pulse;
            pulse.id = id;
            pulse.type = type;
            points_.Add(pulse);
        }
    }

    // The record is stored compressed under the name with ".gz" added, while the manager opens the
    // plain name; finding the compressed file is left to the file layer.
    void Store(const std::string& name, const LeWriter& record) {
        Put("/FLASH/" + name + ".gz", GzipText(record.bytes()));
    }

    FakePointModel points_;
};

// Holds after a missing file and after a rejected one. An ASSERT that fails in a helper like this
// leaves only the helper, and the calling test goes on.
void ExpectDefaultEnergyTypes(const CWatlyDataManager& m) {
    ASSERT_EQ(m.GetEnergyTypes().GetSize(), 3);
    const int32_t expected[3][3] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 1}};
    for (int32_t i = 0; i < 3; ++i) {
        const WatlyDBEngyType_t& t = m.GetEnergyTypes()[i];
        EXPECT_EQ(t.id, expected[i][0]);
        EXPECT_EQ(t.value1, expected[i][1]);
        EXPECT_EQ(t.value2, expected[i][2]);
        // The defaults set just the id and the two values; the name, flags and amounts are checked
        // to show that a slot reused after a partial read was replaced whole.
        EXPECT_EQ(t.name.GetLength(), 0);
        EXPECT_EQ(t.flag1, 0);
        EXPECT_EQ(t.flag2, 0);
        for (int32_t b = 0; b < 8; ++b) {
            EXPECT_EQ(t.amount1[b], 0);
            EXPECT_EQ(t.amount2[b], 0);
        }
    }
}

void ExpectDefaultRules(const CWatlyDataManager& m) {
    ASSERT_EQ(m.GetRules().GetSize(), 2);
    EXPECT_EQ(m.GetRuleSetting(), 3);
    for (int32_t r = 0; r < 2; ++r) {
        const CWatlyOperationRule& rule = m.GetRules()[r];
        // Rule 0 has kind 1 and name message 4024, rule 1 has kind 2 and message 4025.
        EXPECT_EQ(rule.GetKind(), r + 1);
        EXPECT_EQ(rule.GetName().GetStringId(), 4024 + r);
        // The default setter writes neither this byte nor the calendar. After a rejected file
        // their zeros therefore depend on the rules being reset first.
        EXPECT_EQ(rule.GetByte(), 0);
        EXPECT_EQ(rule.GetCalendar().GetSize(), 0);
        for (int32_t p = 0; p < CWatlyOperationRule::kPatternCount; ++p) {
            const auto& entries = rule.GetPattern(p).GetDetails().GetEntries();
            EXPECT_EQ(rule.GetPattern(p).GetType(), p);
            // Patterns 0 to 6 are the weekdays and get one entry each; 7 to 11 stay empty. Default
            // entries are appended, so a rule that was not reset could show more than one here.
            ASSERT_EQ(entries.GetSize(), p < 7 ? 1 : 0);
            if (p < 7) {
                const CWatlyConst::OperationRuleInfo_t& e = entries[0];
                EXPECT_EQ(e.period.GetStartHour(), 9);
                EXPECT_EQ(e.period.GetEndHour(), 21);
                EXPECT_EQ(e.first_temp, TempValue_t::FromFloat(24.0f));
                EXPECT_EQ(e.second_temp, TempValue_t::FromFloat(24.0f));
                // The three bytes of an entry carry the value given to its rule, 0 for the first
                // and 1 for the second, which equals r.
                EXPECT_EQ(e.value1, r);
                EXPECT_EQ(e.value3, r);
            }
        }
    }
    EXPECT_EQ(m.GetRules()[0].GetPattern(0).GetName().GetStringId(), 3646);  // Sunday
    EXPECT_EQ(m.GetRules()[0].GetPattern(2).GetName().GetStringId(), 3641);  // Tuesday
    EXPECT_FALSE(m.GetRules()[0].GetPattern(7).GetName().IsFromCatalogue());
    // Pattern 11 is the fifth after the seven weekdays, and its name is plain text, not a
    // catalogue message.
    EXPECT_EQ(std::u16string(m.GetRules()[0].GetPattern(11).GetName().GetName().GetString()),
              u"Ex5");
}

void ExpectDefaultSetup(const CWatlyDataManager& m) {
    for (int32_t i = 0; i < CWatlyDataManager::kSetupTextCount; ++i) {
        EXPECT_EQ(m.GetSetupText(i).GetLength(), 0);
    }
    EXPECT_EQ(m.GetSetupFlag(), 0);
    EXPECT_EQ(m.GetSetupValue(), 1);
    ASSERT_EQ(m.GetSetupEntries().GetSize(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m.GetSetupEntries()[i].point_id, 21 + i);
        EXPECT_EQ(m.GetSetupEntries()[i].value1, 0);
        EXPECT_EQ(m.GetSetupEntries()[i].value2, -1);
    }
}

TEST_F(WatlyDataManagerTest, WithoutFilesEverythingHasItsDefaults) {
    const CWatlyDataManager m(points_);
    EXPECT_EQ(m.GetGroups().GetSize(), 0);
    ExpectDefaultEnergyTypes(m);
    ExpectDefaultRules(m);
    ExpectDefaultSetup(m);
    const CWatlyPiEnergyDataCache& cache = m.GetPiCache();
    ASSERT_EQ(cache.GetSize(), 3);
    EXPECT_EQ(cache.FindIndex(51), 0);
    EXPECT_EQ(cache.FindIndex(52), 1);
    EXPECT_EQ(cache.FindIndex(301), 2);
    // An id that is not a pulse input has no index.
    EXPECT_EQ(cache.FindIndex(7), -1);
    EXPECT_EQ(cache.GetDaily(2)->point_id, 301);
    EXPECT_EQ(cache.GetMonthly(1)->point_id, 52);
    EXPECT_EQ(cache.GetMonthly(1)->slots[61].value, 0.0);
}

// A stored group: id, name, members, five plan and five result blocks (the
// last result block cut to `last_result` bytes).
LeWriter& Group(LeWriter& r, int32_t id, const std::u16string& name, int32_t members,
                size_t last_result = 3964) {
    r.I32(id).Wide(name, 16).I32(members);
    for (int32_t m = 0; m < members; ++m) {
        // Member values depend on the group and the position: member 1 of group 7 is stored as 701
        // and -1.
        r.I32(id * 100 + m).I32(-m);
    }
    for (int32_t p = 0; p < 5; ++p) {
        // A plan block is 3364 bytes, a 4-byte number and 3360 filler bytes. The number p + 10
        // differs from the default block's p, so a loaded plan can be told from one left as made.
        r.I32(p + 10).Raw(std::string(3360, static_cast<char>(0xAB)));
    }
    for (int32_t p = 0; p < 5; ++p) {
        // Result blocks have no number written separately; every byte is p, so block 3 ends with a
        // 3 at offset 3963.
        r.Raw(std::string(p < 4 ? 3964 : last_result, static_cast<char>(p)));
    }
    return r;
}

TEST_F(WatlyDataManagerTest, GroupsAndEnergyTypesAreReadWhole) {
    LeWriter r;
    r.Raw("WatlyYojitsu Ver.1").I32(2);
    Group(r, 7, u"Office", 2);
    Group(r, 8, u"Shop", 0);
    // One energy type follows its count: id, 16-character name, two values, then twice a flag with
    // 8 amount bytes. The flags and fill bytes differ, so swapped halves would be noticed.
    r.I32(1)
        .I32(42)
        .Wide(u"Gas", 16)
        .I32(5)
        .I32(6)
        .U8(1)
        .Raw(std::string(8, static_cast<char>(0x11)))
        .U8(0)
        .Raw(std::string(8, static_cast<char>(0x22)));
    Store("WatlyYojitsu.dat", r);
    const CWatlyDataManager m(points_);
    ASSERT_EQ(m.GetGroups().GetSize(), 2);
    const CWatlyEnergyGroup& g = m.GetGroups()[0];
    EXPECT_EQ(g.GetId(), 7);
    EXPECT_EQ(std::u16string(g.GetName().GetName().GetString()), u"Office");
    ASSERT_EQ(g.GetMembers().GetSize(), 2);
    EXPECT_EQ(g.GetMembers()[1].value1, 701);
    EXPECT_EQ(g.GetMembers()[1].value2, -1);
    EXPECT_EQ(g.GetPlan(4).block[0], 14);
    // Offset 3363 is the last byte of the 3364-byte plan block, so the whole block was read.
    EXPECT_EQ(g.GetPlan(4).block[3363], 0xAB);
    EXPECT_EQ(g.GetResult(3).block[3963], 3);
    EXPECT_EQ(m.GetGroups()[1].GetMembers().GetSize(), 0);
    ASSERT_EQ(m.GetEnergyTypes().GetSize(), 1);
    const WatlyDBEngyType_t& t = m.GetEnergyTypes()[0];
    EXPECT_EQ(t.id, 42);
    EXPECT_EQ(std::u16string(t.name.GetString()), u"Gas");
    EXPECT_EQ(t.value2, 6);
    EXPECT_EQ(t.flag1, 1);
    EXPECT_EQ(t.amount1[7], 0x11);
    EXPECT_EQ(t.amount2[0], 0x22);
}

TEST_F(WatlyDataManagerTest, AGroupWithoutStoredTablesHasItsDefaultYears) {
    const CWatlyEnergyGroup g;
    EXPECT_EQ(g.GetId(), -1);
    const uint8_t* plan = g.GetPlan(3).block;
    EXPECT_EQ(plan[0], 3);
    // The year is stored low byte first: 2008 is 0xD8 at offset 4 and 0x07 at offset 5.
    EXPECT_EQ(plan[4] | plan[5] << 8, 2008);
    EXPECT_EQ(plan[6], 1);
    // Yearly records are 112 bytes apart after the 4-byte number. The thirtieth starts at 4 + 112
    // * 29 = 3252 and holds 2008 + 29 = 2037.
    EXPECT_EQ(plan[4 + 112 * 29] | plan[5 + 112 * 29] << 8, 2037);
    const uint8_t* result = g.GetResult(1).block;
    EXPECT_EQ(result[0], 1);
    // Results follow the same scheme with 132 bytes a year, so the last one starts at 4 + 132 * 29
    // = 3832.
    EXPECT_EQ(result[4 + 132 * 29] | result[5 + 132 * 29] << 8, 2037);
}

TEST_F(WatlyDataManagerTest, ARejectedYojitsuFileLeavesNoGroup) {
    // The counts are one above their limits, apart from -1, which is read as unsigned 4294967295
    // and so exceeds 30 as well. The wrong-magic record is otherwise a valid empty file, so only
    // its text can cause the rejection.
    const struct {
        const char* what;
        LeWriter record;
    } cases[] = {
        {"31 groups", LeWriter().Raw("WatlyYojitsu Ver.1").I32(31)},
        {"-1 groups", LeWriter().Raw("WatlyYojitsu Ver.1").I32(-1)},
        {"another magic", LeWriter().Raw("WatlyYojitsu Ver.2").I32(0).I32(0)},
        {"101 members", LeWriter().Raw("WatlyYojitsu Ver.1").I32(1).I32(1).Wide(u"", 16).I32(101)},
        {"31 energy types", LeWriter().Raw("WatlyYojitsu Ver.1").I32(0).I32(31)},
    };
    for (const auto& c : cases) {
        Store("WatlyYojitsu.dat", c.record);
        const CWatlyDataManager m(points_);
        EXPECT_EQ(m.GetGroups().GetSize(), 0) << c.what;
        ExpectDefaultEnergyTypes(m);
    }
    // The first group loads whole before the second fails, so the list already has two slots and
    // must be emptied again by the defaults.
    LeWriter cut;
    cut.Raw("WatlyYojitsu Ver.1").I32(2);
    Group(cut, 1, u"A", 1);
    Group(cut, 2, u"B", 1, 100);  // ends inside the fifth result block
    Store("WatlyYojitsu.dat", cut);
    const CWatlyDataManager m(points_);
    EXPECT_EQ(m.GetGroups().GetSize(), 0);
    ExpectDefaultEnergyTypes(m);

    // Energy types read whole before the cut one leave nothing of theirs in
    // the slots the defaults take.
    LeWriter types;
    types.Raw("WatlyYojitsu Ver.1").I32(0).I32(5);
    for (int32_t i = 0; i < 4; ++i) {
        types.I32(40 + i).Wide(u"Gas", 16).I32(5).I32(6).U8(1);
        types.Raw(std::string(8, static_cast<char>(0x11))).U8(1);
        types.Raw(std::string(8, static_cast<char>(0x22)));
    }
    // The fifth type stops after its first value. By then the list has five slots, four of them
    // filled, and the defaults shrink it to three and overwrite those.
    types.I32(44).Wide(u"Cut", 16).I32(5);
    Store("WatlyYojitsu.dat", types);
    ExpectDefaultEnergyTypes(CWatlyDataManager(points_));
}

// A stored rule: kind, byte, name mode and name, twelve patterns (pattern 2
// of type `type2` with `entries` entries from `first_hour` to `end_hour`),
// then the calendar's count.
LeWriter& Rule(LeWriter& r, int32_t kind, int32_t name_mode, int32_t type2 = 2, int32_t entries = 1,
               uint8_t first_hour = 8, int32_t calendar = 0, uint8_t end_hour = 24) {
    r.I32(kind).U8(7).I32(name_mode).Wide(u"Stored rule", 16);
    for (int32_t p = 0; p < 12; ++p) {
        r.I32(p == 2 ? type2 : p).Wide(u"Stored", 15);
        const int32_t n = p == 2 ? entries : 0;
        r.I32(n);
        for (int32_t e = 0; e < n; ++e) {
            // Entry e starts at first_hour + e, so several entries have different start hours but
            // share one end hour.
            r.U8(static_cast<uint8_t>(first_hour + e)).U8(0).U8(end_hour).U8(0);
            r.I32(FloatBits(21.04f)).I32(FloatBits(-3.0f)).U8(1).U8(2).U8(3);
        }
    }
    return r.I32(calendar);
}

TEST_F(WatlyDataManagerTest, OperationRulesAreReadAsStored) {
    LeWriter r;
    r.Raw("WatlyUnyou Ver.1").I32(3);
    Rule(r, 1, 1);
    Rule(r, 3, 1, 8, 2);  // name mode 1 with kind 3: the stored text
    Rule(r, 2, 0, 2, 0);
    // The setting comes after all the rules; 9 differs from the default 3, so the check shows it
    // was read.
    r.I32(9);
    Store("WatlyUnyou.dat", r);
    const CWatlyDataManager m(points_);
    ASSERT_EQ(m.GetRules().GetSize(), 3);
    EXPECT_EQ(m.GetRuleSetting(), 9);
    const CWatlyOperationRule& first = m.GetRules()[0];
    EXPECT_EQ(first.GetName().GetStringId(), 4024);
    EXPECT_EQ(first.GetByte(), 7);
    // The record stores the text "Stored" for this pattern too, but a weekday type takes its name
    // from the catalogue; type 8 below keeps the stored text.
    EXPECT_EQ(first.GetPattern(2).GetName().GetStringId(), 3641);  // type 2 is "Tuesday"
    ASSERT_EQ(first.GetPattern(2).GetDetails().GetEntries().GetSize(), 1);
    const CWatlyConst::OperationRuleInfo_t& e = first.GetPattern(2).GetDetails().GetEntries()[0];
    EXPECT_EQ(e.period.GetStartHour(), 8);
    EXPECT_EQ(e.period.GetEndHour(), 24);
    // The file holds 21.04, so this also shows that the loaded temperature does not keep the extra
    // 0.04.
    EXPECT_EQ(e.first_temp, TempValue_t::FromFloat(21.0f));
    EXPECT_EQ(e.second_temp, TempValue_t::FromFloat(-3.0f));
    EXPECT_EQ(e.value2, 2);
    const CWatlyOperationRule& second = m.GetRules()[1];
    EXPECT_FALSE(second.GetName().IsFromCatalogue());
    EXPECT_EQ(std::u16string(second.GetName().GetName().GetString()), u"Stored rule");
    EXPECT_EQ(std::u16string(second.GetPattern(2).GetName().GetName().GetString()), u"Stored");
    EXPECT_EQ(second.GetPattern(2).GetType(), 8);
    EXPECT_EQ(second.GetPattern(2).GetDetails().GetEntries().GetSize(), 2);
    EXPECT_EQ(m.GetRules()[2].GetName().GetStringId(), -1);  // name mode 0: the stored text
}

TEST_F(WatlyDataManagerTest, ARejectedUnyouFileGivesTheTwoDefaultRules) {
    const struct {
        const char* what;
        int32_t entries;
        uint8_t first_hour;
        int32_t calendar;
        uint8_t end_hour;
    } cases[] = {
        {"11 entries in a pattern", 11, 0, 0, 24},
        {"a period from 25:00 to 23:00", 1, 25, 0, 23},
        {"a period that ends at 25:00", 1, 8, 0, 25},
        {"a calendar count beyond the file", 1, 8, 1000, 24},
    };
    for (const auto& c : cases) {
        LeWriter r;
        r.Raw("WatlyUnyou Ver.1").I32(1);
        Rule(r, 1, 1, 2, c.entries, c.first_hour, c.calendar, c.end_hour);
        // Only these four bytes follow the calendar count, far too few for 1000 entries.
        r.I32(9);
        Store("WatlyUnyou.dat", r);
        SCOPED_TRACE(c.what);
        ExpectDefaultRules(CWatlyDataManager(points_));
    }
    Store("WatlyUnyou.dat", LeWriter().Raw("WatlyUnyou Ver.1").I32(11));
    ExpectDefaultRules(CWatlyDataManager(points_));
    // A count of 0 is accepted, but the file ends before the setting, which makes it a short read.
    Store("WatlyUnyou.dat", LeWriter().Raw("WatlyUnyou Ver.1").I32(0));  // no rule setting
    ExpectDefaultRules(CWatlyDataManager(points_));
}

LeWriter SetupFile(int32_t count) {
    LeWriter r;
    r.Raw("WatlySESetup Ver.1").Wide(u"Title", 16).Wide(u"a", 8).Wide(u"b", 8).Wide(u"c", 8);
    r.U8(1).I32(5).I32(count);
    for (int32_t i = 0; i < count; ++i) {
        // The first two entries belong to indoor units 22 and 23; the rest, from 1002 on, match no
        // default entry and are passed over.
        const int32_t id = i == 0 ? 22 : (i == 1 ? 23 : 1000 + i);
        r.I32(id).I32(i + 1).I32(i + 2);
    }
    return r;
}

TEST_F(WatlyDataManagerTest, SetupEntriesOfIndoorUnitsTakeTheStoredValues) {
    // 512 is the largest count accepted.
    Store("WatlySESetup.dat", SetupFile(512));
    const CWatlyDataManager m(points_);
    EXPECT_EQ(std::u16string(m.GetSetupText(0).GetString()), u"Title");
    EXPECT_EQ(std::u16string(m.GetSetupText(3).GetString()), u"c");
    EXPECT_EQ(m.GetSetupFlag(), 1);
    EXPECT_EQ(m.GetSetupValue(), 5);
    const auto& entries = m.GetSetupEntries();
    ASSERT_EQ(entries.GetSize(), 3);
    EXPECT_EQ(entries[0].value1, 0);  // point 21 is not in the file
    EXPECT_EQ(entries[0].value2, -1);
    EXPECT_EQ(entries[1].value1, 1);
    EXPECT_EQ(entries[1].value2, 2);
    EXPECT_EQ(entries[2].value1, 2);
    EXPECT_EQ(entries[2].value2, 3);
}

TEST_F(WatlyDataManagerTest, ARejectedSetupFileKeepsNothingOfIt) {
    // The count is checked after the texts, flag and value have been read, so those were already
    // changed and must be set back.
    Store("WatlySESetup.dat", SetupFile(513));
    ExpectDefaultSetup(CWatlyDataManager(points_));
    const std::string three = SetupFile(3).bytes();
    // Dropping 4 bytes removes the last value of the third entry. Units 22 and 23 have taken their
    // stored values by then, so the defaults must be restored over them.
    Put("/FLASH/WatlySESetup.dat.gz", GzipText(three.substr(0, three.size() - 4)));
    ExpectDefaultSetup(CWatlyDataManager(points_));  // the third entry is cut short
}

TEST_F(WatlyDataManagerTest, CreateMakesOneManager) {
    // The manager made here stays for the rest of the process, and the fixture's points have no
    // influence on it.
    CWatlyDataManager* const made = CWatlyDataManager::create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CWatlyDataManager::create(), made);
    EXPECT_EQ(GetWatlyDataManager(), made);
}

}  // namespace
