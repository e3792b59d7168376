/*
 * Builds a history record for a power-metering code, passes it to FormatPowerMetering through the
 * fixture's Check and compares the result with literal English texts. The record fields change
 * meaning with the code, so the tests are grouped by how the number fields are read: plain kW,
 * watts, or not shown. The last test looks at the set of served codes instead of the texts. The
 * modified pulse value has its text checked in power_metering_texts_test.cpp.
 */
#include "history/formatters/power_metering.h"

#include <climits>
#include <cstdint>

#include "history/formatters/formatter_test_run.h"

namespace {

class PowerMeteringTest : public FormatterTest {
protected:
    // A record of the code with the three values; the point fields of
    // PointRecord stay, so that texts without details show none.
    static CKroHistoryInfo PowerRecord(uint32_t code, int32_t value1, int32_t value2,
                                       int32_t target) {
        CKroHistoryInfo r = PointRecord(code, value1, value2);
        // PointRecord takes no argument for pointType, so it is overwritten here. The peak-cut and
        // limit texts print it as the target in kW, while the summary reads it as watts.
        r.pointType = target;
        return r;
    }
};

// value1 is a control level for the peak-cut and limit codes, but the new target in kW for
// 0x2810084f.
struct PowerCase {
    uint32_t code;
    int32_t value1;
    int32_t value2;
    int32_t target;  // pointType: the target power
    ExpectedTexts want;
};

// These rows print the power values undivided, so 120 gives 120kW. The two limit codes use
// different level lists: 9 is Critical for 0x24100853 but Ctrl. Level 9 for 0x24100856, whose list
// names only 0.
TEST_F(PowerMeteringTest, DemandControl) {
    const PowerCase cases[] = {
        // Peak cut: the level follows "Ctrl. Level" without a blank.
        {0x24100821, 3, 120, 100, {true, u"Peak Cut:Ctrl. Level3 Est. kW:120kW Target kW:100kW"}},
        {0x24100821, -2, -7, 0, {true, u"Peak Cut:Ctrl. Level-2 Est. kW:-7kW Target kW:0kW"}},
        {0x24100822, 3, 95, 100, {true, u"Peak Cut:Resumed Est. kW:95kW Target kW:100kW"}},
        {0x2810084f, 250, 0, 0, {true, u"Modify target electric-power(250kW)"}},
        {0x2810084f, INT32_MIN, 0, 0, {true, u"Modify target electric-power(-2147483648kW)"}},
        // Power limit control: named levels, any other with a blank.
        {0x24100853, -1, 80, 90, {true, u"Power Limit control:Safe Est. kW:80kW Target kW:90kW"}},
        {0x24100853, 0, 80, 90, {true, u"Power Limit control:Warning Est. kW:80kW Target kW:90kW"}},
        {0x24100853,
         9,
         80,
         90,
         {true, u"Power Limit control:Critical Est. kW:80kW Target kW:90kW"}},
        {0x24100853,
         5,
         INT32_MAX,
         INT32_MIN,
         {true, u"Power Limit control:Ctrl. Level 5 Est. kW:2147483647kW Target kW:-2147483648kW"}},
        {0x24100856, 0, 0, 0, {true, u"Power Limit control:Release"}},
        {0x24100856, -1, 0, 0, {true, u"Power Limit control:Ctrl. Level -1"}},
        {0x24100856, 9, 0, 0, {true, u"Power Limit control:Ctrl. Level 9"}},  // not "Critical"
    };
    for (const PowerCase& c : cases) {
        Check(PowerRecord(c.code, c.value1, c.value2, c.target), c.want);
    }
}

// Both powers are divided by 1000 with integer division, which drops the fraction toward zero:
// 1999 gives 1, -1500 gives -1, and -999 gives 0 without a minus sign. Adding 16 h 54 min to 07:05
// reaches 23:59, the last minute of the day.
TEST_F(PowerMeteringTest, PeakCutSummaryInWholeKilowatts) {
    // 2023-11-14 07:05:00 UTC, the settings zone of the tests.
    constexpr int32_t kSevenOhFive = 1699945500;
    const struct {
        int32_t start;
        int32_t power;      // value2, watts
        int32_t max_level;  // targetId
        int32_t max_power;  // pointType, watts
        const char16_t* contents;
    } cases[] = {
        {kSevenOhFive, 1999, 3, 2500,
         u"Peak cut info. Period start time 07:05 Power:1kW Max ctrl. Level:3 Max est. kW:2kW"},
        {kSevenOhFive + 16 * 3600 + 54 * 60, -1500, 0, -999,
         u"Peak cut info. Period start time 23:59 Power:-1kW Max ctrl. Level:0 Max est. kW:0kW"},
        {0, INT32_MIN, INT32_MIN, INT32_MAX,
         u"Peak cut info. Period start time 00:00 Power:-2147483kW Max ctrl. Level:-2147483648 "
         u"Max est. kW:2147483kW"},
    };
    for (const auto& c : cases) {
        CKroHistoryInfo r = PowerRecord(0x44101005, c.start, c.power, c.max_power);
        // The highest level comes from targetId, which PowerRecord does not set, so it must be
        // assigned before the check.
        r.targetId = c.max_level;
        Check(r, {true, c.contents});
        // The 24-hour clock whatever the user's clock preference.
        Check(r, {true, c.contents}, Prefs(2, 2, 1, 0, 0));
    }
}

// The blank before some closing brackets belongs to the message text itself and must stay in the
// expected strings.
TEST_F(PowerMeteringTest, BillingDataFaults) {
    // Port+Address: the Port and Address texts, no ID; raw: the address as a
    // number.
    const struct {
        uint32_t code;
        const char16_t* contents;
        const char16_t* address;
    } cases[] = {
        {0x21310beb, u"Invalid QDX data(Pw ovrflow)", u"A1:17"},
        {0x21310bec, u"Invalid QDX data(IdlePw ovrflow )", u"A1:17"},
        {0x21310bed, u"Invalid QDX data(Abnormal electric input pulse)", u"A1:17"},
        {0x21310bf2, u"Invalid Gas QDX data(Gas overflow)", u"A1:17"},
        {0x21310bf3, u"Invalid Gas QDX data(Gas Input Pulse Err)", u"A1:17"},
        {0x21310bf4, u"Invalid Ic QDX data(Nt Pw ovrflow)", u"A1:17"},
        {0x21310bf5, u"Invalid Ic QDX data(Idle Nt Pw ovrflow )", u"A1:17"},
        {0x21310bf6, u"Invalid Ic QDX data(Ic Pw ovrflow)", u"17"},
        {0x21310bf7, u"Invalid Ic QDX data(Nt Ic Pw ovrflow )", u"17"},
        {0x21310bf8, u"Invalid Ic QDX data(OD-Unit Pwr Err)", u"17"},
    };
    for (const auto& c : cases) {
        Check(PointRecord(c.code), {true, c.contents, u"3", c.address, u"", u""});
    }
    // The data clear row asks for no details, so the port and address stay empty although the
    // record is built the same way as the ones above.
    Check(PointRecord(0x24100bf1), {true, u"QDX: Data Clear", u"", u"", u"", u""});
}

TEST_F(PowerMeteringTest, ServesEveryCodeOfItsFamilyAndNoOther) {
    // 18 is the number of rows in kPowerMeteringRows; adding or removing a row means changing it
    // too.
    ExpectServesItsFamily(FormatPowerMetering, FormatterFamily::kPowerMetering, 18);
}

}  // namespace
