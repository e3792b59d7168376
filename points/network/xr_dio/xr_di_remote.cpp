// The Remote contact input ("XrDi-R"): the sub unit's side of a contact
// that the main unit shows as a Proxy input.  It reads the contact from the
// stored polled block and keeps no run time.
#include "foundation/framework/semaphore.h"
#include "points/network/xr_dio/xr_di.h"

bool CPntXrDiRemote::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntXrDiRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
}

int32_t CPntXrDiRemote::GetOnOff() {
    CUtlSemaphore guard(this);
    return IsCommNormal() ? GetOnOffFromStatus(this, GetPollBlock()) : 2;
}

void CPntXrDiRemote::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntXrDiRemote::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    NotifyState();
}

void CPntXrDiRemote::SetPollStatus(XrPollBlock block) {
    CPntXrAbst::SetPollStatus(block);
}
