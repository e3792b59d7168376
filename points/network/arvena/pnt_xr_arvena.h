// CPntXrArvena: the point of a desiccant ventilation unit on the
// air-conditioner network (type code 9, inner type 5).  The network
// addresses it like an indoor unit (the same unit command frame, polled
// block and records); it adds an 18-byte data frame with two values in
// 256ths and two 7-bit values, a 9-byte setting exchange, a 10-byte value
// command and three stored setting values.
//
// One form only: the Local point ("XrArvena") on the main unit.
#pragma once

#include <cstdint>

#include "points/network/arvena/arvena_codes.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/vent_on_off.h"

// The record's own values: after the daily data the Vistra address, the
// RKK mask, the fan-step capability (kept as a byte) and the warning-pair
// flag; after the trend the three stored settings.
struct XrArvenaValues_t {
    int32_t vistra_address = 0;
    int32_t rkk_mask = 3;
    int32_t fan_cap = 0;
    int32_t warning_pair = 0;
    int32_t stored[3] = {kXrArvenaNone, kXrArvenaNone, kXrArvenaNone};
};

class CPntXrArvena : public CPntXrInner {
public:
    CPntXrArvena();

    // ---- Operations added to the point's table, in slot order ----

    virtual void GetStoredSettings(int32_t (&settings)[3]);
    // The stored settings; 4096 each when the point is not operable.
    virtual void GetOperableSettings(int32_t (&settings)[3]);
    virtual XrArvenaState_t GetCurrentSetting();
    virtual void RequestSetting(const XrArvenaSetting_t& setting);
    virtual void ExecSetting(const XrArvenaSetting_t& setting);
    virtual void RequestValueCmd(const XrArvenaValueCmd_t& command);
    virtual void ExecValueCmd(const XrArvenaValueCmd_t& command);
    virtual void SendExtSetting(const XrArvenaExtSetting_t& setting);
    virtual XrArvenaExtSetting_t GetExtSetting();

    // ---- The load path, which this program runs ----
    int32_t GetInnerType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    XrInnerDisplay_t GetDisplayRecord() override;
    XrInnerCaps_t GetCapsRecord() override;
    XrInnerStatus_t GetStatusRecord() override;
    int32_t IsSetbackEnabled() override;
    int32_t IsSetPointLimitPort() override;
    int32_t GetValue(int32_t kind, float& value) override;
    void SetStatus22(XrStatus22 block) override;
    void OnSettingReply(XrReport<9> reply) override;
    void OnUnitDataFrame(XrReport<18> frame) override;
    // Before writing, the record values take the point's.
    int32_t SaveData(CUtlFFSStream& stream) override;

    int32_t HasDataFrame();
    int32_t HasSettingReply();

protected:
    // A unit command frame with only the RKK byte, unless the unit is
    // inhibited or its communication state is not 1.
    void SendArvenaRefresh();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    bool AcceptRecord() override;

    XrArvenaValues_t m_Values;
    uint8_t m_DataFrame[kXrArvenaDataFrameSize] = {};
    uint8_t m_byDataFrame = 0;
    uint8_t m_SettingReply[kXrArvenaSettingReplySize] = {};
    uint8_t m_bySettingReply = 0;
};

class CPntXrArvenaLocal : public CPntXrVentOnOffForm<CPntCountingForm<CPntXrArvena>> {
public:
    CPntXrArvenaLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void StartKindRun() override;
    void OnEmgStop(int32_t active) override;
    void ResendOutput() override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    int32_t SetOperationLock(int32_t value) override;
    void OnCommState(CommState state) override;
    void SetPollStatus(XrPollBlock block) override;
    void RequestOperation(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void RequestOperationDefault(const XrInnerOperation_t& operation) override;
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override;
    void OperateDefault(const XrInnerOperation_t& operation) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
