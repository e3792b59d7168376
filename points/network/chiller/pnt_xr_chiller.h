// CPntXrChiller: the point of a chiller on the air-conditioner network, an
// indoor-type unit (type 9, inner type 4).  Besides the indoor unit's
// on/off, mode and set-point items, the RKK record and the polled status it
// takes two reports of its own (20 and 24 bytes) with two temperatures, a
// lock state and one more bit, which the "ChillerT" enables select; it has
// a lock setting sent with a 14-byte frame, which operation lock 1 uses in
// place of switching the unit off when the unit has it, and the set-point
// shift of operation lock 1 value 2.
//
// Forms: "XrChil" (Local), "XrChil-P" (Proxy, on the Local form) and
// "XrChil-R" (Remote); the automatic functions of the indoor unit do not run
// on it.
#pragma once

#include <cstdint>

#include "points/network/chiller/chiller_sections.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_proxy_commands.h"
#include "points/network/unit_shift/shift_unit_form.h"

// The lock setting: sent when the set flag is not 0; lock 1 locks the unit,
// any other value releases it.
struct XrChillerSetting_t {
    uint8_t byte0 = 0;
    uint8_t set_flag = 0;
    uint8_t byte2 = 0;
    uint8_t lock = 0;
};
static_assert(sizeof(XrChillerSetting_t) == 4);

inline constexpr uint8_t kXrChillerUnknown = 255;

// What the two reports give, by the enables: the two temperatures in
// tenths with their valid flags, the lock state and the first block's bit
// (0 or 1, 255 not known).
struct XrChillerData_t {
    uint8_t temp1_valid = 0;
    uint8_t temp2_valid = 0;
    uint8_t lock_state = kXrChillerUnknown;
    uint8_t first_bit = kXrChillerUnknown;
    int32_t temp1 = 0;
    int32_t temp2 = 0;

    // The four bytes equal, and each temperature whose flag is 1.
    bool operator==(const XrChillerData_t& other) const;
};

class CPntXrChiller : public CPntXrInner {
public:
    CPntXrChiller();

    // ---- Operations added to the point's table, in slot order ----

    // When operable: the setting's four bytes as one value to the operation
    // task (request kind 10).
    virtual void RequestChillerSetting(const XrChillerSetting_t& setting);
    // When the set flag and the lock enable are not 0 and the point is
    // operable: the 14-byte lock-setting frame; nothing is stored.
    virtual void ApplyChillerSetting(const XrChillerSetting_t& setting);

    // ---- The load path, which this program runs ----
    int32_t GetInnerType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t IsSetbackEnabled() override;
    int32_t IsSetPointLimitPort() override;
    int32_t GetValue(int32_t kind, float& value) override;
    XrInnerStatus_t GetStatusRecord() override;
    // An 18-byte report is ignored.
    void SetStatus18(XrReport<18> block) override;
    void SetChillerStatus20(XrReport<20> block) override;
    void SetChillerStatus24(XrReport<24> block) override;

    // ---- Read access ----

    // The record built from the two blocks and the enables.
    XrChillerData_t GetChillerRecord();
    XrChillerT_t GetChillerTable();

protected:
    // The four bytes of a setting as one little-endian value.
    static int32_t SettingValue(const XrChillerSetting_t& setting);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    bool AcceptRecord() override;

    int32_t m_nFirstValid = 0;
    uint8_t m_First[20] = {};
    int32_t m_nSecondValid = 0;
    uint8_t m_Second[24] = {};
    XrChillerT_t m_Table;
};

// The chiller's on/off: operable for the request's source; an "on" under
// operation lock 1 refused only while the unit has no lock setting.
inline constexpr XrVentOnOffPolicy kXrChillerOnOff{.source_operability = true,
                                                   .on_lock = XrOnLockRule::kRefusedWithoutEnable};

class CPntXrChillerLocal : public CPntXrShiftUnitForm<CPntXrChiller, kXrChillerOnOff> {
public:
    CPntXrChillerLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void ResendOutput() override;
    void RefreshState() override;
    void SetChillerStatus24(XrReport<24> block) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t GetOnLockEnable() override;
    void LockUnit() override;
    void UnlockUnit() override;
    void ResendUnit() override;
    // A different code is set; a code of 0 notifies the status bits kept
    // when the error came.
    void TakePollError(int32_t code) override;
};

class CPntXrChillerProxy : public CPntXrUnitProxyCommands<CPntXrChillerLocal> {
public:
    CPntXrChillerProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void ApplyChillerSetting(const XrChillerSetting_t& setting) override;
    void ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) override;
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t SendRefreshFrame() override;
};

class CPntXrChillerRemote : public CPntXrShiftRemoteForm<CPntXrChiller> {
public:
    CPntXrChillerRemote() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
