/*
 * Turns the records of network units and single points into lines of text and back by means of
 * tables. A step names one record field, the text form it takes and a number that some forms use;
 * the order of the steps is the order of the lines. A layout ties the steps to a section name and
 * a record type, and the macros at the end build the functions from it, so a saver and its loader
 * follow the same table. The binary point values go through a layout without names and two
 * hand-written functions. The tables are constant and hold no state; changing the order, form or
 * number of steps changes the stored format.
 */
#include "points/core/textblock/unit_sections.h"

#include "points/core/textblock/section_layout.h"

namespace {

// The last argument of the set point step is its number of decimals, so 24.5 is written as "24.5".
// The byte fields after it run from on_off_given to fan_step and are written as signed numbers: a
// byte of 255 becomes the line -1. A record field without a step here is neither written nor
// overwritten.
constexpr LineStep kInSSteps[] = {
    TB_STEP(XrInnerOperation_t, on_off, kInt32, 0),
    TB_STEP(XrInnerOperation_t, mode, kInt32, 0),
    TB_STEP(XrInnerOperation_t, set_point, kFloat, 1),
    TB_STEP(XrInnerOperation_t, on_off_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, mode_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, set_point_given, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_given, 0, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_given, 1, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_given, 2, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_value, 0, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_value, 1, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_value, 2, kInt8, 0),
    TB_STEP(XrInnerOperation_t, keep_values_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, direction_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, direction, kInt8, 0),
    TB_STEP(XrInnerOperation_t, fan_step_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, fan_step, kInt8, 0),
};
// The quoted name appears in the head line and the end line of the block, so it is part of the
// stored format and cannot be changed freely.
TB_LAYOUT(kInS, XrInnerOperation_t, "InS", kInSSteps);

// The cooling pair comes before the heating pair, and the upper limit before the lower in each.
// All four use the same form, so two swapped steps would still load, but into the wrong limits.
constexpr LineStep kLimSSteps[] = {
    TB_STEP(LimS_t, cooling_limit_on, kInt32, 0), TB_STEP(LimS_t, heating_limit_on, kInt32, 0),
    TB_STEP(LimS_t, cooling_upper, kTemp, 0),     TB_STEP(LimS_t, cooling_lower, kTemp, 0),
    TB_STEP(LimS_t, heating_upper, kTemp, 0),     TB_STEP(LimS_t, heating_lower, kTemp, 0),
};
TB_LAYOUT(kLimS, LimS_t, "LimS", kLimSSteps);

// This form differs from kInt32 on loading: a value outside -128 to 127 does not survive. A line
// of 200 comes back as 200 - 256 = -56, and 4096 as 0 because its low 8 bits are empty.
constexpr LineStep kVentSSteps[] = {
    TB_STEP(XrVentSetting_t, mode_set, kInt32Low8, 0),
    TB_STEP(XrVentSetting_t, mode, kInt32Low8, 0),
    TB_STEP(XrVentSetting_t, amount_set, kInt32Low8, 0),
    TB_STEP(XrVentSetting_t, amount, kInt32Low8, 0),
};
TB_LAYOUT(kVentS, XrVentSetting_t, "VentS", kVentSSteps);

// Ten lines: seven enable bytes, then the three kept values as full ints. Each array element needs
// its own step, since a step covers a single index. An enable byte of 200 appears in the text as
// -56.
constexpr LineStep kAirhanTSteps[] = {
    TB_STEP_AT(XrAirhanT_t, value_enable, 0, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 1, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 2, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 3, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 4, kInt8, 0),
    TB_STEP(XrAirhanT_t, set_point_enable, kInt8, 0),
    TB_STEP(XrAirhanT_t, mode_bits_enable, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, kept, 0, kInt32, 0),
    TB_STEP_AT(XrAirhanT_t, kept, 1, kInt32, 0),
    TB_STEP_AT(XrAirhanT_t, kept, 2, kInt32, 0),
};
TB_LAYOUT(kAirhanT, XrAirhanT_t, "AirhanT", kAirhanTSteps);

// Four single bytes, each on its own line as a signed number.
constexpr LineStep kChillerTSteps[] = {
    TB_STEP(XrChillerT_t, temp1_enable, kInt8, 0),
    TB_STEP(XrChillerT_t, temp2_enable, kInt8, 0),
    TB_STEP(XrChillerT_t, lock_enable, kInt8, 0),
    TB_STEP(XrChillerT_t, bit_enable, kInt8, 0),
};
TB_LAYOUT(kChillerT, XrChillerT_t, "ChillerT", kChillerTSteps);

// The steps have no conditions: dimming_value is written even when value_present is 0, so the
// block has four value lines whatever the flags say.
constexpr LineStep kNLightSSteps[] = {
    TB_STEP(NLightState_t, switch_present, kInt32, 0),
    TB_STEP(NLightState_t, on, kInt32, 0),
    TB_STEP(NLightState_t, value_present, kInt32, 0),
    TB_STEP(NLightState_t, dimming_value, kInt32, 0),
};
TB_LAYOUT(kNLightS, NLightState_t, "NLightS", kNLightSSteps);

// One step for each index from 0 to 9. Leaving one out would drop that value and move the later
// ones up a line, which existing text would not match.
constexpr LineStep kChikuPSteps[] = {
    TB_STEP_AT(XrOuterChikuP_t, values, 0, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 1, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 2, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 3, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 4, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 5, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 6, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 7, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 8, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 9, kInt32, 0),
};
TB_LAYOUT(kChikuP, XrOuterChikuP_t, "ChikuP", kChikuPSteps);

// Five values here against the ten of ChikuP; the record type and section name differ too, so the
// two tables cannot stand in for each other.
constexpr LineStep kRS485ChikuPSteps[] = {
    TB_STEP_AT(RS485ChikuP_t, values, 0, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 1, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 2, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 3, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 4, kInt32, 0),
};
TB_LAYOUT(kRS485ChikuP, RS485ChikuP_t, "RS485ChikuP", kRS485ChikuPSteps);

// The three array values come first, then the three named fields, giving six integer lines.
constexpr LineStep kShowcasePSteps[] = {
    TB_STEP_AT(ShowcaseP_t, values, 0, kInt32, 0),  TB_STEP_AT(ShowcaseP_t, values, 1, kInt32, 0),
    TB_STEP_AT(ShowcaseP_t, values, 2, kInt32, 0),  TB_STEP(ShowcaseP_t, defrost_watch, kInt32, 0),
    TB_STEP(ShowcaseP_t, defrost_delay, kInt32, 0), TB_STEP(ShowcaseP_t, temp_watch, kInt32, 0),
};
TB_LAYOUT(kShowcaseP, ShowcaseP_t, "ShowcaseP", kShowcasePSteps);

// The lines are grouped by high and low, with each limit between its switch and its delay. Steps
// refer to fields by name, so this order does not depend on the order of the members in the
// record.
constexpr LineStep kShowcaseAiWatchPSteps[] = {
    TB_STEP(ShowcaseAiWatchP_t, high_switch, kInt32, 0),
    TB_STEP(ShowcaseAiWatchP_t, high_limit, kTemp, 0),
    TB_STEP(ShowcaseAiWatchP_t, high_delay, kInt32, 0),
    TB_STEP(ShowcaseAiWatchP_t, low_switch, kInt32, 0),
    TB_STEP(ShowcaseAiWatchP_t, low_limit, kTemp, 0),
    TB_STEP(ShowcaseAiWatchP_t, low_delay, kInt32, 0),
};
TB_LAYOUT(kShowcaseAiWatchP, ShowcaseAiWatchP_t, "ShowcaseAiWatchP", kShowcaseAiWatchPSteps);

// A name may use all 16 bytes, which leaves no room for a terminating zero in the field. Code that
// reads these fields must stop at 16 bytes.
constexpr LineStep kANLinkPSteps[] = {
    TB_STEP(ANLinkP_t, source_kind, kInt32, 0),
    TB_STEP(ANLinkP_t, first_name, kName16, 0),
    TB_STEP(ANLinkP_t, source_name, kName16, 0),
};
TB_LAYOUT(kANLinkP, ANLinkP_t, "ANLinkP", kANLinkPSteps);

// Indexes 0 to 12, one line each; a longer array would need further steps here.
constexpr LineStep kWagoDioPropSteps[] = {
    TB_STEP_AT(WagoDioProp_t, values, 0, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 1, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 2, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 3, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 4, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 5, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 6, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 7, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 8, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 9, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 10, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 11, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 12, kInt32, 0),
};
TB_LAYOUT(kWagoDioProp, WagoDioProp_t, "WagoDioProp", kWagoDioPropSteps);

// The four BACnet object layouts below share these steps, so a change here alters the stored form
// of all four.
constexpr LineStep kBACnetObjRefSteps[] = {
    TB_STEP(BACnetObjRef_t, device_instance, kInt32, 0),
    TB_STEP(BACnetObjRef_t, object_type, kInt32, 0),
    TB_STEP(BACnetObjRef_t, object_instance, kInt32, 0),
};
// These four layouts differ in the section name alone, and that name is what tells the blocks
// apart in the text.
TB_LAYOUT(kBACnetAi, BACnetObjRef_t, "BACnetAi", kBACnetObjRefSteps);
TB_LAYOUT(kBACnetAo, BACnetObjRef_t, "BACnetAo", kBACnetObjRefSteps);
TB_LAYOUT(kBACnetMi, BACnetObjRef_t, "BACnetMi", kBACnetObjRefSteps);
TB_LAYOUT(kBACnetMo, BACnetObjRef_t, "BACnetMo", kBACnetObjRefSteps);

// The 25 is the width of a state text in two-byte units, not in bytes, so one text covers 50 bytes
// of the record. A shorter text still takes the full width.
constexpr LineStep kMsPropSteps[] = {
    TB_STEP(BACnetMsProp_t, value, kInt32, 0),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 0, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 1, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 2, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 3, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 4, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 5, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 6, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 7, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 8, kHex, 25),
    TB_STEP_AT(BACnetMsProp_t, state_texts, 9, kHex, 25),
};
TB_LAYOUT(kMsProp, BACnetMsProp_t, "MsProp", kMsPropSteps);

// Seven plain integers; with no frame around them, their number and order are all that gives the
// lines a meaning.
constexpr LineStep kBACnetBinaryPropSteps[] = {
    TB_STEP_AT(BACnetBinaryProp_t, values, 0, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 1, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 2, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 3, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 4, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 5, kInt32, 0),
    TB_STEP_AT(BACnetBinaryProp_t, values, 6, kInt32, 0),
};
// This layout is put together without TB_LAYOUT, so the compile-time check of the steps against
// the record size is written out here.
static_assert(StepsFit(kBACnetBinaryPropSteps, sizeof(BACnetBinaryProp_t)));
// The two null pointers stand where the other layouts have their names, and make this the unframed
// form. The count comes from the array itself, so it follows when a step is added.
constexpr SectionLayout kBACnetBinaryProp{{nullptr, nullptr},
                                          kBACnetBinaryPropSteps,
                                          static_cast<int32_t>(std::size(kBACnetBinaryPropSteps)),
                                          sizeof(BACnetBinaryProp_t)};

}  // namespace

// The first argument forms the function names: InS gives SaveInSBlock, LoadInSBlock and
// ReadInSFields. The four BACnet object kinds use the separate saver and loader macros and so get
// no field reader. A new section needs an entry here besides its layout, and matching declarations
// in the header.
TB_SECTION_FUNCTIONS(InS, XrInnerOperation_t, kInS)
TB_SECTION_FUNCTIONS(LimS, LimS_t, kLimS)
TB_SECTION_FUNCTIONS(VentS, XrVentSetting_t, kVentS)
TB_SECTION_FUNCTIONS(AirhanT, XrAirhanT_t, kAirhanT)
TB_SECTION_FUNCTIONS(ChillerT, XrChillerT_t, kChillerT)
TB_SECTION_FUNCTIONS(NLightS, NLightState_t, kNLightS)
TB_SECTION_FUNCTIONS(ChikuP, XrOuterChikuP_t, kChikuP)
TB_SECTION_FUNCTIONS(RS485ChikuP, RS485ChikuP_t, kRS485ChikuP)
TB_SECTION_FUNCTIONS(ShowcaseP, ShowcaseP_t, kShowcaseP)
TB_SECTION_FUNCTIONS(ShowcaseAiWatchP, ShowcaseAiWatchP_t, kShowcaseAiWatchP)
TB_SECTION_FUNCTIONS(ANLinkP, ANLinkP_t, kANLinkP)
TB_SECTION_FUNCTIONS(WagoDioProp, WagoDioProp_t, kWagoDioProp)
TB_SECTION_SAVER(BACnetAi, BACnetObjRef_t, kBACnetAi)
TB_SECTION_LOADER(BACnetAi, BACnetObjRef_t, kBACnetAi)
TB_SECTION_SAVER(BACnetAo, BACnetObjRef_t, kBACnetAo)
TB_SECTION_LOADER(BACnetAo, BACnetObjRef_t, kBACnetAo)
TB_SECTION_SAVER(BACnetMi, BACnetObjRef_t, kBACnetMi)
TB_SECTION_LOADER(BACnetMi, BACnetObjRef_t, kBACnetMi)
TB_SECTION_SAVER(BACnetMo, BACnetObjRef_t, kBACnetMo)
TB_SECTION_LOADER(BACnetMo, BACnetObjRef_t, kBACnetMo)
TB_SECTION_FUNCTIONS(MsProp, BACnetMsProp_t, kMsProp)

int32_t SaveBACnetBinaryProp(const BACnetBinaryProp_t& record, CUtlFFSStream& stream) {
    return SaveSection(kBACnetBinaryProp, &record, stream);
}

// The stream must already stand at the first of the seven lines. A result of 1 does not prove that
// all of them belonged to this record: after six values, a following line ":Lim" is taken as the
// seventh and read as -1.
int32_t LoadBACnetBinaryProp(CUtlFFSStream& stream, BACnetBinaryProp_t& record) {
    return LoadSection(kBACnetBinaryProp, stream, &record);
}
