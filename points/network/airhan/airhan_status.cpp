// What the air-handling unit makes of its reports: the record of its two
// own blocks, its values, its status record, and the status input of each
// form.
#include <cmath>
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/network/airhan/pnt_xr_airhan.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/unit_common/unit_status_compare.h"

namespace {

constexpr int32_t kSignAlarmBit = 8192;

// Second-block offsets of the measured values 1 to 5.
constexpr int32_t kValueOffsets[kAirhanValues] = {6, 9, 15, 12, 18};

// The value kinds of GetValue for the measured values 1 to 5.
constexpr int32_t kValueKinds[kAirhanValues] = {256, 16, 32, 64, 128};
constexpr int32_t kSetPointKind = 512;

}  // namespace

// The flags of both sides are compared first, so testing one side's flag is enough to choose which
// values count. Two records with valid[2] of 0 are equal even if values[2] is 5 in one and 7 in
// the other.
bool XrAirhanData_t::operator==(const XrAirhanData_t& other) const {
    if (std::memcmp(valid, other.valid, sizeof valid) != 0 ||
        set_point_valid != other.set_point_valid || mode_bits != other.mode_bits) {
        return false;
    }
    for (int32_t k = 0; k < kAirhanValues; ++k) {
        if (valid[k] == 1 && values[k] != other.values[k]) {
            return false;
        }
    }
    return set_point_valid != 1 || set_point == other.set_point;
}

// The record is rebuilt from the raw blocks and the enables on each call, starting from zeros. A
// block that has not come, or an enable other than 1 (even 200), leaves its flag and value at 0.
// The two blocks count independently, so one report is enough for its own part.
XrAirhanData_t CPntXrAirhan::GetAirhanRecord() {
    CUtlSemaphore guard(this);
    XrAirhanData_t record;
    if (m_nFirstValid == 1) {
        if (m_Table.set_point_enable == 1) {
            const double value = static_cast<double>(DecodeXrTemp(m_First[11], m_First[12]));
            record.set_point_valid = 1;
            // Rounding comes before the cut to a whole number: a decoded -2.99 gives -29.9, which
            // the cut alone would turn into -29, while rounding first gives -30.
            record.set_point = TruncToInt32(std::round(value * 10.0));
        }
        if (m_Table.mode_bits_enable == 1) {
            record.mode_bits = static_cast<uint8_t>(m_First[7] & 0x03);
        }
    }
    if (m_nSecondValid == 1) {
        for (int32_t k = 0; k < kAirhanValues; ++k) {
            if (m_Table.value_enable[k] != 1) {
                continue;
            }
            int32_t value = 0;
            // The highest offset, 18, takes bytes 18 to 20, the end of the 21-byte block; a larger
            // offset would read past m_Second.
            const std::span<const uint8_t, 3> bytes(m_Second + kValueOffsets[k], 3);
            if (DecodeXrValue256x10(bytes, value) == 1) {
                record.valid[k] = 1;
                record.values[k] = value;
            }
        }
    }
    return record;
}

void CPntXrAirhan::TakeAirhanRecord() {
    CUtlSemaphore guard(this);
    if (!IsDataCtrlOff()) {
        m_Reported = GetAirhanRecord();
    }
}

void CPntXrAirhan::SetAirhanStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    std::memcpy(m_First, block.data(), sizeof m_First);
    m_nFirstValid = 1;
}

void CPntXrAirhan::SetAirhanStatus21(XrReport<21> block) {
    CUtlSemaphore guard(this);
    std::memcpy(m_Second, block.data(), sizeof m_Second);
    m_nSecondValid = 1;
}

// The old record has to be built before the base step overwrites m_First. Because records are
// compared and not blocks, a changed byte outside the enabled items leaves m_Reported alone. The
// guard is held across the steps and the calls inside take it again on the same object, so it must
// allow nesting.
void CPntXrAirhanLocal::SetAirhanStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    const XrAirhanData_t before = GetAirhanRecord();
    CPntXrAirhan::SetAirhanStatus18(block);
    if (!(GetAirhanRecord() == before)) {
        TakeAirhanRecord();
    }
}

void CPntXrAirhanLocal::SetAirhanStatus21(XrReport<21> block) {
    CUtlSemaphore guard(this);
    const XrAirhanData_t before = GetAirhanRecord();
    CPntXrAirhan::SetAirhanStatus21(block);
    if (!(GetAirhanRecord() == before)) {
        TakeAirhanRecord();
    }
}

int32_t CPntXrAirhan::GetInnerType() {
    return kInnerAirhan;
}

int32_t CPntXrAirhan::IsSetbackEnabled() {
    return 0;
}

int32_t CPntXrAirhan::IsSetPointLimitPort() {
    return 0;
}

// Kinds 1 and 2 (the room value and the set point) as the indoor unit's.
int32_t CPntXrAirhan::GetValue(int32_t kind, float& value) {
    CUtlSemaphore guard(this);
    if (kind == 1 || kind == 2) {
        return CPntXrInner::GetValue(kind, value);
    }
    // Cleared before the lookup, so a kind that is refused below leaves 0 in the caller's variable
    // and not its old content.
    value = 0.0f;
    const XrAirhanData_t record = GetAirhanRecord();
    int32_t tenths = 0;
    int32_t valid = 0;
    if (kind == kSetPointKind) {
        tenths = record.set_point;
        valid = record.set_point_valid;
    } else {
        for (int32_t k = 0; k < kAirhanValues; ++k) {
            // Kinds are matched whole, not as a mask: 16 finds k = 1, the value at bytes 9 to 11,
            // while 48 finds nothing and leaves valid at 0.
            if (kind == kValueKinds[k]) {
                tenths = record.values[k];
                valid = record.valid[k];
            }
        }
    }
    if (valid != 1) {
        return 0;
    }
    value = static_cast<float>(tenths) / 10.0f;
    return 1;
}

XrInnerStatus_t CPntXrAirhan::GetStatusRecord() {
    CUtlSemaphore guard(this);
    XrInnerStatus_t record = CPntXrInner::GetStatusRecord();
    record.flag26 = 0;
    record.direction = 255;
    record.fan_step = 255;
    return record;
}

// ---- Local and Proxy ----

void CPntXrAirhanLocal::TakeReportedRecord() {
    TakeAirhanRecord();
}

void CPntXrAirhanLocal::AfterPollStored(const XrInnerStatus_t& status) {
    if (m_Values.sign_alarm != 1) {
        return;
    }
    const int32_t on = status.values_present != 0 ? 1 : 0;
    const int32_t is_on = (GetStatusBits() & kSignAlarmBit) != 0 ? 1 : 0;
    // The bit is written just when it has to change: with polled values 0, 3, 3, 0 it is set once
    // and cleared once.
    if (on != is_on) {
        SetStatusBits(kSignAlarmBit, on);
    }
}

void CPntXrAirhanLocal::SetStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    StoreStatus18(block, kXrAirhanStatus18);
}

void CPntXrAirhanLocal::RefreshState() {
    CUtlSemaphore guard(this);
    ReportOnOffChange(GetOnOff());
    NoteStatusChange(GetStatusRecord());
    // Taken without a comparison. A change that came while data control was off is in the stored
    // block but not in m_Reported, and a repeat of the same block does not count as a change, so
    // this step is what brings it over later.
    TakeAirhanRecord();
}

// ---- Remote ----

void CPntXrAirhanRemote::SetStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    std::memcpy(m_Status18, block.data(), sizeof m_Status18);
}

// ---- Read access ----

XrAirhanData_t CPntXrAirhan::GetReportedAirhanRecord() {
    CUtlSemaphore guard(this);
    return m_Reported;
}

XrAirhanT_t CPntXrAirhan::GetAirhanTable() {
    CUtlSemaphore guard(this);
    return m_Table;
}

int32_t CPntXrAirhan::GetSignAlarm() {
    CUtlSemaphore guard(this);
    return m_Values.sign_alarm;
}
