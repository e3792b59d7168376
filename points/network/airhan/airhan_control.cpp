// The air-handling unit's commands: its own set point, the resend when the
// unit comes back, the sign alarm's hold on the kept values, the emergency
// stop, and the forms' forwarding.
#include <algorithm>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/network/airhan/pnt_xr_airhan.h"
#include "points/network/port/xr_frame.h"

namespace {

constexpr int32_t kSetPointFrameSize = 18;
// The cap keeps the whole part at 127 or less, so it fits in seven bits of its frame byte.
constexpr int32_t kSetPointMax = 1279;  // tenths

}  // namespace

// Only hands the setting to the operation task; the set flag and the table's enable are tested
// later, in ApplyAirhanSetting.
void CPntXrAirhan::RequestAirhanSetting(const XrAirhanSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        ReqXrAirhanSetting(GetOperationTask(), m_PCom.mgmtpt_id, setting.set_flag,
                           setting.set_point);
    }
}

void CPntXrAirhan::ApplyAirhanSetting(const XrAirhanSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (setting.set_flag == 0 || m_Table.set_point_enable == 0 || !IsOperable(nullptr)) {
        return;
    }
    uint8_t frame[kSetPointFrameSize] = {};
    // Any result other than 1 means there is no usable header, so nothing is sent.
    if (BuildXrFrameHeader(frame, *this, kXrAirhanCommand) != 1) {
        return;
    }
    // Clamping comes before the split into bytes: a negative value becomes 0, and 1300 becomes
    // 1279, sent as 127 and 0x89.
    const int32_t v = std::clamp(setting.set_point, 0, kSetPointMax);
    frame[11] = static_cast<uint8_t>(v / 10);
    // The tenths digit travels with the top bit set: 253 gives 25 in byte 11 and 0x83 in byte 12.
    frame[12] = static_cast<uint8_t>(0x80 | (v % 10));
    SendXrPointFrame(*this, frame);
}

void CPntXrAirhan::DropKeptValues(XrInnerOperation_t& operation) {
    // While the sign alarm is 1, the operation goes on without its kept values; its other items
    // are untouched.
    if (m_Values.sign_alarm == 1) {
        operation.keep_values_given = 0;
    }
}

// ---- Local and Proxy ----

void CPntXrAirhanLocal::AdjustOperation(XrInnerOperation_t& operation) {
    DropKeptValues(operation);
}

// The unit command frame with the RKK items of the point's record, unless
// the unit is inhibited.
void CPntXrAirhanLocal::ResendUnit() {
    if (IsInhibited() == 1) {
        return;
    }
    XrInnerOperation_t operation;
    // All three items are marked as given, so each goes out even when its value is 0.
    for (int32_t k = 0; k < 3; ++k) {
        operation.rkk_given[k] = 1;
        operation.rkk_value[k] = m_Rkk[k];
    }
    Operate(operation, OwnSource(kSrcRestore));
}

void CPntXrAirhanLocal::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    // With data control off, the stop is not passed to the base form at all, whether active is set
    // or cleared.
    if (!IsDataCtrlOff()) {
        CPntXrShiftUnitForm<CPntXrAirhan, kXrAirhanOnOff>::OnEmgStop(active);
    }
}

void CPntXrAirhanProxy::ApplyAirhanSetting(const XrAirhanSetting_t& setting) {
    CUtlSemaphore guard(this);
    // The same gate as the base form, tested before posting, so a disabled set point causes no
    // message. The value is posted as received, without clamping.
    if (setting.set_flag == 0 || m_Table.set_point_enable == 0 || !IsOperable(nullptr)) {
        return;
    }
    PostProxyXrAirhanSetting(m_PCom.mira_no, m_PCom.mgmtpt_id, setting.set_flag, setting.set_point);
}

void CPntXrAirhanProxy::ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) {
    CUtlSemaphore guard(this);
    ForwardOnOff(on_off, sequence, source);
}

void CPntXrAirhanProxy::Operate(const XrInnerOperation_t& operation, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    ForwardOperation(operation, source);
}

// Builds no frame here and reports the refresh as posted.
int32_t CPntXrAirhanProxy::SendRefreshFrame() {
    return kXrSendPosted;
}

// ---- Remote ----

void CPntXrAirhanRemote::AdjustFromMain(XrInnerOperation_t& operation) {
    DropKeptValues(operation);
}
