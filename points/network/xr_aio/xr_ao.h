// The network adaptor's analog output (type code 17): the point sends a
// 12-bit raw count of its engineering value in an 11-byte output frame and
// reads the count back from the adaptor's 15-byte data frame.  It keeps the
// "AoCom" settings, the value stored for a restore after a restart and the
// restore itself of the controller's own analog outputs.  Forms: the Local
// point ("XrAo"), the Proxy point of a sub unit's port ("XrAo-P", built on
// the Local form) and the Remote point on that sub unit ("XrAo-R").  Every
// operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/analog_output.h"
#include "points/kind/linked_proxy_form.h"
#include "points/network/base/xr_record_point.h"
#include "points/network/xr_link/xr_link_state.h"

inline constexpr int32_t kXrAoFrameSize = 15;
inline constexpr int32_t kXrAoNoRawCount = 1000000;

class CPntXrAo : public CPntAnalogOutput<CPntXrRecordPoint> {
public:
    // eng0 while no raw count exists, else the count scaled to the range
    // and rounded half away from zero to 10 to the decimal exponent.  A
    // raw maximum that is not positive counts as 1.
    float GetEngValue();
    // The value held to the lower, then the upper limit, counted in steps
    // from eng0 and kept within 0 .. raw maximum.
    int32_t EngToRaw(float value);
    int32_t GetRawCount();
    int32_t GetLinkState();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnCommState(CommState state) override;
    // The engineering value of the raw count read back.
    float GetCurrentValue() override;
    // Sends the output frame of the value to the point's port when the
    // point is operable.
    void ExecOutputValue(float value) override;

protected:
    CPntXrAo();

    virtual void SetLinkState(int32_t state) = 0;
    // The 12-bit raw count of bytes 10..11, only while the data flag is 1.
    bool DecodeRaw(XrReport<kXrAoFrameSize> frame, int32_t& raw);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    bool HasOutputValue() override;

    int32_t m_nRawCount = kXrAoNoRawCount;
    uint8_t m_Frame[kXrAoFrameSize] = {};
    int32_t m_nDataFlag = 0;
    CXrLinkState m_LinkState;
};

class CPntXrAoLocal : public CPntXrAo {
public:
    CPntXrAoLocal();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void StartRunTimeout() override;
    void OnAnalogOutData(XrReport<15> data) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetLinkState(int32_t state) override;
};

class CPntXrAoProxy : public CPntLinkedProxyForm<CPntXrAoLocal, ProxyCommVia::kCommState> {
public:
    CPntXrAoProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Asks the sub unit for the output (proxy message 107).
    void ExecOutputValue(float value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntXrAoRemote : public CPntXrAo {
public:
    CPntXrAoRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void StoreRestoreState() override;
    void SetRestoreValue(float value) override;
    void OnAnalogOutData(XrReport<15> data) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetLinkState(int32_t state) override;
};
