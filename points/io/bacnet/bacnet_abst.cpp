/*
 * Turns the reports and read errors of watched objects into the point's values, error record and
 * communication state. A report is matched by object identifier, marks the matching objects, goes
 * to the derived point's TakeValue and is then judged over all the point's objects by
 * IsReportValid. The derived point supplies the object list and acts on the state through
 * OnCommState. Locked operations call one another, so the lock must let its holder take it again.
 */
#include "points/io/bacnet/bacnet_abst.h"

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/io/bacnet_dev/bacnet_dev.h"

// Type 8 with instance 5 gives 8 * 4194304 + 5 = 33554437. The shift is done unsigned because
// types from 512 up reach the top bit; their identifiers are negative as int32_t.
int32_t BACnetObjectId(int32_t type, int32_t instance) {
    const uint32_t id = (static_cast<uint32_t>(type) << 22) |
                        (static_cast<uint32_t>(instance) & kBACnetInstanceMask);
    return static_cast<int32_t>(id);
}

// The lowest and highest bytes do not count: 0x01000001 is not in error, while 0x01010101, the
// answer for an unwatched object, is.
bool IsBACnetStatusInError(uint32_t status) {
    return (status & 0x00ffff00u) != 0;
}

BACnetWatchedObject* CPntBACnetAbst::FindObject(int32_t object_id) {
    for (BACnetWatchedObject& object : Objects()) {
        // Without the first test a search for -1 would match an unset object.
        if (object.id != -1 && object.id == object_id) {
            return &object;
        }
    }
    return nullptr;
}

void CPntBACnetAbst::RecordError(int32_t state, int32_t object_id, uint32_t status) {
    // Undoes BACnetObjectId. The shift must be unsigned, or a type from 512 up would come back
    // negative.
    const uint32_t id = static_cast<uint32_t>(object_id);
    m_Error = BACnetErrorRecord_t{state, static_cast<int32_t>(id >> 22),
                                  static_cast<int32_t>(id & kBACnetInstanceMask), status};
}

void CPntBACnetAbst::OnValueReport(int32_t object_id, int32_t value_type,
                                   const BACnetValue_t& value, uint32_t status, int32_t complete) {
    CUtlSemaphore guard(this);
    if (FindObject(object_id) == nullptr) {
        return;
    }
    // Every object of that identifier (a command object that is also the
    // feedback object) is marked.
    for (BACnetWatchedObject& object : Objects()) {
        if (object.id == object_id) {
            object.received = 1;
            object.status = status;
        }
    }
    // The value is passed on before the report is judged, so it reaches the point even when its
    // status word is in error or other objects are still missing.
    TakeValue(object_id, value_type, value);
    if (complete == 1 && IsReportValid()) {
        OnCommState(CommState::kNormal);
        return;
    }
    if (IsBACnetStatusInError(status)) {
        RecordError(1, object_id, status);
    }
    // The loss is passed on only out of normal communication, so repeated bad reports do not
    // announce it again. A sound report without the complete flag also gets here, but records no
    // error.
    if (IsCommNormal()) {
        OnCommState(CommState::kLost);
    }
}

void CPntBACnetAbst::OnReadError(int32_t object_id) {
    CUtlSemaphore guard(this);
    if (FindObject(object_id) == nullptr) {
        return;
    }
    for (BACnetWatchedObject& object : Objects()) {
        if (object.id == object_id) {
            // Keeps IsReportValid false until this object reports again, even if the point's other
            // objects keep reporting. The last status word stays.
            object.received = 0;
        }
    }
    RecordError(2, object_id, 0);
    if (IsCommNormal()) {
        OnCommState(CommState::kLost);
    }
}

bool CPntBACnetAbst::IsReportValid() {
    CUtlSemaphore guard(this);
    bool any = false;
    for (const BACnetWatchedObject& object : Objects()) {
        if (IsBACnetStatusInError(object.status)) {
            return false;
        }
        if (object.id != -1) {
            any = true;
            if (object.received == 0) {
                return false;
            }
        }
    }
    // With no object set the loop finds nothing wrong; the flag makes the answer false then.
    return any;
}

bool CPntBACnetAbst::HasObject(int32_t object_id) {
    CUtlSemaphore guard(this);
    return FindObject(object_id) != nullptr;
}

uint32_t CPntBACnetAbst::GetStatusWord(int32_t object_type, int32_t instance) {
    CUtlSemaphore guard(this);
    const BACnetWatchedObject* object = FindObject(BACnetObjectId(object_type, instance));
    // A watched object that has not reported yet answers its start value 0, which reads as sound;
    // IsValueReceived tells the two apart.
    return object != nullptr ? object->status : kBACnetUnknownStatus;
}

int32_t CPntBACnetAbst::IsValueReceived(int32_t object_type, int32_t instance) {
    CUtlSemaphore guard(this);
    const BACnetWatchedObject* object = FindObject(BACnetObjectId(object_type, instance));
    return object != nullptr ? object->received : 0;
}

void CPntBACnetAbst::AttachToDevice() {
    CUtlSemaphore guard(this);
    if (m_nDeviceId == -1) {
        return;
    }
    CMdlBACnetDev* device = CPntManager::getObj()->FindBACnetDevice(m_nDeviceId);
    if (device != nullptr) {
        device->AddPoint(this);
    }
}

void CPntBACnetAbst::ResetErrorRecord() {
    CUtlSemaphore guard(this);
    m_Error = BACnetErrorRecord_t{};
}

int32_t CPntBACnetAbst::GetDeviceId() {
    CUtlSemaphore guard(this);
    return m_nDeviceId;
}

BACnetErrorRecord_t CPntBACnetAbst::GetErrorRecord() {
    CUtlSemaphore guard(this);
    return m_Error;
}

void CPntBACnetAbst::SetDeviceInstance(int32_t instance) {
    // The type constant is combined without a shift, so it must already hold the type in its place
    // in the identifier.
    m_nDeviceId = instance < 0 ? -1 : (kBACnetDeviceObjectType | (instance & kBACnetInstanceMask));
}

int32_t CPntBACnetAbst::ObjectIdOf(int32_t type, int32_t instance) {
    // The type "not used" has to be caught here: 0xffff would wrap to type 1023 and give an
    // identifier that looks like a real object.
    return type == kBACnetNoObjectType ? -1 : BACnetObjectId(type, instance);
}
