// The RS485 device point's own sections: the settings, the day table with
// its hours.
#include "points/io/rs485/rs485_sections.h"

#include <gtest/gtest.h>

#include <memory>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using RS485Sections = TextBlockTest;

// Five different numbers are used so that two swapped settings would show.
TEST_F(RS485Sections, SettingsAreFiveIntegers) {
    CheckLayoutSection(RS485ChikuP_t{{1, 2, 3, 4, 5}},
                       TextBlockWriter()
                           .Head("RS485ChikuP", 0)
                           .Int(1)
                           .Int(2)
                           .Int(3)
                           .Int(4)
                           .Int(5)
                           .End("RS485ChikuP")
                           .Text(),
                       kRS485ChikuP);
}

// The two values lie just outside 0..1439 on either side. The text stops after the day end because
// the load must already fail at the head, and it must do so without a fatal call.
TEST_F(RS485Sections, LastIndexMustNameAMinute) {
    for (const int64_t index : {-1, 1440}) {
        auto rs485 = Reader(TextBlockWriter().Head("RS485ChikuT", 0).Int(index).Int(0).Text());
        auto rs485_back = std::make_unique<RS485DayTable_t>();
        EXPECT_EQ(LoadSection(kRS485ChikuT, *rs485, rs485_back.get()), 0) << index;
    }
    EXPECT_EQ(fatal_calls_, 0);
}

TEST_F(RS485Sections, RS485TableWithItsHours) {
    auto table = std::make_unique<RS485DayTable_t>();
    table->last_index = 100;
    table->day_end = 1699999140;
    for (int m = 0; m < kDayMinutes; ++m) {
        // Minutes 0 to 719 hold 1 and 720 to 1439 hold 2, so the value changes once in the day.
        table->minutes[m] = 1 + m / 720;
    }
    table->hourly_mode = 2;
    TextBlockWriter expected;
    expected.Head("RS485ChikuT", 0).Int(100).Int(1699999140).Int(1);
    for (int m = 1; m < kDayMinutes; ++m) {
        // A minute equal to the one before is written as an empty line; only minute 0 and the
        // change at 720 carry a number.
        if (m == 720) {
            expected.Int(2);
        } else {
            expected.Empty();
        }
    }
    expected.Int(2);
    for (int h = 0; h < 24; ++h) {
        // Every third hour, from 0 on, is -1, so entries without a value are mixed with real ones.
        table->hours[h] = h % 3 == 0 ? -1 : h;
        expected.Int(table->hours[h]);
    }
    CheckLayoutSection(*table, expected.End("RS485ChikuT").Text(), kRS485ChikuT);
}

}  // namespace
