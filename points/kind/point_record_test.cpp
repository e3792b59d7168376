#include "points/kind/point_record.h"

#include <gtest/gtest.h>

namespace {

struct Record {
    int32_t value = 0;
};

constexpr KindSection<Record> kFirst{};
constexpr KindSection<Record> kSecond{};
constexpr KindSection<Record> kThird{};
constexpr KindSection<Record> kFourth{};
constexpr KindSection<Record> kFifth{};

// What a record's step list keeps: the sections of the kind's own, a
// linked one too, and nothing of the other parts.
using enum RecordPart;
constexpr RecordStep kFourKept[] = {
    {kPCom},
    {kSection, &kFirst},
    {kValues, &kFifth},
    {kLink, &kSecond},
    {kSection, &kThird},
    {kDayTable, &kFifth},
    {kSection, &kFourth},
};
constexpr RecordStep kFiveKept[] = {
    {kSection, &kFirst},  {kSection, &kSecond}, {kSection, &kThird},
    {kSection, &kFourth}, {kSection, &kFifth},
};
static_assert(KeptSectionCount(kFourKept) == kKeptSections);
// IO_POINT_RECORD refuses such a list when it is compiled.
static_assert(KeptSectionCount(kFiveKept) > kKeptSections);

TEST(RecordPartsDeathTest, AFifthKeptSectionEndsTheProcessWhereItIsKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Record records[5];
    RecordParts parts;
    parts.Keep(kFirst, records[0]);
    parts.Keep(kSecond, records[1]);
    parts.Keep(kThird, records[2]);
    parts.Keep(kFourth, records[3]);
    parts.Keep(kSecond, records[4]);  // kept again: its place is taken over
    EXPECT_EQ(parts.Kept(&kSecond), &records[4]);
    EXPECT_EQ(parts.Kept(&kFirst), &records[0]);
    EXPECT_EXIT(parts.Keep(kFifth, records[4]), ::testing::ExitedWithCode(70), "");
}

}  // namespace
