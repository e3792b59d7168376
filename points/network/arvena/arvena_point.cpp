// The desiccant ventilator's construction, record and registration, and
// what it reads from its stored blocks: the status, capability and display
// records, its values and its current setting.
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "points/network/arvena/pnt_xr_arvena.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/unit_common/vent_caps.h"

namespace {

constexpr int32_t kFanCapByte = 0xFF;

// The value kinds of GetValue.
constexpr int32_t kValueP = 1;
// The kinds do not follow the frame's order: Q's bytes come before R's although its kind is the
// larger number.
constexpr int32_t kValueR = 32;
constexpr int32_t kValueQ = 64;
constexpr int32_t kValueS = 128;

// P and Q fill three bytes each. R and S are read from the first byte at their offset.
constexpr int32_t kOffsetP = 6;
constexpr int32_t kOffsetQ = 9;
constexpr int32_t kOffsetR = 12;
constexpr int32_t kOffsetS = 15;

// The caller must have three readable bytes at the pointer. The bytes 0x00, 0x19, 0x80 give 0x1980
// / 256 = 25.5, and a result of 1 means the value is valid.
int32_t Decode256(const uint8_t* bytes, float& value) {
    return DecodeXrValue256(std::span<const uint8_t, 3>(bytes, 3), value);
}

}  // namespace

// Takes the mask from the record values' default, so both copies agree before a record is loaded.
CPntXrArvena::CPntXrArvena() {
    m_Config.rkk_mask = m_Values.rkk_mask;
    m_Config.direction_cap = 0;
    m_Config.caps_option1 = 0;
    m_Config.caps_option2 = 0;
    m_Config.fan_control = 0;
    m_nFanStepCap = 0;
}

int32_t CPntXrArvena::GetInnerType() {
    return kInnerArvena;
}

// The record's fields are read into m_Values, while the running unit works from m_Config and
// m_nFanStepCap, so they are carried over here. Of the fan capability only the low byte survives:
// 0x1FF becomes 0xFF. SaveData makes the same copies in reverse, and a field added to one belongs
// in the other.
bool CPntXrArvena::AcceptRecord() {
    m_Values.fan_cap &= kFanCapByte;
    m_Config.vistra_address = m_Values.vistra_address;
    m_Config.rkk_mask = m_Values.rkk_mask;
    m_Config.warning_pair = m_Values.warning_pair;
    m_nFanStepCap = m_Values.fan_cap;
    return true;
}

int32_t CPntXrArvena::SaveData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    // These copies must come before the base class writes the record, because the writer reads
    // m_Values. Otherwise changes made to the configuration since loading would be lost.
    m_Values.vistra_address = m_Config.vistra_address;
    m_Values.rkk_mask = m_Config.rkk_mask;
    m_Values.fan_cap = m_nFanStepCap & kFanCapByte;
    m_Values.warning_pair = m_Config.warning_pair;
    return CPntXrInner::SaveData(stream);
}

bool CPntXrArvenaLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime();
    // A refused registration, such as a second unit at the same address, fails the load before the
    // restore operation is filled.
    if (!AddToManager()) {
        return false;
    }
    // All three items are marked as given, so the restore operation carries the stored values
    // whatever they are. A stored item 0 of 0 is restored as 0, not skipped.
    for (int32_t k = 0; k < 3; ++k) {
        m_RestoreOp.rkk_given[k] = 1;
        m_RestoreOp.rkk_value[k] = m_StoredOp.rkk_value[k];
    }
    LoadRkk();
    return true;
}

// ---- Records ----

XrInnerCaps_t CPntXrArvena::GetCapsRecord() {
    CUtlSemaphore guard(this);
    return MakeXrVentCaps(IsInhibited(), GetRkkMask(), 0, m_Config.warning_pair & 0xFF);
}

XrInnerDisplay_t CPntXrArvena::GetDisplayRecord() {
    CUtlSemaphore guard(this);
    // GetCapsRecord takes the lock again while it is held here, so the lock has to be one that its
    // owner can take twice.
    return MakeXrVentDisplay(GetCapsRecord(), IsOperable(nullptr), IsEmgStopOn());
}

XrInnerStatus_t CPntXrArvena::GetStatusRecord() {
    CUtlSemaphore guard(this);
    // RKK item 0 and the values 15/16 as the indoor unit offers them.
    const XrInnerStatus_t inner = CPntXrInner::GetStatusRecord();
    XrInnerStatus_t record;
    record.mode = kXrArvenaNone;
    if (m_byDataFrame == 1) {
        // Communication is not asked about here, unlike in GetValue: the last data frame goes on
        // giving the room value after communication is lost.
        record.room_valid = Decode256(m_DataFrame + kOffsetP, record.room_value) == 1 ? 1 : 0;
    }
    record.rkk[0] = inner.rkk[0];
    record.rkk[1] = 1;
    record.rkk[2] = 1;
    record.values_present = inner.values_present;
    // The fields from here on are constant, so they cannot make SetPollStatus see a status change.
    record.flag26 = 255;
    record.status18_valid = 255;
    record.direction = 255;
    record.fan_step = 255;
    return record;
}

int32_t CPntXrArvena::IsSetbackEnabled() {
    return 0;
}

int32_t CPntXrArvena::IsSetPointLimitPort() {
    return 0;
}

// ---- Blocks from the unit ----

void CPntXrArvena::SetStatus22(XrStatus22 block) {
    CUtlSemaphore guard(this);
    CPntXrRecordPoint::SetStatus22(block);
}

void CPntXrArvena::OnSettingReply(XrReport<9> reply) {
    CUtlSemaphore guard(this);
    std::memcpy(m_SettingReply, reply.data(), sizeof m_SettingReply);
    // The flag makes GetExtSetting decode the stored reply. SendExtSetting clears it, so a setting
    // read before the command is not reported as current after it.
    m_bySettingReply = 1;
}

void CPntXrArvena::OnUnitDataFrame(XrReport<18> frame) {
    CUtlSemaphore guard(this);
    std::memcpy(m_DataFrame, frame.data(), sizeof m_DataFrame);
    m_byDataFrame = 1;
}

int32_t CPntXrArvena::HasDataFrame() {
    CUtlSemaphore guard(this);
    return m_byDataFrame;
}

int32_t CPntXrArvena::HasSettingReply() {
    CUtlSemaphore guard(this);
    return m_bySettingReply;
}

// ---- Values and settings ----

int32_t CPntXrArvena::GetValue(int32_t kind, float& value) {
    CUtlSemaphore guard(this);
    // Cleared first, so that a caller who ignores the result reads 0.0 and not an old number.
    value = 0.0f;
    if (!IsCommNormal() || m_byDataFrame != 1) {
        return 0;
    }
    int32_t seven = 0;
    int32_t result = 0;
    // The kind is compared whole, not as a set of bits: 65 (P and Q together) ends in the default
    // and gives 0.
    switch (kind) {
        case kValueP:
            return Decode256(m_DataFrame + kOffsetP, value);
        case kValueQ:
            return Decode256(m_DataFrame + kOffsetQ, value);
        case kValueR:
            // R and S decode to an integer, which is converted after the switch. Byte 0x15 gives
            // 21 with result 1, while 0x85 gives 0.0 with result 0.
            result = DecodeXrArvena7(m_DataFrame[kOffsetR], seven);
            break;
        case kValueS:
            result = DecodeXrArvena7(m_DataFrame[kOffsetS], seven);
            break;
        default:
            return 0;
    }
    value = static_cast<float>(seven);
    return result;
}

void CPntXrArvena::GetStoredSettings(int32_t (&settings)[3]) {
    CUtlSemaphore guard(this);
    // The parameter is a reference to an array, so sizeof covers all three integers and not a
    // pointer.
    std::memcpy(settings, m_Values.stored, sizeof settings);
}

void CPntXrArvena::GetOperableSettings(int32_t (&settings)[3]) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        for (int32_t& s : settings) {
            s = kXrArvenaNone;
        }
        return;
    }
    GetStoredSettings(settings);
}

XrArvenaState_t CPntXrArvena::GetCurrentSetting() {
    CUtlSemaphore guard(this);
    XrArvenaState_t state;
    // Without a valid poll, U, V and W keep their default of 4096. The data frame's values are
    // filled separately, so either half can be present without the other.
    if (IsPollValid() == 1) {
        DecodeXrArvenaSetting(m_PollBlock[28], m_PollBlock[29], state);
    }
    if (m_byDataFrame == 1) {
        state.r_valid = static_cast<uint8_t>(DecodeXrArvena7(m_DataFrame[kOffsetR], state.r));
        state.s_valid = static_cast<uint8_t>(DecodeXrArvena7(m_DataFrame[kOffsetS], state.s));
        state.q_valid = static_cast<uint8_t>(Decode256(m_DataFrame + kOffsetQ, state.q));
    }
    return state;
}

XrArvenaExtSetting_t CPntXrArvena::GetExtSetting() {
    CUtlSemaphore guard(this);
    if (m_bySettingReply != 1) {
        return XrArvenaExtSetting_t{};
    }
    // The three setting bytes follow the frame's six header bytes. For example 100, 0x21, 0x02
    // decode to 1, 4, 2, 3.
    return DecodeXrArvenaExtSetting(std::span<const uint8_t, 3>(m_SettingReply + 6, 3));
}
