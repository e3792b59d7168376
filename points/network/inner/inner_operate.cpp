// The operations of an indoor-type unit (mode, set point, RKK items,
// airflow): the request stage and the execute stage of each form.
#include <initializer_list>

#include "foundation/framework/semaphore.h"
#include "foundation/time/temp_convert.h"
#include "points/core/point_clock.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/port/xr_frame.h"
#include "points/network/unit_common/unit_frames.h"
#include "points/network/unit_common/unit_options.h"
#include "points/network/unit_common/unit_status_decode.h"

XrInnerOperation_t CPntXrInner::SetPointOperation(float set_point) {
    XrInnerOperation_t operation;
    operation.set_point = set_point;
    operation.set_point_given = 1;
    return operation;
}

// Strips what the RKK items forbid by clearing the given flags; the values themselves stay. Item 0
// at 0 blocks both on and off, at 1 it blocks only on, so a stop still passes. With items {1, 1,
// 0}, a request for on, a mode and a set point keeps only the mode.
void CPntXrInner::ApplyRkkToOperation(XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    uint8_t rkk[3];
    GetEffectiveRkk(rkk);
    if (rkk[0] == 0 || (rkk[0] == 1 && operation.on_off == 1)) {
        operation.on_off_given = 0;
    }
    if (rkk[1] == 0) {
        operation.mode_given = 0;
    }
    if (rkk[2] == 0) {
        operation.set_point_given = 0;
        operation.relative_change_given = 0;
    }
}

// Items not given keep their current value. The result compares the merged items with those held
// before, so giving an item its present value counts as no change.
bool CPntXrInner::TakeGivenRkk(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    uint8_t rkk[3];
    GetRkk(rkk);
    for (int32_t k = 0; k < 3; ++k) {
        if (operation.rkk_given[k] == 1) {
            rkk[k] = operation.rkk_value[k];
        }
    }
    // Read before SetRkk, which replaces the record.
    uint8_t before[3];
    GetRkk(before);
    SetRkk(rkk);
    return rkk[0] != before[0] || rkk[1] != before[1] || rkk[2] != before[2];
}

// Mode and set point share one time stamp. The on/off source is kept separately by
// RememberOnOffSource.
void CPntXrInner::RememberCommandSource(const XrInnerOperation_t& operation,
                                        const OpSource_t& source) {
    CUtlSemaphore guard(this);
    const int32_t now = PointNow();
    if (operation.mode_given == 1) {
        m_LastMode = XrModeCommand_t{now, source, operation.mode};
    }
    if (operation.set_point_given == 1) {
        m_LastSetPoint = XrSetPointCommand_t{now, source, operation.set_point};
    }
}

namespace {

// On/off, fan and direction do not count here, since they travel by other ways. A relative change
// counts only once it has been turned into a set point.
bool GivesUnitFrame(const XrInnerOperation_t& op) {
    return op.mode_given == 1 || op.set_point_given == 1 || op.rkk_given[0] == 1 ||
           op.rkk_given[1] == 1 || op.rkk_given[2] == 1 || op.keep_values_given == 1;
}

// Sign of a relative change: mode 2 gives +1, mode 4 gives -1, and any other mode gives 0, meaning
// no change can be derived.
int32_t Direction(int32_t mode) {
    return mode == 2 ? 1 : (mode == 4 ? -1 : 0);
}

bool IsIn(int32_t value, std::initializer_list<int32_t> set) {
    for (int32_t v : set) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

// The Proxy's fan step by the capability; false when the fan is not given.
bool NormaliseProxyFan(int32_t capability, uint8_t& fan_step) {
    // Capability 1 turns steps 1 and 2 into 2 and the rest into 0; capability 2 keeps 1 and 2 and
    // turns the rest into 0; 101 only raises 1 to 2. Other capabilities leave the step as it is.
    switch (capability) {
        case 1:
            fan_step = fan_step == 1 || fan_step == 2 ? 2 : 0;
            break;
        case 2:
            fan_step = fan_step == 1 || fan_step == 2 ? fan_step : 0;
            break;
        case 101:
            fan_step = fan_step == 1 || fan_step == 2 ? 2 : fan_step;
            break;
        default:
            break;
    }
    return fan_step != kXrFanStepAuto;
}

}  // namespace

// Turns a step into an absolute set point based on the polled one. From a polled 24 in a user unit
// of Celsius, a step of 2 gives 26 in mode 2 and 22 in mode 4. If the polled state is not usable
// or no direction follows, the operation is left untouched and no set point is given.
void CPntXrInner::RelativeSetPointChange(XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    const XrPollBlock block = GetPollBlock();
    const int32_t mode = DecodeXrMode(block, this);
    const int32_t value18 = GetXrPollValue18(this, block);
    const int32_t sub_mode = DecodeXrSubMode(this, block);
    // Modes 256 and 512 are accepted only when value 18 is 1; any value other than 0 or 1 ends the
    // change here.
    const bool valid = (value18 == 1 && IsIn(mode, {1, 2, 4, 64, 256, 512})) ||
                       (value18 == 0 && IsIn(mode, {1, 2, 4, 64}));
    if (!valid || !IsIn(sub_mode, {1, 2, 4})) {
        return;
    }
    int32_t d = 0;
    // A mode given in the same operation decides the direction, since the polled mode is about to
    // be replaced. For mode 16 the direction comes from the polled sub mode when value 18 is 0,
    // otherwise from the polled mode. Any other given mode yields no direction.
    if (operation.mode_given == 1) {
        if (operation.mode == 2 || operation.mode == 4) {
            d = Direction(operation.mode);
        } else if (operation.mode == 16) {
            d = value18 == 0 ? Direction(sub_mode) : Direction(mode);
        }
    } else {
        d = Direction(mode);
    }
    if (d == 0) {
        return;
    }
    const float step = static_cast<float>(d) * static_cast<float>(operation.set_point_step);
    operation.set_point = AddTemperatureInUserUnit(GetXrPollSetPoint(this, block), step);
    operation.set_point_given = 1;
}

// ---- Local ----

void CPntXrInnerLocal::RequestOperation(const XrInnerOperation_t& operation,
                                        const OpSource_t& source) {
    // The request stage filters and queues; Operate does the sending. On/off leaves through its
    // own request, because Operate never looks at that field.
    CUtlSemaphore guard(this);
    if (!IsOperable(&source)) {
        return;
    }
    XrInnerOperation_t op = operation;
    // A source with flag 1 bypasses the RKK restrictions.
    if (source.flag != 1) {
        ApplyRkkToOperation(op);
    }
    // Limits are applied at once, ahead of queuing the operation.
    if (op.limits_given == 1) {
        SetPointLimits(op.limits);
    }
    ReqXrOperation(GetOperationTask(), m_PCom.mgmtpt_id, op, source);
    if (op.on_off_given != 1) {
        return;
    }
    if (op.on_off == 0 || op.on_off == 1) {
        RequestOnOffFrom(op.on_off, 0, &source);
    } else if (op.on_off == 2 && XrOptionSetback() &&
               (op.setback_kind == 0 || op.setback_kind == 1)) {
        StartSetback(op.setback_kind == 0 ? 1 : 2, 0, source);
    }
}

void CPntXrInnerLocal::RequestOperationDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    RequestOperation(operation, OpSource_t{});
}

void CPntXrInnerLocal::OperateDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    Operate(operation, OpSource_t{});
}

// Execute stage of the Local form. The guard covers the whole sequence, so the RKK record, frames
// and remembered airflow change together. Operability is checked again, as the unit may have
// become inhibited since the request.
void CPntXrInnerLocal::Operate(const XrInnerOperation_t& operation, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (!IsOperable(&source)) {
        return;
    }
    XrInnerOperation_t op = operation;
    if (op.te_enable_given == 1) {
        SetTeEnabled(op.te_enable, 0);
    }
    BoundShiftedSetPoint(op);
    // An absolute set point takes precedence over a relative change.
    if (op.set_point_given != 1 && op.relative_change_given == 1) {
        RelativeSetPointChange(op);
    }
    // Must precede the unit frame, whose RKK byte is built from the unit's items at sending time
    // and not from the operation.
    const bool rkk_changed = TakeGivenRkk(op);
    if (GivesUnitFrame(op)) {
        SendOperationFrame(op);
    }
    XrAirflow_t airflow;
    airflow.direction_given = op.direction_given == 1 && m_Config.direction_cap == 1;
    const int32_t cap = m_nFanStepCap;
    // An automatic step counts only when the capability lies above kXrFanCapAutoStep.
    airflow.fan_given = m_Config.fan_control != 0 && cap != 0 && op.fan_step_given == 1 &&
                        (op.fan_step != kXrFanStepAuto || cap > kXrFanCapAutoStep);
    bool airflow_changed = false;
    if (airflow.direction_given || airflow.fan_given) {
        uint8_t fan_step = op.fan_step;
        airflow.direction = op.direction;
        airflow.fan_code = airflow.fan_given ? XrLocalFanCode(cap, fan_step) : 0;
        uint8_t frame[kXrAirflowFrameSize] = {};
        if (BuildXrAirflowFrame(frame, *this, airflow) == 1) {
            SendXrPointFrame(*this, frame);
        }
        if (airflow.direction_given && m_byDirection != op.direction) {
            m_byDirection = op.direction;
            airflow_changed = true;
        }
        if (airflow.fan_given && m_byFanStep != fan_step) {
            m_byFanStep = fan_step;
            airflow_changed = true;
        }
    }
    // Reported once, however many of the RKK items, direction and fan step changed.
    if (rkk_changed || airflow_changed) {
        NoteStatusChange(GetStatusRecord());
    }
    // Uses the adjusted copy, so a set point derived from a relative change is remembered as the
    // value sent.
    RememberCommandSource(op, source);
}

// ---- Proxy ----

void CPntXrInnerProxy::Operate(const XrInnerOperation_t& operation, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (!IsOperable(&source)) {
        return;
    }
    XrInnerOperation_t op = operation;
    BoundShiftedSetPoint(op);
    const bool rkk_changed = TakeGivenRkk(op);
    bool airflow_changed = false;
    if (op.direction_given == 1 && m_Config.direction_cap == 1 && m_byDirection != op.direction) {
        m_byDirection = op.direction;
        airflow_changed = true;
    }
    if (op.fan_step_given == 1) {
        // Works on the copy that is posted, so the message carries the normalised step, or none if
        // the result is automatic.
        if (!NormaliseProxyFan(m_nFanStepCap, op.fan_step)) {
            op.fan_step_given = 0;
        } else if (m_byFanStep != op.fan_step) {
            m_byFanStep = op.fan_step;
            airflow_changed = true;
        }
    }
    PostProxyXrOperation(m_PCom.mira_no, m_PCom.mgmtpt_id, op);
    if (rkk_changed || airflow_changed) {
        NoteStatusChange(GetStatusRecord());
    }
    RememberCommandSource(op, source);
}

// ---- Remote ----

void CPntXrInnerRemote::OperateDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    TakeGivenRkk(operation);
    if (GivesUnitFrame(operation)) {
        SendOperationFrame(operation);
    }
    XrAirflow_t airflow;
    airflow.direction_given = operation.direction_given == 1 && m_Config.direction_cap == 1;
    airflow.direction = operation.direction;
    airflow.fan_given = operation.fan_step_given == 1 && m_Config.fan_control != 0;
    // The code is computed even when no fan step is given; airflow.fan_given tells the frame
    // builder whether it applies.
    airflow.fan_code = XrRemoteFanCode(operation.fan_step);
    if (airflow.direction_given || airflow.fan_given) {
        uint8_t frame[kXrAirflowFrameSize] = {};
        if (BuildXrAirflowFrame(frame, *this, airflow) == 1) {
            SendXrPointFrame(*this, frame);
        }
    }
}
