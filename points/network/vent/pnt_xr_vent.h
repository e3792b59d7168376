// CPntXrVent: the point of a ventilation unit on the air-conditioner network
// (type code 9, inner type 3; 2 for the variant whose fan step is set with a
// frame of its own).  It is an indoor-type unit without temperature
// control: it keeps the indoor unit's on/off handling, RKK record and polled
// status, and adds the ventilation mode and the ventilation amount.
//
// Forms: the Local point ("XrVent") drives the unit through its port; the
// Proxy point ("XrVent-P", on the Local form) is the main unit's image of a
// unit that a sub unit drives; the Remote point ("XrVent-R") is that sub
// unit's side.  None of the indoor unit's automatic functions runs on a
// ventilator.
#pragma once

#include <cstdint>

#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_proxy_commands.h"
#include "points/network/unit_common/unit_remote_form.h"
#include "points/network/unit_common/vent_on_off.h"
#include "points/network/vent/vent_sections.h"

// The record's own values after the daily data.  The RKK mask, the fan-step
// capability (kept as a byte) and the warning-pair flag are the indoor
// unit's; the variant flag and the two capability masks are the
// ventilator's.
struct XrVentValues_t {
    int32_t rkk_mask = 3;
    int32_t fan_cap = 0;
    int32_t warning_pair = 0;
    int32_t variant = 0;      // 1: the fan step is set with its own frame
    int32_t mode_caps = 0;    // ventilation modes accepted: 1, 2, 4
    int32_t amount_caps = 0;  // amounts accepted: 1 .. 32; 0x10 also selects the long frame
};

inline constexpr int32_t kXrVentUnknown = 4096;

class CPntXrVent : public CPntXrInner {
public:
    CPntXrVent();

    // ---- Operations added to the point's table, in slot order ----

    // The capability masks, both 0 when the point is not operable.
    virtual void GetOperableVentCaps(int32_t& mode_caps, int32_t& amount_caps);
    virtual void GetVentCaps(int32_t& mode_caps, int32_t& amount_caps);
    // The current ventilation mode and amount (4096 while not known).
    virtual void GetVentSetting(int32_t& mode, int32_t& amount);
    virtual void RequestVentSetting(const XrVentSetting_t& setting);
    virtual void ApplyVentSetting(const XrVentSetting_t& setting);
    virtual void StoreRestoreVentSetting(const XrVentSetting_t& setting);

    // ---- The load path, which this program runs ----
    int32_t GetInnerType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    XrInnerDisplay_t GetDisplayRecord() override;
    XrInnerCaps_t GetCapsRecord() override;
    int32_t IsSetbackEnabled() override;
    int32_t IsSetPointLimitPort() override;
    // Stored only: a ventilator's fan-step capability does not follow it.
    void SetStatus22(XrStatus22 block) override;
    // Before writing, the record values take the point's.
    int32_t SaveData(CUtlFFSStream& stream) override;

    // Read access for the tests.
    XrVentValues_t GetVentValues();
    XrVentSetting_t GetRestoreSetting();
    XrVentSetting_t GetPendingSetting();
    void GetLastReportedSetting(int32_t& mode, int32_t& amount);

protected:
    // The daily-data check and the registration; false when refused.
    bool RegisterVent();
    // The registration, the RKK record and the restore by the Wat restore
    // mode of the Local and Proxy forms.
    bool RegisterAndRestoreVent();
    // The unit command frame with the ventilation mode in byte 8.
    int32_t SendVentModeFrame(int32_t mode);
    // The long or the short amount frame, by the amount capabilities.
    int32_t SendVentAmountFrame(int32_t amount);
    // The fan-step frame.
    int32_t SendVentFanStepFrame(uint8_t fan_step);
    // The current setting becomes the last reported one (unless data
    // control is off).
    void ReportVentSetting();
    // Whether a given mode and amount pass the capability masks.
    bool TakesMode(int32_t mode);
    bool TakesAmount(int32_t amount);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    bool AcceptRecord() override;

    XrVentValues_t m_Vent;
    int32_t m_nVentMode = kXrVentUnknown;
    int32_t m_nVentAmount = kXrVentUnknown;
    XrVentSetting_t m_RestoreSetting;  // "VentS"
    XrVentSetting_t m_PendingSetting;  // applied by the start with restore
    int32_t m_nReportedMode = 0;
    int32_t m_nReportedAmount = 0;
};

class CPntXrVentLocal : public CPntXrVentOnOffForm<CPntCountingForm<CPntXrVent>> {
public:
    CPntXrVentLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void StartKindRun() override;
    void StoreRestoreState() override;
    void SetRestoreState(int32_t on) override;
    void OnEmgStop(int32_t active) override;
    void ResendOutput() override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    int32_t SetOperationLock(int32_t value) override;
    void OnCommState(CommState state) override;
    void SetPollStatus(XrPollBlock block) override;
    void SetStatus18(XrReport<18> block) override;
    XrInnerStatus_t GetStatusRecord() override;
    void RequestOperation(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void RequestOperationDefault(const XrInnerOperation_t& operation) override;
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void OperateDefault(const XrInnerOperation_t& operation) override;
    void StoreRestoreOperation(const XrInnerOperation_t& operation) override;
    void ApplyVentSetting(const XrVentSetting_t& setting) override;
    void StoreRestoreVentSetting(const XrVentSetting_t& setting) override;

protected:
    // The start with the pending restore operation and setting.
    void StartVentWithRestore();

    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntXrVentProxy : public CPntXrUnitProxyCommands<CPntXrVentLocal> {
public:
    CPntXrVentProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void ApplyVentSetting(const XrVentSetting_t& setting) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntXrVentRemote : public CPntXrUnitRemoteForm<CPntXrVent> {
public:
    CPntXrVentRemote() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetStatus18(XrReport<18> block) override;
    XrInnerStatus_t GetStatusRecord() override;
    void OperateDefault(const XrInnerOperation_t& operation) override;
    void ApplyVentSetting(const XrVentSetting_t& setting) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
