// The BACnet multi-state points: the multi-state input ("BACnetMi", type
// 38) and output ("BACnetMo", 39), each in its one form, the Local point on
// the main unit, watching one object whose unsigned present value is the
// point's state (-1 until one came).  "MsProp" holds an integer and ten
// state texts that nothing here reads.  The output's requested state is
// written by the BACnet client.  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/bacnet/bacnet_one_object.h"
#include "points/kind/no_run_data.h"

class CPntBACnetMultiState : public CPntBACnetOneObject<CPntNoRunData<CPntBACnetAbst>> {
public:
    virtual void OnPresentValue(int32_t value) = 0;
    virtual void OnErrorReport(int32_t code);

    int32_t GetPresentValue();
    BACnetMsProp_t GetMsProp();

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Back to normal: a waiting run starts.
    void OnCommState(CommState state) override;

protected:
    // Object reference {-1, 0xffff, -1}; "MsProp" {3, no texts}.
    CPntBACnetMultiState();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    // Either form's: the daily-data check, the registration, the
    // identifiers and the device.
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void TakeValue(int32_t object_id, int32_t value_type, const BACnetValue_t& value) override;

    BACnetMsProp_t m_MsProp;
    int32_t m_nPresent = -1;
};

class CPntBACnetMi : public CPntBACnetMultiState {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntBACnetMi() = default;
};

class CPntBACnetMiLocal : public CPntBACnetMi {
public:
    CPntBACnetMiLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnPresentValue(int32_t value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntBACnetMo : public CPntBACnetMultiState {
public:
    // Looks the operation task up when the point is operable and posts
    // nothing: fatalError when there is no operation task.
    virtual void RequestStateValue();
    // Checks that the point is operable; the BACnet client writes the
    // object.
    virtual void ExecStateValue();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntBACnetMo() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Running, and the restore is done.
    void StartKindRun() override;
};

class CPntBACnetMoLocal : public CPntBACnetMo {
public:
    CPntBACnetMoLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // A new state is kept and printed.
    void OnPresentValue(int32_t value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};
