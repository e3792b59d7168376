// The Local analog output ("XrAo") with its Proxy form ("XrAo-P"), and the
// Remote analog output ("XrAo-R").
#include <algorithm>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/proxy_messages.h"
#include "points/network/xr_aio/xr_ai.h"
#include "points/network/xr_aio/xr_ao.h"
#include "points/network/xr_link/xr_local_defaults.h"

// ---- Local and Proxy ----

CPntXrAoLocal::CPntXrAoLocal() {
    SetXrLocalDefaults(m_PCom);
}

// Registration comes first, so a refused point never has its restore set up.
bool CPntXrAoLocal::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    SetUpRestore();
    return true;
}

void CPntXrAoLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    KeepCurrentValue(GetEngValue());
}

// The link is dropped only when a started run was waiting for its data.
void CPntXrAoLocal::StartRunTimeout() {
    EndRunWaitWith([this] { SetLinkState(0); });
}

void CPntXrAoLocal::OnAnalogOutData(XrReport<15> data) {
    CUtlSemaphore guard(this);
    if (!std::equal(data.begin(), data.end(), m_Frame)) {
        std::copy(data.begin(), data.end(), m_Frame);
        // The flag must be set before DecodeRaw, which refuses to decode without it.
        m_nDataFlag = 1;
        const XrErrorPair_t error = DecodeXrAnalogError(data[12], data[13], data[14]);
        if (error.code != m_nErrorCode) {
            SetErrorCode(error.code);
        }
        int32_t raw = 0;
        if (DecodeRaw(data, raw) && raw != m_nRawCount) {
            m_nRawCount = raw;
            KeepCurrentValue(GetEngValue());
        }
    }
    // Stands outside the comparison because a repeated frame still proves the link. It also comes
    // after the count is stored, since it can resume the run and start the restore, which should
    // find the value read back in place.
    SetLinkState(m_LinkState.AfterData());
}

void CPntXrAoLocal::SetLinkState(int32_t state) {
    CUtlSemaphore guard(this);
    if (!ApplyXrLinkState(*this, m_LinkState, state, false)) {
        return;
    }
    ResumeRunWith([this] { RestoreStep(); });
}

// Passes on the engineering value itself, with no conversion to a raw count on this side.
void CPntXrAoProxy::ExecOutputValue(float value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        PostProxyAnalogValue(m_PCom.mira_no, m_PCom.mgmtpt_id, value);
    }
}

// ---- Remote ----

bool CPntXrAoRemote::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntXrAoRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
}

// Replaces the inherited step with nothing but the lock, as SetRestoreValue does, so the Remote
// stores no value for a restore.
void CPntXrAoRemote::StoreRestoreState() {
    CUtlSemaphore guard(this);
}

void CPntXrAoRemote::SetRestoreValue(float /*value*/) {
    CUtlSemaphore guard(this);
}

// Takes every frame without comparing it to the last, and does not evaluate the error bytes 12 to
// 14, unlike the Local form.
void CPntXrAoRemote::OnAnalogOutData(XrReport<15> data) {
    CUtlSemaphore guard(this);
    std::copy(data.begin(), data.end(), m_Frame);
    m_nDataFlag = 1;
    int32_t raw = 0;
    if (DecodeRaw(data, raw)) {
        m_nRawCount = raw;
    }
    SetLinkState(m_LinkState.AfterData());
}

// No run is resumed here: the Remote's GetRunStart is kNone, so there is no wait to end.
void CPntXrAoRemote::SetLinkState(int32_t state) {
    TakeRemoteXrLink(*this, m_LinkState, state);
}
