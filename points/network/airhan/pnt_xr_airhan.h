// CPntXrAirhan: the point of an air-handling unit on the air-conditioner
// network, an indoor-type unit (type 9, inner type 1).  Besides the indoor
// unit's on/off, mode and set-point items, the RKK record and the polled
// status it takes two reports of its own (18 and 21 bytes) with up to five
// measured values, the unit's own set point and two mode bits, which the
// "AirhanT" enables select; it has a set point of its own sent with an
// 18-byte frame, a sign alarm (status bit 8192), and the set-point shift of
// operation lock 1 value 2.
//
// Forms: "XrAir" (Local), "XrAir-P" (Proxy, on the Local form) and
// "XrAir-R" (Remote); the automatic functions of the indoor unit do not run
// on it.
#pragma once

#include <cstdint>

#include "points/network/airhan/airhan_sections.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_proxy_commands.h"
#include "points/network/unit_shift/shift_unit_form.h"

// The setting of the unit's own set point: sent when the set flag is not 0.
struct XrAirhanSetting_t {
    int32_t set_flag = 0;
    int32_t set_point = 0;  // tenths of a degree
};
static_assert(sizeof(XrAirhanSetting_t) == 8);

inline constexpr int32_t kAirhanValues = 5;

// What the two reports give, by the enables: the measured values 1 to 5
// and the unit's set point in tenths with their valid flags, and the mode
// bits (0..3).
struct XrAirhanData_t {
    uint8_t valid[kAirhanValues] = {};
    uint8_t set_point_valid = 0;
    uint8_t mode_bits = 0;
    int32_t values[kAirhanValues] = {};
    int32_t set_point = 0;

    // The flags and the mode bits equal, and every value whose flag is 1.
    bool operator==(const XrAirhanData_t& other) const;
};

// The record's own values after the daily data.
struct XrAirhanValues_t {
    int32_t rkk_mask = 15;
    int32_t caps_option1 = 1;
    int32_t sign_alarm = 0;
    int32_t warning_pair = 0;
    int32_t caps_option2 = 1;
};

class CPntXrAirhan : public CPntXrInner {
public:
    CPntXrAirhan();

    // ---- Operations added to the point's table, in slot order ----

    // When operable: the setting to the operation task (request kind 11).
    virtual void RequestAirhanSetting(const XrAirhanSetting_t& setting);
    // When the set flag and the set-point enable are not 0 and the point is
    // operable: the 18-byte set-point frame; nothing is stored.
    virtual void ApplyAirhanSetting(const XrAirhanSetting_t& setting);

    // ---- The load path, which this program runs ----
    int32_t GetInnerType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t IsSetbackEnabled() override;
    int32_t IsSetPointLimitPort() override;
    int32_t GetValue(int32_t kind, float& value) override;
    XrInnerStatus_t GetStatusRecord() override;
    int32_t SaveData(CUtlFFSStream& stream) override;
    // Store the block with its valid flag (the Remote form's whole step).
    void SetAirhanStatus18(XrReport<18> block) override;
    void SetAirhanStatus21(XrReport<21> block) override;

    // ---- Read access ----

    // The record built from the two blocks and the enables.
    XrAirhanData_t GetAirhanRecord();
    // The last reported record (Local and Proxy).
    XrAirhanData_t GetReportedAirhanRecord();
    XrAirhanT_t GetAirhanTable();
    int32_t GetSignAlarm();

protected:
    // The record step: unless data control is off the built record becomes
    // the reported one.
    void TakeAirhanRecord();
    // With the sign alarm, the unit's values 15 and 16 are not kept.
    void DropKeptValues(XrInnerOperation_t& operation);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    bool AcceptRecord() override;

    int32_t m_nFirstValid = 0;
    uint8_t m_First[18] = {};
    int32_t m_nSecondValid = 0;
    uint8_t m_Second[21] = {};
    XrAirhanT_t m_Table;
    XrAirhanValues_t m_Values;
    XrAirhanData_t m_Reported;
};

// The air-handling unit's 18-byte report: the room value only with byte 12
// of 0; no air direction or fan step.
inline constexpr XrStatus18Policy kXrAirhanStatus18{.room_flag_16_valid = false,
                                                    .direction_and_fan = false};

// The air-handling unit's on/off: operable without the request's source;
// an "on" always refused under operation lock 1.
inline constexpr XrVentOnOffPolicy kXrAirhanOnOff{.source_operability = false};

class CPntXrAirhanLocal : public CPntXrShiftUnitForm<CPntXrAirhan, kXrAirhanOnOff> {
public:
    CPntXrAirhanLocal();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnEmgStop(int32_t active) override;
    void RefreshState() override;
    void SetStatus18(XrReport<18> block) override;
    void SetAirhanStatus18(XrReport<18> block) override;
    void SetAirhanStatus21(XrReport<21> block) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void ResendUnit() override;
    void AdjustOperation(XrInnerOperation_t& operation) override;
    void TakeReportedRecord() override;
    void AfterPollStored(const XrInnerStatus_t& status) override;
};

class CPntXrAirhanProxy : public CPntXrUnitProxyCommands<CPntXrAirhanLocal> {
public:
    CPntXrAirhanProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void ApplyAirhanSetting(const XrAirhanSetting_t& setting) override;
    void ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) override;
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t SendRefreshFrame() override;
};

class CPntXrAirhanRemote : public CPntXrShiftRemoteForm<CPntXrAirhan> {
public:
    CPntXrAirhanRemote() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetStatus18(XrReport<18> block) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void AdjustFromMain(XrInnerOperation_t& operation) override;
};
