// The base of the BACnet points (types 31 to 34, 38 and 39): points that
// mirror objects of BACnet devices which the controller reads as a BACnet
// client, on the main unit only.  Each point watches one to three objects
// (an object identifier: object type in bits 22 to 31, instance in bits 0
// to 21), keeps the identifier of its device and joins that device's point
// list when it registers.  The BACnet client feeds the points through the
// report operations; nothing in this system calls them.  The points take no
// part in the management-point XML and start nothing at power-up.  Every
// operation holds the point's lock.
#pragma once

#include <cstdint>
#include <span>

#include "points/kind/field_point.h"

// An object type of a record that means "not used".
inline constexpr int32_t kBACnetNoObjectType = 0xffff;
// The status word of an object the point does not watch.
inline constexpr uint32_t kBACnetUnknownStatus = 0x01010101;
// Value types of a report.
inline constexpr int32_t kBACnetUnsigned = 2;
inline constexpr int32_t kBACnetReal = 4;
inline constexpr int32_t kBACnetEnumerated = 9;

// The identifier of the object type and instance (the type wraps to its
// 10 bits as the identifier holds it).
int32_t BACnetObjectId(int32_t type, int32_t instance);
// A status word is in error when bits 8 to 15 or 16 to 23 are not all 0.
bool IsBACnetStatusInError(uint32_t status);

// An object that a point watches; identifier -1 while it is not set (an
// unset object never matches a report).
struct BACnetWatchedObject {
    int32_t id = -1;
    uint32_t status = 0;
    int32_t received = 0;
};

// What went wrong last: state 1 a value came with a status word in error,
// 2 a read failed; the object's type and instance and the status word.
struct BACnetErrorRecord_t {
    int32_t state = 0;
    int32_t object_type = kBACnetNoObjectType;
    int32_t instance = -1;
    uint32_t status = 0;
};

// A reported value: an integer for the binary and multi-state kinds, a
// real for the analog kinds.
struct BACnetValue_t {
    int32_t integer = 0;
    float real = 0.0f;
};

class CPntBACnetAbst : public CPntFieldPoint {
public:
    // A value of one of the point's objects with its status word; with the
    // complete flag 1 and a valid report the communication is normal, else
    // a status word in error is recorded and normal communication ends.  A
    // report of an object the point does not watch is ignored.
    virtual void OnValueReport(int32_t object_id, int32_t value_type, const BACnetValue_t& value,
                               uint32_t status, int32_t complete);
    // A read of one of the point's objects failed.
    virtual void OnReadError(int32_t object_id);
    virtual void OnCommState(CommState state) = 0;
    // Every object in use received with a sound status word.
    virtual bool IsReportValid();
    virtual bool HasObject(int32_t object_id);
    virtual uint32_t GetStatusWord(int32_t object_type, int32_t instance);
    virtual int32_t IsValueReceived(int32_t object_type, int32_t instance);

    // Joins the point list of the device with the point's device
    // identifier; without that device (or an unset identifier) nothing.
    void AttachToDevice();
    void ResetErrorRecord();

    int32_t GetDeviceId();
    BACnetErrorRecord_t GetErrorRecord();

protected:
    CPntBACnetAbst() = default;

    // The objects the point watches, in its order.
    virtual std::span<BACnetWatchedObject> Objects() = 0;
    // The value of a matched object: the kind's own operation.
    virtual void TakeValue(int32_t object_id, int32_t value_type, const BACnetValue_t& value) = 0;

    // The device identifier of a record's device instance: type 8 and the
    // instance; a negative (unset) instance leaves the identifier unset.
    void SetDeviceInstance(int32_t instance);
    // The identifier of an object of a record, unset for the type "not used".
    static int32_t ObjectIdOf(int32_t type, int32_t instance);

    int32_t m_nDeviceId = -1;
    BACnetErrorRecord_t m_Error;

private:
    BACnetWatchedObject* FindObject(int32_t object_id);
    void RecordError(int32_t state, int32_t object_id, uint32_t status);
};
