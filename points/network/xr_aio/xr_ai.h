// The network adaptor's analog input (type code 15): a value that the
// adaptor reports in a 22-byte data frame, either a 10-bit raw count scaled
// by the "AiCom" range (data format 1) or a signed value in steps of 1/256.
// It keeps the analog settings and the limit watch of the controller's own
// analog inputs and a trend of the value.  Forms: the Local point ("XrAi"),
// the Proxy point of a sub unit's port ("XrAi-P", built on the Local form,
// without trend samples in its record) and the Remote point on that sub
// unit ("XrAi-R", with a trend buffer of its own).  Every operation holds
// the point's lock.
#pragma once

#include <cstdint>
#include <optional>

#include "points/kind/analog_input.h"
#include "points/kind/linked_proxy_form.h"
#include "points/network/base/xr_record_point.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/xr_link/xr_link_state.h"

inline constexpr int32_t kXrAiFrameSize = 22;
using XrAiFrame = XrReport<kXrAiFrameSize>;

// The input's own value of its record.
struct XrAiValues_t {
    int32_t data_format = 0;  // 1: a raw count of the range, else 1/256 steps
};

// The value of a data frame; none while byte 7 bit 7 is set.  A raw
// maximum that is not positive counts as 1.
std::optional<float> DecodeXrAiValue(const AiCom_t& com, int32_t data_format, XrAiFrame frame);
// The error of an analog frame's flag byte and code bytes: with any of
// flag bits 0..4 the code is high x 256 + bit 0 of low, kind 3 for the stop
// bit 0, 2 for bits 1..2, 1 for bits 3..4; {0, 0} without flags.
XrErrorPair_t DecodeXrAnalogError(uint8_t flags, uint8_t high, uint8_t low);
// The error of the input's data frame (bytes 19..21); {3, 64} for a frame
// without a value and without flags.
XrErrorPair_t DecodeXrAiError(XrAiFrame frame);

class CPntXrAi : public CPntAnalogInput<CPntXrRecordPoint> {
public:
    int32_t GetDataFormat();
    int32_t GetLinkState();
    int32_t GetDataFlag();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnCommState(CommState state) override;
    float GetCurrentValue() override;

protected:
    CPntXrAi();

    virtual void SetLinkState(int32_t state) = 0;
    // Stores a frame that differs from the stored one; false for an equal one.
    bool StoreFrame(XrAiFrame frame);
    // The value step: taken as current only when it differs from it by at
    // least the step of the data format; true when taken.
    bool UpdateValue(float value);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    float m_fValue = 99999.0f;
    XrAiValues_t m_Values;
    uint8_t m_Frame[kXrAiFrameSize] = {};
    int32_t m_nDataFlag = 0;
    CXrLinkState m_LinkState;
};

class CPntXrAiLocal : public CPntXrAi {
public:
    CPntXrAiLocal();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void StartRunTimeout() override;
    void OnAnalogInData(XrReport<22> data) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetLinkState(int32_t state) override;
};

class CPntXrAiProxy : public CPntLinkedProxyForm<CPntXrAiLocal, ProxyCommVia::kCommState> {
public:
    CPntXrAiProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnTrendTick(int32_t time, int32_t restart) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntXrAiRemote : public CPntXrAi {
public:
    CPntXrAiRemote();

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void SetLimitSettings(const AiWat_t& settings) override;
    void EnableLimitWatch(int32_t flag) override;
    // A sample is valid while the communication is normal and the stored
    // frame carries no error (the Remote keeps no error code of its own).
    void OnTrendTick(int32_t time, int32_t restart) override;
    void OnAnalogInData(XrReport<22> data) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetLinkState(int32_t state) override;
};

// The analog-input task's registration of a Local or Proxy input:
// {0, point identifier, the first two "AiWat" values}.
inline constexpr int32_t kXrAiRegisterSize = 16;
