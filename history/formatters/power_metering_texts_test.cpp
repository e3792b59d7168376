// The power-metering events of the history as they are shown: the unsigned
// numbers of the display formatting in the texts.
#include <climits>
#include <cstdint>

#include "history/formatters/formatter_test_support.h"
#include "history/formatters/power_metering.h"

namespace {

class PowerMeteringTextsTest : public FormatterTest {};

TEST_F(PowerMeteringTextsTest, PulseValueAsUnsignedNumbers) {
    Check(PointRecord(0x48101019, -1, 5),
          {true, u"Modify pulse value[4294967295]->[5]", u"3", u"A1:17", u"44", u""});
    Check(PointRecord(0x48101019, 100, INT32_MIN),
          {true, u"Modify pulse value[100]->[2147483648]", u"3", u"A1:17", u"44", u""});
}

}  // namespace
