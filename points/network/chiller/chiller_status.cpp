// The chiller's construction and after-load steps, the record of its two
// own blocks, its values and its status record.
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "points/network/chiller/pnt_xr_chiller.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"

namespace {

// Offsets 13 and 16 are the first bytes of three-byte values in the 24-byte block, and byte 22 is
// in that block too; byte 18 is read from the 20-byte block.
constexpr int32_t kTemp1Offset = 13;
constexpr int32_t kTemp2Offset = 16;
constexpr int32_t kLockByte = 22;
constexpr int32_t kBitByte = 18;

}  // namespace

CPntXrChiller::CPntXrChiller() {
    // The three-byte values of the second block read as invalid until a
    // report arrives.
    for (const int32_t k : {13, 16, 19}) {
        m_Second[k] = 0x80;
    }
    m_Config.direction_cap = 0;
    m_nFanStepCap = 0;
}

// The chiller keeps the fan-step capability 0 it was made with.
bool CPntXrChiller::AcceptRecord() {
    // The base step runs first and the capability is set to 0 after it, accepted or not, so a
    // value the base step may leave there does not last.
    const bool accepted = CPntXrInner::AcceptRecord();
    m_nFanStepCap = 0;
    return accepted;
}

bool CPntXrChillerLocal::AfterLoad(int32_t /*periodic*/) {
    return RegisterWithRestore();
}

bool CPntXrChillerRemote::AfterLoad(int32_t /*periodic*/) {
    return RegisterRemote();
}

// A temperature without its flag does not count: two records with temp1_valid 0 are equal even if
// temp1 is 50 in one and 70 in the other.
bool XrChillerData_t::operator==(const XrChillerData_t& other) const {
    return temp1_valid == other.temp1_valid && temp2_valid == other.temp2_valid &&
           lock_state == other.lock_state && first_bit == other.first_bit &&
           (temp1_valid != 1 || temp1 == other.temp1) && (temp2_valid != 1 || temp2 == other.temp2);
}

XrChillerData_t CPntXrChiller::GetChillerRecord() {
    // GetValue and GetStatusRecord call this with their own guard on the same point still held, so
    // the semaphore has to admit its holder again.
    CUtlSemaphore guard(this);
    XrChillerData_t record;
    if (m_nFirstValid == 1 && m_Table.bit_enable == 1) {
        record.first_bit = static_cast<uint8_t>(m_First[kBitByte] & 0x01);
    }
    // The first block's bit is already in the record here, since it does not depend on the second
    // block; the lock state stays 255 and both temperatures stay invalid.
    if (m_nSecondValid != 1) {
        return record;
    }
    if (m_Table.lock_enable == 1) {
        record.lock_state = static_cast<uint8_t>((m_Second[kLockByte] >> 3) & 0x01);
    }
    const auto take = [this](uint8_t enable, int32_t offset, uint8_t& valid, int32_t& value) {
        if (enable != 1) {
            return;
        }
        int32_t decoded = 0;
        // Any result but 1, as for the 0x80 start bytes set at construction, leaves the flag and
        // the value at 0.
        if (DecodeXrValue256x10(std::span<const uint8_t, 3>(m_Second + offset, 3), decoded) == 1) {
            valid = 1;
            value = decoded;
        }
    };
    take(m_Table.temp1_enable, kTemp1Offset, record.temp1_valid, record.temp1);
    take(m_Table.temp2_enable, kTemp2Offset, record.temp2_valid, record.temp2);
    return record;
}

void CPntXrChiller::SetStatus18(XrReport<18> /*block*/) {}

void CPntXrChiller::SetChillerStatus20(XrReport<20> block) {
    CUtlSemaphore guard(this);
    // Bytes and flag change under one guard, so a reader that takes the guard does not see the
    // flag set over a half-copied block.
    std::memcpy(m_First, block.data(), sizeof m_First);
    m_nFirstValid = 1;
}

void CPntXrChiller::SetChillerStatus24(XrReport<24> block) {
    CUtlSemaphore guard(this);
    std::memcpy(m_Second, block.data(), sizeof m_Second);
    m_nSecondValid = 1;
}

int32_t CPntXrChiller::GetInnerType() {
    return kInnerChiller;
}

int32_t CPntXrChiller::IsSetbackEnabled() {
    return 0;
}

int32_t CPntXrChiller::IsSetPointLimitPort() {
    return 0;
}

int32_t CPntXrChiller::GetValue(int32_t kind, float& value) {
    CUtlSemaphore guard(this);
    value = 0.0f;
    if (kind == 2) {
        // The set point comes from the polled block and is written even when the result is 0, so a
        // caller has to look at the result before using it.
        value = GetXrPollSetPoint(this, GetPollBlock());
        return IsCommNormal() && m_nErrorCode == 0 ? 1 : 0;
    }
    if (kind != 4 && kind != 8) {
        return 0;
    }
    const XrChillerData_t record = GetChillerRecord();
    const bool first = kind == 4;
    if ((first ? record.temp1_valid : record.temp2_valid) != 1) {
        return 0;
    }
    // The record holds tenths: 125 becomes 12.5.
    value = static_cast<float>(first ? record.temp1 : record.temp2) / 10.0f;
    return 1;
}

// The indoor unit's status record with the room value from temperature 2.
XrInnerStatus_t CPntXrChiller::GetStatusRecord() {
    CUtlSemaphore guard(this);
    // The indoor unit's record is taken first, because the lines below overwrite some of its
    // fields with the chiller's own.
    XrInnerStatus_t record = CPntXrInner::GetStatusRecord();
    const XrChillerData_t chiller = GetChillerRecord();
    record.room_valid = chiller.temp2_valid == 1 ? 1 : 0;
    record.room_value = record.room_valid == 1 ? static_cast<float>(chiller.temp2) / 10.0f : 0.0f;
    record.flag26 = 0;
    record.status18_valid = 0;
    record.direction = 255;
    record.fan_step = 255;
    return record;
}

XrChillerT_t CPntXrChiller::GetChillerTable() {
    CUtlSemaphore guard(this);
    return m_Table;
}
