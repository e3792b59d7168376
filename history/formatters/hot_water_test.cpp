/*
 * Runs hot-water records whose event text is chosen by value1 through the event dispatcher, then
 * calls the formatter directly for the codes the event table gives its family.
 */
#include "history/formatters/hot_water.h"

#include <climits>
#include <cstdint>
#include <string>

#include "history/formatters/formatter_test_run.h"

namespace {

class HotWaterTest : public FormatterTest {};

TEST_F(HotWaterTest, OperationModeAndControlSelection) {
    // Texts left out of a row default to empty, not null, so the control selection rows also check
    // that no detail text appears. Selection 2 keeps its brackets because they are pieces of their
    // own.
    const struct {
        uint32_t code;
        int32_t value1;
        ExpectedTexts want;
    } cases[] = {
        {0x3010079f, 0, {true, u"Stop", kPort, kAddress, kId, u""}},
        {0x3010079f, 1, {true, u"Schedule On", kPort, kAddress, kId, u""}},
        {0x3010079f, 3, {true, u"Full Store On", kPort, kAddress, kId, u""}},
        // Any other mode: no event text, the point texts all the same.
        {0x3010079f, 2, {true, u"", kPort, kAddress, kId, u""}},
        {0x3010079f, INT32_MIN, {true, u"", kPort, kAddress, kId, u""}},
        // No detail texts.
        {0x48101331, 0, {true, u"HWS Control Select(All Control)"}},
        {0x48101331, 1, {true, u"HWS Control Select(Individual Control)"}},
        {0x48101331, 2, {true, u"HWS Control Select()"}},
    };
    for (const auto& c : cases) {
        Check(PointRecord(c.code, c.value1), c.want);
    }
}

TEST_F(HotWaterTest, ServesEveryCodeOfItsFamilyAndNoOther) {
    // The 9 must change together with the family's codes in the event table.
    ExpectServesItsFamily(FormatHotWater, FormatterFamily::kHotWater, 9);
}

}  // namespace
