// The hot-water events of the history as they are shown: the equipment slot
// names of the display formatting in the texts.
#include <climits>
#include <cstdint>
#include <string>

#include "history/formatters/formatter_test_support.h"
#include "history/formatters/hot_water.h"

namespace {

class HotWaterTextsTest : public FormatterTest {};

TEST_F(HotWaterTextsTest, EquipmentEventsNameTheirSlot) {
    const struct {
        uint32_t code;
        const char16_t* head;
        bool with_code;  // the Code text too
    } events[] = {
        {0x2172076e, u"Equipment error detected", true},
        {0x2210076f, u"Equipment error Restoration", false},
        {0x21100770, u"Communication error detected", true},
        {0x4110132f, u"Communication error detected", true},
        {0x22100771, u"Communication restored", false},
        {0x42101330, u"Communication restored", false},
    };
    const struct {
        int32_t kind;
        int32_t index;
        const char16_t* name;
    } slots[] = {
        {0, 0, u"Tank1"},      {0, 1, u"Tank2"},
        {0, 2, u"Tank1"},  // out of range: the first slot
        {1, 0, u"HP Eqp. 1"},  {1, 11, u"HP Eqp. 12"},
        {1, 12, u"HP Eqp. 1"}, {1, -1, u"HP Eqp. 1"},
        {20, 4, u"RH Eqp. 5"}, {20, INT32_MAX, u"RH Eqp. 1"},
        {5, 0, u""},  // no such kind: empty brackets
        {2, 3, u""},
    };
    for (const auto& e : events) {
        for (const auto& s : slots) {
            const std::u16string contents = std::u16string(e.head) + u"(" + s.name + u")";
            Check(PointRecord(e.code, s.kind, s.index),
                  {true, contents.c_str(), kPort, kAddress, kId, e.with_code ? kCode : u""});
        }
    }
}

TEST_F(HotWaterTextsTest, ForcedOperationByTheStateInTheValueText) {
    const struct {
        const char16_t* state;
        const char16_t* contents;
    } cases[] = {
        {u"0", u"Normal(HP Eqp. 3)"},
        {u"1", u"Forced Stop(HP Eqp. 3)"},
        {u"3", u"Forced Start(HP Eqp. 3)"},
        {u"03", u"Forced Start(HP Eqp. 3)"},
        {u"1.5", u"Forced Stop(HP Eqp. 3)"},  // the number ends at the first non-digit
        {u"2", u"(HP Eqp. 3)"},               // no head for any other state
        {u"-1", u"(HP Eqp. 3)"},
        {u"x", u"Normal(HP Eqp. 3)"},  // no number reads as 0
        {u"", u"Normal(HP Eqp. 3)"},
        {u"99999999999", u"(HP Eqp. 3)"},
    };
    for (const auto& c : cases) {
        Check(PointRecord(0x48101326, 1, 2, c.state),
              {true, c.contents, kPort, kAddress, kId, u""});
    }
}

}  // namespace
