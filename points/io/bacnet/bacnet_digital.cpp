/*
 * Turns the integers of a BACnet binary record into object identifiers and sorts incoming value
 * reports by them into input values and error codes. Parts names the record sections, and once
 * they are read AfterLoad registers the point, derives the identifiers and joins the device, in
 * that order. From then on TakeValue compares each reported object with the identifiers and passes
 * its value to OnInputValue or OnAlarmValue.
 */
#include "points/io/bacnet/bacnet_digital.h"

#include "points/core/point_clock.h"

namespace {

// The record's integers: the device instance, then type and instance of
// each object.
constexpr int32_t kDeviceInstance = 0;
constexpr int32_t kStatusObject = 1;
constexpr int32_t kCommandObject = 3;
constexpr int32_t kAlarmObject = 5;
// The digital output walks the three objects in steps of two.
static_assert(kCommandObject == kStatusObject + 2 && kAlarmObject == kCommandObject + 2);

// Refuses enumerated values other than 0 and 1 as well as other types, so the input step never
// sees a value such as 2.
bool IsOnOff(int32_t value_type, const BACnetValue_t& value) {
    return value_type == kBACnetEnumerated && (value.integer == 0 || value.integer == 1);
}

}  // namespace

// ---- Input ----

int32_t CPntBACnetDi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeBACnetDi;
}

void CPntBACnetDi::SetCtrlFlagBit0(int32_t /*on*/) {
    CUtlSemaphore guard(this);
    // Writes 0 whatever the caller asked for.
    SetCtrlFlagBit(0x1, 0);
}

RecordParts CPntBACnetDi::Parts() {
    RecordParts parts;
    FillBinaryParts(parts);
    parts.Keep(kBACnetBinaryProp, m_Prop);
    return parts;
}

std::span<BACnetWatchedObject> CPntBACnetDi::Objects() {
    return m_Objects;
}

void CPntBACnetDi::SetIdsFromRecord() {
    const int32_t* v = m_Prop.values;
    SetDeviceInstance(v[kDeviceInstance]);
    m_Objects[0].id = ObjectIdOf(v[kStatusObject], v[kStatusObject + 1]);
    // An input has just two objects, so the command pair at 3 and 4 is skipped and the alarm
    // object takes slot 1.
    m_Objects[1].id = ObjectIdOf(v[kAlarmObject], v[kAlarmObject + 1]);
}

bool CPntBACnetDiLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    // A point the manager does not accept stops here, before it can enter a device's list.
    if (!AddToManager()) {
        return false;
    }
    // The device identifier must be set before AttachToDevice, which uses it to find the device.
    SetIdsFromRecord();
    AttachToDevice();
    return true;
}

void CPntBACnetDiLocal::TakeValue(int32_t object_id, int32_t value_type,
                                  const BACnetValue_t& value) {
    if (!IsOnOff(value_type, value)) {
        return;
    }
    if (object_id == m_Objects[0].id) {
        OnInputValue(value.integer);
    }
    // Not an else: one object may serve as both status and alarm, and then its value goes to both.
    if (object_id == m_Objects[1].id) {
        OnAlarmValue(value.integer);
    }
}

// ---- Output ----

int32_t CPntBACnetDio::GetType() {
    CUtlSemaphore guard(this);
    return kTypeBACnetDio;
}

RecordParts CPntBACnetDio::Parts() {
    RecordParts parts;
    FillBinaryParts(parts);
    parts.Keep(kBACnetBinaryProp, m_Prop);
    parts.wat = &m_Wat;
    parts.values = &m_Out;
    parts.record_flag = &m_byRecordFlag;
    return parts;
}

std::span<BACnetWatchedObject> CPntBACnetDio::Objects() {
    return m_Objects;
}

void CPntBACnetDio::SetIdsFromRecord() {
    const int32_t* v = m_Prop.values;
    SetDeviceInstance(v[kDeviceInstance]);
    for (int32_t k = 0; k < 3; ++k) {
        // Slots 0, 1 and 2 read the pairs at 1, 3 and 5, which the assertion above guarantees.
        const int32_t at = kStatusObject + 2 * k;
        m_Objects[k].id = ObjectIdOf(v[at], v[at + 1]);
    }
}

bool CPntBACnetDioLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    SetIdsFromRecord();
    AttachToDevice();
    SetUpRestore();
    return true;
}

void CPntBACnetDioLocal::DriveOutput(int32_t /*on*/) {}

void CPntBACnetDioLocal::TakeValue(int32_t object_id, int32_t value_type,
                                   const BACnetValue_t& value) {
    const BACnetWatchedObject& feedback = m_Objects[0];
    // The command object stands in only when the feedback is unset. With a feedback set, a command
    // report changes no input, so a stuck output still shows.
    if (object_id == feedback.id || (object_id == m_Objects[1].id && feedback.id == -1)) {
        if (IsOnOff(value_type, value)) {
            OnInputValue(value.integer);
        }
    }
    // Unlike the input's alarm, any enumerated value is accepted here, so an error code of 3 gets
    // through.
    if (object_id == m_Objects[2].id && value_type == kBACnetEnumerated) {
        OnAlarmValue(value.integer);
    }
}
