#include "history/history_row.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "history/history_row_test_support.h"

namespace {

class HistoryRowTest : public HistoryRowFixture {};

TEST_F(HistoryRowTest, RejectedRecordsLeaveEveryCellEmpty) {
    const struct {
        const char* what;
        void (*change)(CKroHistoryInfo&);
    } cases[] = {
        {"category bit 31", [](CKroHistoryInfo& r) { r.eventCode = 0x80100817; }},
        {"two categories", [](CKroHistoryInfo& r) { r.eventCode = 0x2C100817; }},
        {"no category", [](CKroHistoryInfo& r) { r.eventCode = 0x20100817; }},
        {"event number 5000", [](CKroHistoryInfo& r) { r.eventCode = 0x24100000 + 5000; }},
        {"object kind 6", [](CKroHistoryInfo& r) { r.objectKind = 6; }},
        {"source kind 22", [](CKroHistoryInfo& r) { r.sourceKind = 22; }},
        {"source kind -1", [](CKroHistoryInfo& r) { r.sourceKind = -1; }},
        {"code not in the table", [](CKroHistoryInfo& r) { r.eventCode = 0x2410000a; }},
        {"formatter refuses the value", [](CKroHistoryInfo& r) { r.eventCode = 0x41101060; }},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r = Record();
        c.change(r);
        HistoryRow_t row;
        row.cells[kHistoryCellCode].SetText(u"old");
        EXPECT_FALSE(FormatHistoryRow(r, UserPrefs_t(), row)) << c.what;
        EXPECT_EQ(Cells(row), std::vector<std::u16string>(kHistoryCellCount)) << c.what;
    }
}

TEST_F(HistoryRowTest, SourceTexts) {
    const char16_t* expected[] = {
        u"",
        u"Lumeira",
        u"Web:Op",
        u"Kro integrator",
        u"Kro integrator:Op",
        u"Schedule",
        u"Interlocking Control",
        u"Pre cl/ht",
        u"Emergency Stop",
        u"Auto Change",
        u"Heat Opt Stop",
        u"Timer Extension Settings",
        u"Temp Limit ",
        u"Sliding Temperature Settings",
        u"Setpoint Range",
        u"Unification adptr",
        u"Setback",
        u"Leakage Check",
        u"QUELOR Center",
        u"Energy Saving",
        u"Auto Ctrl",
        u"Power Limit control",
    };
    for (int32_t kind = 0; kind < 22; ++kind) {
        CKroHistoryInfo r = Record();
        r.sourceKind = kind;
        CBasicStr<char16_t> text(u"old");
        EXPECT_TRUE(MakeSourceText(r, UserPrefs_t(), text)) << kind;
        EXPECT_EQ(U(text), expected[kind]) << kind;
    }
}

TEST_F(HistoryRowTest, NameCellOfMessagesAndAreas) {
    CUtlName area;
    area.SetStringId(87);
    Fakes().areas[3] = area;
    const struct {
        int32_t kind;
        int32_t id;
        const char16_t* name;
    } cases[] = {
        {3, 4410, u"BACnet Client"},
        {1, 3, u"Name"},  // the area's name is message 87
        {3, 4761, u""},   // the catalogue's last number holds no text
        {3, 4762, u""},
        {3, -1, u""},
        {3, INT32_MIN, u""},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r = Record();
        r.objectKind = c.kind;
        r.objectId = c.id;
        HistoryRow_t row;
        ASSERT_TRUE(FormatHistoryRow(r, UserPrefs_t(), row)) << c.id;
        EXPECT_EQ(U(row.cells[kHistoryCellName]), c.name) << c.id;
    }
}

// The value in decimal, zero-padded to the width.
std::u16string Padded(int32_t value, size_t width) {
    const std::string digits = std::to_string(value);
    std::u16string text(width > digits.size() ? width - digits.size() : 0, u'0');
    for (char c : digits) {
        text += static_cast<char16_t>(c);
    }
    return text;
}

TEST_F(HistoryRowTest, DatesAndTimesAreMadeOncePerDayAndMinute) {
    HistoryRow_t row;
    ASSERT_TRUE(FormatHistoryRow(Record(), UserPrefs_t(), row));
    EXPECT_EQ(U(row.cells[kHistoryCellDate]), u"14/11/2023");
    EXPECT_EQ(U(row.cells[kHistoryCellTime]), u"22:13");
    EXPECT_EQ(U(row.cells[kHistoryCellType]), u"Control");

    // 22:13:20, 22:13:59, 22:14:00 and 22:13:20 again, then the next day.  A
    // date made again would take the next slot; a slot names the same text
    // at every row.
    CHistoryRowFormatter formatter{UserPrefs_t()};
    const int32_t offsets[] = {0, 39, 40, 0, 86400};
    const struct {
        const char16_t* date;
        int64_t date_slot;
        const char16_t* time;
        int64_t time_slot;
    } shown[] = {{u"14/11/2023", 0, u"22:13", 22 * 60 + 13},
                 {u"14/11/2023", 0, u"22:13", 22 * 60 + 13},
                 {u"14/11/2023", 0, u"22:14", 22 * 60 + 14},
                 {u"14/11/2023", 0, u"22:13", 22 * 60 + 13},
                 {u"15/11/2023", 1, u"22:13", 22 * 60 + 13}};
    std::map<int64_t, std::u16string> time_texts;
    std::map<int64_t, std::u16string> date_texts;
    for (size_t i = 0; i < std::size(offsets); ++i) {
        CKroHistoryInfo r = Record();
        r.time += offsets[i];
        HistoryRowTexts texts;
        ASSERT_TRUE(formatter.Make(r, &texts)) << i;
        EXPECT_EQ(U(formatter.MadeText(kHistoryCellDate, texts.slots[kHistoryCellDate])),
                  shown[i].date)
            << i;
        EXPECT_EQ(texts.slots[kHistoryCellDate], shown[i].date_slot) << i;
        EXPECT_EQ(U(formatter.MadeText(kHistoryCellTime, texts.slots[kHistoryCellTime])),
                  shown[i].time)
            << i;
        EXPECT_EQ(texts.slots[kHistoryCellTime], shown[i].time_slot) << i;
        for (auto [made, cell] :
             {std::pair{&date_texts, kHistoryCellDate}, std::pair{&time_texts, kHistoryCellTime}}) {
            const std::u16string text = U(formatter.MadeText(cell, texts.slots[cell]));
            const auto [at, first] = made->emplace(texts.slots[cell], text);
            EXPECT_TRUE(first || at->second == text) << i;
        }
    }
    EXPECT_EQ(date_texts.size(), 2u);
    EXPECT_EQ(time_texts.size(), 2u);
}

TEST_F(HistoryRowTest, DatesAndTimesOfManyYearsInAnyOrderAreEachRowsOwn) {
    // Times over forty years, scrambled, so that days and hours take the
    // places of others made before and come back later: each row shows the
    // date and time of its own moment.
    CHistoryRowFormatter shared{UserPrefs_t()};
    HistoryRow_t row;
    uint32_t scramble = 12345;
    for (int i = 0; i < 20000; ++i) {
        scramble = scramble * 1103515245u + 12345u;
        CKroHistoryInfo r = Record();
        r.time = static_cast<int32_t>(scramble % (40u * 365 * 86400));
        const CUtlTime local(r.time);
        ASSERT_TRUE(shared.Format(r, row.cells)) << i;
        ASSERT_EQ(U(row.cells[kHistoryCellDate]), Padded(local.GetDay(), 2) + u"/" +
                                                      Padded(local.GetMonth(), 2) + u"/" +
                                                      Padded(local.GetYear(), 4))
            << r.time;
        ASSERT_EQ(U(row.cells[kHistoryCellTime]),
                  Padded(local.GetHour(), 2) + u":" + Padded(local.GetMinute(), 2))
            << r.time;
    }
}

TEST_F(HistoryRowTest, OneFormatterForManyRowsGivesEachRowsOwnTexts) {
    // Rows of several codes, source kinds and source users, some refused,
    // through one formatter and one row, as an export makes them: each row
    // as a formatter of its own makes it, its category, number and source
    // texts as the record's own makers give them.
    Fakes().points[5] = {u"Point five", 1, 0, 3};
    const uint32_t codes[] = {0x24100817, 0x21100040, 0x211003ee, 0x221003f4,
                              0x2410000a, 0x24100817, 0x21100bb9, 0x24101388};
    const char16_t* users[] = {u"Op", u"Ab", u""};
    CHistoryRowFormatter shared{UserPrefs_t()};
    HistoryRow_t row;
    int32_t made = 0;
    for (size_t i = 0; i < std::size(codes) * 6; ++i) {
        CKroHistoryInfo r = Record();
        r.eventCode = codes[i % std::size(codes)];
        r.sourceKind = static_cast<int32_t>(i % 5);
        CopyToFixedText(CBasicStr<char16_t>(users[i % std::size(users)]), 15, r.sourceName);
        HistoryRow_t alone;
        const bool made_alone = FormatHistoryRow(r, UserPrefs_t(), alone);
        ASSERT_EQ(shared.Format(r, row.cells), made_alone) << i;
        EXPECT_EQ(Cells(row), Cells(alone)) << i;
        if (!made_alone) {
            continue;
        }
        ++made;
        CBasicStr<char16_t> text;
        ASSERT_TRUE(MakeCategoryText(r, UserPrefs_t(), text));
        EXPECT_EQ(U(row.cells[kHistoryCellType]), U(text)) << i;
        ASSERT_TRUE(r.GetEventNoText(text));
        EXPECT_EQ(U(row.cells[kHistoryCellNumber]), U(text)) << i;
        ASSERT_TRUE(MakeSourceText(r, UserPrefs_t(), text));
        EXPECT_EQ(U(row.cells[kHistoryCellSource]), U(text)) << i;
    }
    EXPECT_GE(made, 12);  // most rows are made
}

// The objects and sources of the name tests: id 0 names a different object
// of every kind, id 99 none of them, so a name kept under the wrong kind or
// a stored name kept from another row shows.
struct ObjectCase {
    int32_t kind;
    int32_t id;
    const char16_t* stored;  // the record's objectName
    const char16_t* name;    // the Name cell
};

constexpr ObjectCase kObjectCases[] = {
    {0, 0, u"stored user", u"remote"},  // a known user's current name
    {0, 1, u"stored user", u""},        // known, with an empty name
    {0, 99, u"first user", u"first user"},
    {0, 99, u"second user", u"second user"},  // each row's own stored name
    {1, 0, u"stored area", u"Hall"},
    {1, 3, u"stored area", u"Name"},  // the area's name is message 87
    {1, 99, u"first area", u"first area"},
    {1, 99, u"second area", u"second area"},
    {2, 0, u"stored point", u"Point zero"},
    {2, 5, u"stored point", u"Point five"},
    {2, 99, u"first point", u"first point"},
    {2, 99, u"second point", u"second point"},
    {3, 4410, u"stored message", u"BACnet Client"},
    {3, 87, u"stored message", u"Name"},
    {4, 0, u"first text", u"first text"},
    {4, 0, u"second text", u"second text"},
    {5, 0, u"stored group", u"Group zero"},
    {5, 99, u"first group", u"first group"},
    {5, 99, u"second group", u"second group"},
};

struct SourceCase {
    int32_t kind;
    int32_t user;
    const char16_t* stored;  // the record's sourceName
    const char16_t* source;  // the Source cell
};

constexpr SourceCase kSourceCases[] = {
    {2, 0, u"Op", u"Web:remote"},
    {4, 1, u"Op", u"Kro integrator:"},  // known, with an empty name
    {2, 12, u"Grp A", u"Web:Grp A"},    // the group entries show the stored name
    {2, 12, u"Grp B", u"Web:Grp B"},
    {4, 77, u"Gone A", u"Kro integrator:Gone A"},  // unknown users too
    {2, 77, u"Gone B", u"Web:Gone B"},
    {2, 99, u"Src", u"Web:Src"},
    {1, 0, u"Op", u"Lumeira"},  // kinds that name nobody
    {0, 99, u"Op", u""},
};

class HistoryRowNamesTest : public HistoryRowTest {
protected:
    void SetUp() override {
        HistoryRowTest::SetUp();
        Fakes().points[0] = {u"Point zero", 1, 0, 3};
        Fakes().points[5] = {u"Point five", 1, 0, 3};
        CUtlName hall;
        hall.SetName(CBasicStr<char16_t>(u"Hall"));
        Fakes().areas[0] = hall;
        CUtlName by_number;
        by_number.SetStringId(87);
        Fakes().areas[3] = by_number;
        Fakes().groups[0] = {u"Group zero", 2};
    }

    static CKroHistoryInfo NamedRecord(const ObjectCase& object, const SourceCase& source) {
        CKroHistoryInfo r = Record();
        r.objectKind = object.kind;
        r.objectId = object.id;
        CopyToFixedText(CBasicStr<char16_t>(object.stored), CKroHistoryInfo::kNameUnits,
                        r.objectName);
        r.sourceKind = source.kind;
        r.sourceUserId = source.user;
        CopyToFixedText(CBasicStr<char16_t>(source.stored), CKroHistoryInfo::kSourceNameUnits,
                        r.sourceName);
        return r;
    }
};

TEST_F(HistoryRowNamesTest, OneFormatterNamesEveryRowAsItsOwnFormatterDoes) {
    // Every object with every source, forwards and then backwards, so each
    // name is asked for again after rows of other kinds, ids and stored
    // names.
    std::vector<std::pair<size_t, size_t>> order;
    for (size_t o = 0; o < std::size(kObjectCases); ++o) {
        for (size_t s = 0; s < std::size(kSourceCases); ++s) {
            order.emplace_back(o, s);
        }
    }
    const size_t forwards = order.size();
    for (size_t i = forwards; i-- > 0;) {
        order.push_back(order[i]);
    }
    CHistoryRowFormatter shared{UserPrefs_t()};
    HistoryRow_t row;
    for (size_t i = 0; i < order.size(); ++i) {
        const ObjectCase& object = kObjectCases[order[i].first];
        const SourceCase& source = kSourceCases[order[i].second];
        const CKroHistoryInfo r = NamedRecord(object, source);
        HistoryRow_t alone;
        ASSERT_TRUE(FormatHistoryRow(r, UserPrefs_t(), alone)) << i;
        ASSERT_TRUE(shared.Format(r, row.cells)) << i;
        EXPECT_EQ(Cells(row), Cells(alone)) << i;
        EXPECT_EQ(U(row.cells[kHistoryCellName]), object.name)
            << i << ": object " << object.kind << "/" << object.id;
        EXPECT_EQ(U(row.cells[kHistoryCellSource]), source.source)
            << i << ": source " << source.kind << "/" << source.user;
    }
}

TEST_F(HistoryRowNamesTest, OneFormatterAsksForEachNameOnce) {
    const ObjectCase objects[] = {
        {2, 5, u"stored", u"Point five"}, {2, 99, u"gone", u"gone"},   {1, 3, u"stored", u"Name"},
        {1, 99, u"gone", u"gone"},        {5, 0, u"s", u"Group zero"}, {5, 99, u"gone", u"gone"},
    };
    CHistoryRowFormatter shared{UserPrefs_t()};
    HistoryRow_t row;
    for (int32_t pass = 0; pass < 3; ++pass) {
        for (const ObjectCase& object : objects) {
            ASSERT_TRUE(shared.Format(NamedRecord(object, kSourceCases[0]), row.cells));
            EXPECT_EQ(U(row.cells[kHistoryCellName]), object.name);
        }
    }
    EXPECT_EQ(Fakes().point_name_lookups, (std::map<int32_t, int32_t>{{5, 1}, {99, 1}}));
    EXPECT_EQ(Fakes().area_name_lookups, (std::map<int32_t, int32_t>{{3, 1}, {99, 1}}));
    EXPECT_EQ(Fakes().group_lookups, (std::map<int32_t, int32_t>{{0, 1}, {99, 1}}));

    // The record's own accessor asks every time.
    const CKroHistoryInfo r = NamedRecord(objects[0], kSourceCases[0]);
    CUtlName name;
    ASSERT_TRUE(r.GetObjectName(name));
    ASSERT_TRUE(r.GetObjectName(name));
    EXPECT_EQ(Fakes().point_name_lookups[5], 3);
}

TEST_F(HistoryRowNamesTest, NamesStayRightPastTheKeptCount) {
    // More points than the formatter keeps names of, every second one
    // there, twice over: the names asked for again after the formatter
    // started anew are the same.
    constexpr int32_t kPoints = 20000;
    Fakes().points.clear();
    for (int32_t id = 0; id < kPoints; id += 2) {
        Fakes().points[id] = {u"P" + U(DecimalText(id)), 1, 0, 3};
    }
    CHistoryRowFormatter shared{UserPrefs_t()};
    HistoryRow_t row;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t id = 0; id < kPoints; ++id) {
            const std::u16string stored = u"S" + U(DecimalText(id + pass));
            const ObjectCase object = {2, id, stored.c_str(), nullptr};
            ASSERT_TRUE(shared.Format(NamedRecord(object, kSourceCases[0]), row.cells)) << id;
            ASSERT_EQ(U(row.cells[kHistoryCellName]),
                      id % 2 == 0 ? u"P" + U(DecimalText(id)) : stored)
                << pass << "/" << id;
        }
    }
}

TEST_F(HistoryRowTest, CategoryTexts) {
    const struct {
        uint32_t code;
        const char16_t* text;
    } cases[] = {
        {0x21100001, u"Error"},    {0x22100001, u"Release"}, {0x24100001, u"Control"},
        {0x28100001, u"Settings"}, {0x30100001, u"Status"},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r(c.code);
        CBasicStr<char16_t> text;
        EXPECT_TRUE(MakeCategoryText(r, UserPrefs_t(), text));
        EXPECT_EQ(U(text), c.text);
    }
}

TEST(HistoryMadeTextsTest, EachTextIsMadeOnceAndStaysWhereItWasMade) {
    // Seventy texts over three pages, asked for in a scrambled order and
    // then again: each made at its first use, with its own index, and at
    // the same place however many were made after it (a row holds the
    // texts of several cells at once).
    constexpr size_t kCount = 70;
    CHistoryMadeTexts texts(kCount);
    std::map<size_t, const CBasicStr<char16_t>*> where;
    int32_t made = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < kCount; ++k) {
            const size_t index = k * 37 % kCount;
            const CBasicStr<char16_t>& text =
                texts.Get(index, [&made, index](CBasicStr<char16_t>& fill) {
                    ++made;
                    fill = CBasicStr<char16_t>(Padded(static_cast<int32_t>(index), 0).c_str());
                });
            ASSERT_EQ(U(text), Padded(static_cast<int32_t>(index), 0)) << index;
            if (pass == 0) {
                where[index] = &text;
            } else {
                EXPECT_EQ(&text, where[index]) << index;
            }
        }
    }
    EXPECT_EQ(made, static_cast<int32_t>(kCount));
    for (const auto& [index, text] : where) {
        EXPECT_EQ(U(*text), Padded(static_cast<int32_t>(index), 0)) << index;
    }
}

}  // namespace
