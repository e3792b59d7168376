/*
 * Checks the default entry, the ordered insertion with its refusals, and the reset of a rule
 * together with the names given for types. The cases build their objects in memory and read no
 * file. The insertion case adds to one list throughout, so its expected indexes depend on the
 * order of the calls.
 */
#include "managers/watly/watly_operation_rule.h"

#include <gtest/gtest.h>

namespace {

// Starts from the default entry and replaces only the period, the one part AddRule compares.
CWatlyConst::OperationRuleInfo_t Entry(uint8_t sh, uint8_t sm, uint8_t eh, uint8_t em) {
    CWatlyConst::OperationRuleInfo_t entry = CWatlyConst::GetDefaultOperationRule();
    entry.period = CUtlPeriod(sh, sm, eh, em);
    return entry;
}

TEST(WatlyOperationRule, TheDefaultEntryIsCopiedNeverChanged) {
    CWatlyConst::OperationRuleInfo_t copy = CWatlyConst::GetDefaultOperationRule();
    copy.period = CUtlPeriod(9, 0, 21, 0);
    copy.value1 = 1;
    // Asked for again after the copy was changed, so a change leaking into the default would show
    // here.
    const CWatlyConst::OperationRuleInfo_t& rule = CWatlyConst::GetDefaultOperationRule();
    EXPECT_EQ(rule.period.GetStartHour(), 0);
    EXPECT_EQ(rule.period.GetStartMinute(), 0);
    EXPECT_EQ(rule.period.GetEndHour(), 24);
    EXPECT_EQ(rule.period.GetEndMinute(), 0);
    EXPECT_EQ(rule.first_temp.integer, 0x18);
    EXPECT_EQ(rule.first_temp.tenths, 0x00);
    EXPECT_EQ(rule.second_temp, rule.first_temp);
    // The OR is 0 only when all three values are 0.
    EXPECT_EQ(rule.value1 | rule.value2 | rule.value3, 0);
}

TEST(WatlyOperationRule, EntriesStayOrderedWithoutOverlap) {
    CWatlyDetailOperationRuleArray details;
    EXPECT_EQ(details.AddRule(Entry(12, 0, 14, 0)), 0);
    EXPECT_EQ(details.AddRule(Entry(8, 0, 12, 0)), 0);   // touching the next one: before it
    EXPECT_EQ(details.AddRule(Entry(14, 0, 24, 0)), 2);  // touching the last one: after it
    EXPECT_EQ(details.AddRule(Entry(13, 0, 15, 0)), CWatlyDetailOperationRuleArray::kOverlap);
    // One minute is enough: the end, 481, lies past the 8:00 start at 480, and the start, 450,
    // lies before 12:00.
    EXPECT_EQ(details.AddRule(Entry(7, 30, 8, 1)), CWatlyDetailOperationRuleArray::kOverlap);
    EXPECT_EQ(details.AddRule(Entry(0, 0, 1, 0)), 0);
    // A reference, so the size check at the end of the test sees the entries added later.
    const auto& entries = details.GetEntries();
    ASSERT_EQ(entries.GetSize(), 4);
    const uint8_t starts[] = {0, 8, 12, 14};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].period.GetStartHour(), starts[i]);
    }
    // Six half hours from 1:00 to 6:30 fit between the entries ending at 1:00 and starting at
    // 8:00, bringing 4 entries to 10.
    for (uint8_t h = 1; h <= 6; ++h) {
        EXPECT_GE(details.AddRule(Entry(h, 0, h, 30)), 0);
    }
    // This period is free, so the count alone refuses it.
    EXPECT_EQ(details.AddRule(Entry(7, 0, 7, 30)), CWatlyDetailOperationRuleArray::kFull);
    EXPECT_EQ(entries.GetSize(), 10);
}

TEST(WatlyOperationRule, AResetRuleHasTwelveEmptyPatternsOfTheirOwnType) {
    CWatlyOperationRule rule;
    rule.SetKind(2);
    // Kind, entries and type are all moved off their reset values first, so the checks can't pass
    // on a fresh rule's state.
    rule.GetPattern(3).GetDetails().AddRule(Entry(1, 0, 2, 0));
    rule.GetPattern(3).SetType(9);
    rule.Reset();
    EXPECT_EQ(rule.GetKind(), -1);
    EXPECT_EQ(rule.GetName().GetName().GetLength(), 0);
    for (int32_t p = 0; p < CWatlyOperationRule::kPatternCount; ++p) {
        EXPECT_EQ(rule.GetPattern(p).GetType(), p);
        EXPECT_EQ(rule.GetPattern(p).GetDetails().GetEntries().GetSize(), 0);
    }
    CWatlyOperationRulePattern pattern;
    pattern.SetType(12);
    EXPECT_EQ(pattern.GetName().GetStringId(), 3646);  // any other type: "Sunday"
    pattern.SetType(-1);
    EXPECT_EQ(pattern.GetName().GetStringId(), 3646);
    pattern.SetType(6);
    EXPECT_EQ(pattern.GetName().GetStringId(), 3645);  // "Saturday"
}

}  // namespace
