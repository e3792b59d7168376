// The Local analog input ("XrAi") with its Proxy form ("XrAi-P"), and the
// Remote analog input ("XrAi-R").
#include "foundation/framework/semaphore.h"
#include "points/core/requests/message_bytes.h"
#include "points/core/requests/task_channels.h"
#include "points/kind/proxy_link.h"
#include "points/network/xr_aio/xr_ai.h"
#include "points/network/xr_link/xr_local_defaults.h"

// ---- Local and Proxy ----

CPntXrAiLocal::CPntXrAiLocal() {
    SetXrLocalDefaults(m_PCom);
}

bool CPntXrAiLocal::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    // The analog-input task watches the input; without the task the post is
    // skipped and the point still loads.
    uint8_t message[kXrAiRegisterSize] = {};
    PutMessageInt(message + 4, m_PCom.mgmtpt_id);
    PutMessageInt(message + 8, m_AiWat.value1);
    PutMessageInt(message + 12, m_AiWat.value2);
    PostAtRegistration(TaskChannel::kAnalogInput, message, kXrAiRegisterSize);
    return true;
}

void CPntXrAiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
}

void CPntXrAiLocal::StartRunTimeout() {
    EndRunWaitWith([this] { SetLinkState(0); });
}

void CPntXrAiLocal::OnAnalogInData(XrReport<22> data) {
    CUtlSemaphore guard(this);
    if (StoreFrame(data)) {
        const XrErrorPair_t error = DecodeXrAiError(data);
        if (error.code != m_nErrorCode) {
            SetErrorCode(error.code);
            CheckLimits(0.0f);
        }
        const std::optional<float> value = DecodeXrAiValue(m_AiCom, m_Values.data_format, data);
        if (value.has_value() && UpdateValue(*value)) {
            CheckLimits(m_AiWat.dead_band);
        }
    }
    SetLinkState(m_LinkState.AfterData());
}

void CPntXrAiLocal::SetLinkState(int32_t state) {
    CUtlSemaphore guard(this);
    if (ApplyXrLinkState(*this, m_LinkState, state, true)) {
        CheckLimits(m_AiWat.dead_band);
        ResumeRunCommon();
    }
}

void CPntXrAiProxy::OnTrendTick(int32_t /*time*/, int32_t /*restart*/) {
    CUtlSemaphore guard(this);
}

// ---- Remote ----

CPntXrAiRemote::CPntXrAiRemote() {
    m_Trend.samples.assign(AnalogTrend::kSamples, AiTrendData_t{});
    m_Trend.fixed = true;
}

bool CPntXrAiRemote::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntXrAiRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
}

int32_t CPntXrAiRemote::GetAlarmSetting(int32_t /*bit*/) {
    CUtlSemaphore guard(this);
    return 0;
}

void CPntXrAiRemote::SetLimitSettings(const AiWat_t& /*settings*/) {
    CUtlSemaphore guard(this);
}

void CPntXrAiRemote::EnableLimitWatch(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntXrAiRemote::OnTrendTick(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    // The sampling reads the point's error code: for the sample it is the
    // code of the stored frame.
    const int32_t own_code = m_nErrorCode;
    m_nErrorCode = m_nDataFlag == 1 ? DecodeXrAiError(XrAiFrame(m_Frame)).code : 0;
    CPntXrAi::OnTrendTick(time, restart);
    m_nErrorCode = own_code;
}

void CPntXrAiRemote::OnAnalogInData(XrReport<22> data) {
    CUtlSemaphore guard(this);
    if (StoreFrame(data) && DecodeXrAiError(data).code == 0) {
        const std::optional<float> value = DecodeXrAiValue(m_AiCom, m_Values.data_format, data);
        if (value.has_value()) {
            UpdateValue(*value);
        }
    }
    SetLinkState(m_LinkState.AfterData());
}

void CPntXrAiRemote::SetLinkState(int32_t state) {
    TakeRemoteXrLink(*this, m_LinkState, state);
}
