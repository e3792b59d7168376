/*
 * Fills a capability record with a fixed step and range plus the caller's values, and derives a
 * display record from such a record. The display starts as a full copy, from which entries are
 * cleared according to the point's state.
 */
#include "points/network/unit_common/vent_caps.h"

namespace {

constexpr float kVentStep = 0.1f;
constexpr int32_t kRangeUpper = 32;
constexpr int32_t kRangeLower = 16;

}  // namespace

XrInnerCaps_t MakeXrVentCaps(int32_t inhibited, int32_t rkk_mask, int32_t fan_cap,
                             int32_t warning_pair) {
    XrInnerCaps_t caps;
    caps.step = kVentStep;
    for (int32_t k = 0; k < 4; ++k) {
        // Even entries are upper limits and odd ones lower, giving 32, 16, 32, 16.
        caps.range[k].SetInt(k % 2 == 0 ? kRangeUpper : kRangeLower);
    }
    caps.inhibited = static_cast<uint8_t>(inhibited);
    caps.rkk_mask = static_cast<uint8_t>(rkk_mask);
    caps.fan_cap = static_cast<uint8_t>(fan_cap);
    caps.warning_pair = static_cast<uint8_t>(warning_pair);
    return caps;
}

XrInnerDisplay_t MakeXrVentDisplay(const XrInnerCaps_t& caps, bool operable, bool emg_stop) {
    XrInnerDisplay_t display;
    display.caps = caps;
    // Refers to the copy inside display, so the clearing below leaves the caller's record
    // unchanged.
    XrInnerCaps_t& shown = display.caps;
    if (!operable) {
        shown.flags = 0;
        shown.option1 = 0;
        shown.rkk_mask = 0;
        shown.direction_cap = 0;
        shown.fan_cap = 0;
        shown.byte33 = 0;
        shown.byte34 = 0;
    }
    if (emg_stop) {
        shown.byte33 = 0;
    }
    return display;
}
