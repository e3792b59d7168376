// The BACnet binary points: the binary input ("BACnetDi", type 31), which
// watches a status and an alarm object, and the binary output with
// feedback ("BACnetDio", 32), which watches a feedback, a command and an
// alarm object.  Each has one form, the Local point on the main unit.  The
// output's executed command is written to the command object by the BACnet
// client; the point only records it and watches the feedback.  Every
// operation holds the point's lock.
//
// The device and the objects come from the record's seven integers: the
// device instance, then the type and instance of the status (feedback),
// the command and the alarm object; a type of 0xffff leaves the object
// unused.
#pragma once

#include <cstdint>

#include "points/io/bacnet/bacnet_abst.h"
#include "points/io/bacnet/bacnet_sections.h"
#include "points/kind/binary_output.h"

// The report operations that the BACnet binary points share.
template <class Kind>
class CPntBACnetBinaryForm : public Kind {
public:
    // The input step of the read-back.
    virtual void OnInputValue(int32_t value) {
        CUtlSemaphore guard(this);
        this->TakeInput(value);
    }
    // The alarm object's value is the point's error code.
    virtual void OnAlarmValue(int32_t value) {
        CUtlSemaphore guard(this);
        this->UpdateErrorCode(value);
    }
    BACnetBinaryProp_t GetProp() {
        CUtlSemaphore guard(this);
        return this->m_Prop;
    }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnCommState(CommState state) override {
        CUtlSemaphore guard(this);
        this->TakeCommState(state);
    }
};

class CPntBACnetDi : public CPntBinaryInput<CPntBACnetAbst> {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The input keeps control flag bit 0 clear.
    void SetCtrlFlagBit0(int32_t on) override;

protected:
    CPntBACnetDi() = default;

    // The identifiers of the device and objects from the record.
    void SetIdsFromRecord();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    std::span<BACnetWatchedObject> Objects() override;

    BACnetBinaryProp_t m_Prop;
    BACnetWatchedObject m_Objects[2];  // status, alarm
};

class CPntBACnetDiLocal : public CPntBACnetBinaryForm<CPntBACnetDi> {
public:
    CPntBACnetDiLocal() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Enumerated 0 or 1: the status object's is the input, the alarm
    // object's the error code.
    void TakeValue(int32_t object_id, int32_t value_type, const BACnetValue_t& value) override;
};

class CPntBACnetDio : public CPntBinaryOutput<CPntBACnetAbst> {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntBACnetDio() = default;

    void SetIdsFromRecord();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    std::span<BACnetWatchedObject> Objects() override;

    BACnetBinaryProp_t m_Prop;
    BACnetWatchedObject m_Objects[3];  // feedback, command, alarm
};

class CPntBACnetDioLocal : public CPntBACnetBinaryForm<CPntBACnetDio> {
public:
    CPntBACnetDioLocal() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The BACnet client writes the command object.
    void DriveOutput(int32_t on) override;
    // The feedback object's enumerated 0 or 1 is the read-back; the
    // command object's only while no feedback object is set; the alarm
    // object's value is the error code.
    void TakeValue(int32_t object_id, int32_t value_type, const BACnetValue_t& value) override;
};
