// What the port driver side hands a desiccant ventilator: its communication
// state and its polled status.  The unit notifies no equipment malfunction.
#include "foundation/framework/semaphore.h"
#include "points/network/arvena/pnt_xr_arvena.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/unit_common/unit_status_compare.h"

void CPntXrArvenaLocal::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommRestored(state)) {
        return;
    }
    const bool moved = ResumeRunWith([this] {
        SetRunState(RunState::kRunning);
        SendArvenaRefresh();
        SetRestoreRequest(0);
    });
    // The refresh goes out inside the lambda when the run is resumed and here when it is not, so
    // restored communication leads to one in both cases.
    if (!moved) {
        SendArvenaRefresh();
    }
}

void CPntXrArvenaLocal::SetPollStatus(XrPollBlock block) {
    CUtlSemaphore guard(this);
    const XrInnerStatus_t before = GetStatusRecord();
    const XrErrorPair_t error = DecodeXrError(nullptr, block);
    const int32_t on_off = GetOnOffFromStatus(nullptr, block);
    // Compares the new block with the one still stored, so it has to run before
    // CPntXrAbst::SetPollStatus replaces that block. A change is counted even without
    // communication, but reported only with it.
    const auto take_on_off = [&] {
        if (on_off == GetOnOffFromStatus(this, GetPollBlock())) {
            return;
        }
        m_Counter.CountChange(*this, on_off);
        if (IsCommNormal()) {
            ReportOnOffChange(on_off);
        }
    };
    // An error of kind 3 is set before the on/off change is taken, so the change is reported with
    // its code in place. For other kinds the old code is cleared only after that report.
    if (error.kind == 3) {
        SetErrorFromPoll(error.code);
        take_on_off();
    } else {
        take_on_off();
        SetErrorFromPoll(0);
    }
    CPntXrAbst::SetPollStatus(block);
    const XrInnerStatus_t after = GetStatusRecord();
    if (!IsSameXrStatus(before, after)) {
        NoteStatusChange(after);
    }
    if (m_Config.warning_pair == 1 && !IsDataCtrlOff() &&
        (m_nWarning[0] != error.kind || m_nWarning[1] != error.code)) {
        m_nWarning[0] = error.kind;
        m_nWarning[1] = error.code;
    }
}
