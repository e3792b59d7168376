// The Remote digital input ("Di-R"): the sub unit's side of a contact that
// the main unit shows as a Proxy input.  It keeps the contact level as the
// driver reports it, no run time and no daily data.
#include "foundation/framework/semaphore.h"
#include "points/core/requests/message_bytes.h"
#include "points/core/requests/task_channels.h"
#include "points/io/core_dio/core_di.h"

namespace {

// The contact's port: the controller's own digital inputs.
constexpr int32_t kDigitalPortType = 1;

}  // namespace

CPntCoreDiRemote::CPntCoreDiRemote() {
    m_nInputValue = 0;
}

bool CPntCoreDiRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    m_nInputValue = 0;
    SetCommState(CommState::kNormal);
    if (m_PCom.port_type != kDigitalPortType) {
        return false;
    }
    // The driver's registration: the contact's port number; the third int
    // carries nothing of the point.  Without a driver task it is skipped.
    uint8_t message[kDiDriverRegisterSize] = {};
    PutMessageInt(message, 1);
    PutMessageInt(message + 4, m_PCom.port_no & 0xFFFF);
    PostAtRegistration(TaskChannel::kDigitalInput, message, kDiDriverRegisterSize);
    SetReportedOnOff(0);
    return true;
}

int32_t CPntCoreDiRemote::GetOnOff() {
    CUtlSemaphore guard(this);
    if (!IsCommNormal() || m_nErrorCode != 0 || m_Values.input_use == kInputUseError) {
        return 2;
    }
    return m_nInputValue == m_Values.polarity ? 1 : 0;
}
