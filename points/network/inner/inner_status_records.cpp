// The status, capability, display and summary records of an indoor-type
// unit, read from its stored blocks.
#include <algorithm>

#include "foundation/framework/semaphore.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/port/xr_port.h"
#include "points/network/unit_common/unit_status_decode.h"

namespace {

// Builds the value records a unit hands out, combining its stored status blocks, member fields and
// configuration. The status, caps and Local summary methods take one local poll block and pass it
// to the decoders, so a record's polled items stem from the same block. Every record method holds
// the unit's semaphore throughout, and several call another record method while holding it, so the
// lock must admit its holder again. The display record is the caps record with offers withdrawn
// and ranges narrowed.
bool Has(int32_t mask, int32_t bit) {
    return (mask & bit) != 0;
}

// The RKK items as the status record offers them under the mask.
void OfferedRkk(const uint8_t (&rkk)[3], int32_t mask, uint8_t (&out)[3]) {
    // Without bit 1 the first item reads 2 whatever is stored. With it, a stored 1 also needs bit
    // 2: mask 13 turns {1, 0, 0} into {2, 0, 0}, while a stored 0 passes on bit 1 alone.
    if (!Has(mask, 1)) {
        out[0] = 2;
    } else {
        out[0] = rkk[0] == 1 && !Has(mask, 2) ? 2 : rkk[0];
    }
    out[1] = Has(mask, 4) ? rkk[1] : 1;
    out[2] = Has(mask, 8) ? rkk[2] : 1;
}

// One side's range narrowed by the limits: a tighter limit replaces the
// unit's, and the pair is taken only when lower <= upper.
void Narrow(TempValue_t& upper, TempValue_t& lower, const TempValue_t& limit_upper,
            const TempValue_t& limit_lower) {
    const TempValue_t new_upper = limit_upper < upper ? limit_upper : upper;
    const TempValue_t new_lower = lower < limit_lower ? limit_lower : lower;
    // Both ends change or neither does. A range of 16 to 28 with limits 12 to 10 gives lower 16
    // and upper 10, so the unit's range stays; 18 to 30 with limits 24 to 28 becomes 24 to 28.
    if (new_lower <= new_upper) {
        upper = new_upper;
        lower = new_lower;
    }
}

}  // namespace

XrInnerStatus_t CPntXrInner::GetStatusRecord() {
    CUtlSemaphore guard(this);
    const XrPollBlock block = GetPollBlock();
    XrInnerStatus_t record;
    record.mode = DecodeXrMode(block, this);
    record.flag17 = GetXrPollFlag17(this, block);
    record.set_point = GetXrPollSetPoint(this, block);
    record.room_value = m_fRoomValue;
    record.room_valid = m_nRoomValid;
    uint8_t rkk[3];
    GetEffectiveRkk(rkk);
    OfferedRkk(rkk, GetRkkMask(), record.rkk);
    record.values_present =
        GetXrPollValue15(this, block) != 0 || GetXrPollValue16(this, block) != 0 ? 1 : 0;
    record.flag26 = static_cast<uint8_t>(GetXrPollFlag26(this, block));
    const uint8_t byte11 = IsUnreadOwnBlock(this, block) ? 0 : block[11];
    // Not a plain 0 or 1: bit 0 is the validity and 0x20 comes from byte 11, so the result can be
    // 0, 1, 32 or 33.
    record.status18_valid =
        static_cast<uint8_t>((IsStatus18Valid() == 1 ? 1 : 0) | (byte11 & 0x20));
    record.direction = m_byDirection;
    record.fan_step = m_byFanStep;
    return record;
}

XrInnerCaps_t CPntXrInner::GetCapsRecord() {
    CUtlSemaphore guard(this);
    const bool status22 = IsStatus22Valid() == 1;
    // Without a valid status 22 both bytes count as 0, which drops every flag and option that
    // depends on them.
    const uint8_t byte6 = status22 ? m_Status22[6] : 0;
    const uint8_t byte17 = status22 ? m_Status22[17] : 0;
    const XrPollBlock block = GetPollBlock();
    const int32_t value18 = GetXrPollValue18(this, block);
    XrInnerCaps_t caps;
    if (Has(byte17, 0x01)) {
        caps.flags |= kXrCapsStatus22Bit0;
    }
    // Value 18 decides how bits 2 and 3 of byte 17 are told. With 0x0D, a value of 1 gives the
    // separate cool and heat flags; any other value gives the single either-side flag.
    if (value18 == 1) {
        caps.flags |= Has(byte17, 0x04) ? kXrCapsToCool : 0;
        caps.flags |= Has(byte17, 0x08) ? kXrCapsToHeat : 0;
        const bool pair = !IsUnreadOwnBlock(this, block) && Has(block[18], 0x20);
        if (pair && m_Config.caps_option2 == 1) {
            caps.flags |= kXrCapsValue18Pair;
        }
    } else if (Has(byte17, 0x0C)) {
        caps.flags |= kXrCapsEitherSide;
    }
    if (IsDryOrderable() == 1) {
        caps.flags |= kXrCapsDry;
    }
    // The status bit only opens the gate; the value itself comes from the configuration.
    caps.option1 = Has(byte6, 0x02) ? m_Config.caps_option1 : 0;
    caps.step = GetSetPointStep();
    if (status22) {
        DecodeXrSetPointRange(GetStatus22(), caps.range);
    } else {
        DefaultXrSetPointRange(caps.range);
    }
    caps.inhibited = static_cast<uint8_t>(IsInhibited());
    caps.rkk_mask = static_cast<uint8_t>(GetRkkMask());
    caps.direction_cap = Has(byte6, 0x04) ? static_cast<uint8_t>(m_Config.direction_cap) : 0;
    caps.fan_cap = m_Config.fan_control != 0 ? static_cast<uint8_t>(m_nFanStepCap) : 0;
    caps.warning_pair = static_cast<uint8_t>(m_Config.warning_pair);
    caps.setback_option = static_cast<uint8_t>(IsSetbackEnabled());
    caps.value18 = static_cast<uint8_t>(value18);
    caps.limit_port = static_cast<uint8_t>(IsSetPointLimitPort());
    return caps;
}

XrInnerDisplay_t CPntXrInner::GetDisplayRecord() {
    CUtlSemaphore guard(this);
    XrInnerDisplay_t display;
    XrInnerCaps_t& caps = display.caps;
    caps = GetCapsRecord();
    // Step, ranges, the inhibited mark, the warning pair and value 18 survive here, so an
    // inoperable unit still shows them.
    if (!IsOperable(nullptr)) {
        caps.flags = 0;
        caps.option1 = 0;
        caps.rkk_mask = 0;
        caps.direction_cap = 0;
        caps.fan_cap = 0;
        caps.byte33 = 0;
        caps.byte34 = 0;
        caps.setback_option = 0;
        caps.limit_port = 0;
    }
    if (IsEmgStopOn()) {
        caps.byte33 = 0;
        caps.setback_option = 0;
    }
    display.cooling_limit_on = m_LimS.cooling_limit_on;
    display.heating_limit_on = m_LimS.heating_limit_on;
    // Limits narrow only this copy; GetCapsRecord keeps reporting the unit's own range. Entries 0
    // and 1 are cooling upper and lower, 2 and 3 heating.
    if (m_LimS.cooling_limit_on != 0) {
        Narrow(caps.range[0], caps.range[1], m_LimS.cooling_upper, m_LimS.cooling_lower);
    }
    if (m_LimS.heating_limit_on != 0) {
        Narrow(caps.range[2], caps.range[3], m_LimS.heating_upper, m_LimS.heating_lower);
    }
    return display;
}

XrInnerSummary_t CPntXrInner::GetSummary() {
    CUtlSemaphore guard(this);
    XrInnerSummary_t summary;
    summary.data_ctrl = m_PCom.data_ctrl_off;
    return summary;
}

XrInnerSummary_t CPntXrInnerLocal::GetSummary() {
    CUtlSemaphore guard(this);
    XrInnerSummary_t summary = CPntXrInner::GetSummary();
    // Out of normal communication only data_ctrl is filled in, and the other fields keep their
    // initial values.
    if (!IsCommNormal()) {
        return summary;
    }
    const XrPollBlock block = GetPollBlock();
    summary.mode = IsPollValid() == 1 ? DecodeXrSummaryMode(block) : 4096;
    summary.set_point = GetXrPollSetPoint(this, block);
    summary.on_off = GetOnOffFromStatus(this, block);
    return summary;
}

XrInnerStatus_t CPntXrInnerRemote::GetStatusRecord() {
    CUtlSemaphore guard(this);
    XrInnerStatus_t record = CPntXrInner::GetStatusRecord();
    // Replaces whatever direction the base method copied from the member, so a Remote reports 255
    // regardless of its stored value.
    record.direction = 255;
    return record;
}
