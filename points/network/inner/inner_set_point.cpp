// The operation locks, the set-point shift and the set-point limits of an
// indoor-type unit (Local and Proxy forms).
#include <algorithm>
#include <cmath>

#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/inner/pnt_xr_inner.h"

namespace {

// ShiftSetPoint takes hundredths, so an argument of 9900 reaches this value. From there on the
// shift acts as a lock and moves no set point.
constexpr float kLockingShift = 99.0f;
// These are GetHeatCoolState values. They differ from the mode values in an operation, where
// BoundShiftedSetPoint treats 2 as heating and 4 as cooling.
constexpr int32_t kCooling = 1;
constexpr int32_t kHeating = 2;

// Rounding comes before the cut to an integer because a float can lie just below its decimal
// value: 2.3f times 100 is about 229.999995, which would be cut to 229 but rounds to 230.
int32_t Hundredths(float value) {
    return TruncToInt32(std::round(static_cast<double>(value) * 100.0));
}

}  // namespace

// ---- Operation locks ----

int32_t CPntXrInnerLocal::SetOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    if (value == 1) {
        m_nOperationLock = 1;
        RequestInnerMode(1);
        return 1;
    }
    if (value == 2) {
        m_nOperationLock = 2;
        // The old side has to be cleared first. CaptureShiftBase takes a base only when the
        // current side differs from the stored one, so without this a new lock on the same side
        // would keep the previous base.
        ClearShiftState();
        CaptureShiftBase(nullptr);
        return 1;
    }
    return 0;
}

void CPntXrInnerLocal::ReleaseOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != 1 && value != 2) {
        return;
    }
    // The lock is dropped before IsLocked is asked, so the unit is released unless the second lock
    // still holds it.
    m_nOperationLock = 0;
    if (!IsLocked()) {
        SendLockFrame(0);
        RequestInnerMode(0);
    }
    if (value == 2) {
        // The base belongs to the side it was read on, so it is put back only while the unit is
        // still on that side. This has to happen before ClearShiftState below sets the side to 0.
        if (m_nShiftSide != 0 && GetHeatCoolState() == m_nShiftSide) {
            const XrInnerOperation_t operation = SetPointOperation(m_fShiftBase);
            const OpSource_t source = OwnSource(kSrcShift);
            Operate(operation, source);
            RequestOperation(operation, source);
        }
        ClearShiftState();
    }
}

int32_t CPntXrInnerLocal::SetOperationLock2(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != 1) {
        return 0;
    }
    m_nOperationLock2 = 1;
    RequestInnerMode(1);
    return 1;
}

void CPntXrInnerLocal::ReleaseOperationLock2(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != 1) {
        return;
    }
    m_nOperationLock2 = 0;
    // The first lock, or a shift of 99 or more under lock value 2, may still hold the unit. In
    // that case neither the release frame nor the mode request goes out.
    if (!IsLocked()) {
        SendLockFrame(0);
        RequestInnerMode(0);
    }
}

// ---- Set-point shift ----

void CPntXrInner::ClearShiftState() {
    CUtlSemaphore guard(this);
    // The base and the two shift bounds keep their values; only the shift and its side are reset.
    m_fShift = 0.0f;
    m_nShiftSide = 0;
}

void CPntXrInner::CaptureShiftBase(bool* took_new_side) {
    CUtlSemaphore guard(this);
    const int32_t side = GetHeatCoolState();
    // State 0 is not stored as a side. A unit that goes from cooling to 0 and back to cooling
    // therefore keeps the base read the first time, not a set point that has already been shifted.
    const bool take = side != 0 && side != m_nShiftSide;
    if (take) {
        m_nShiftSide = side;
        m_fShiftBase = GetXrPollSetPoint(this, GetPollBlock());
    }
    if (took_new_side != nullptr) {
        *took_new_side = take;
    }
}

void CPntXrInnerLocal::ShiftSetPoint(int32_t shift, int32_t upper, int32_t lower) {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 1) {
        return;
    }
    // The three values are stored before the side is looked at, so a shift that arrives while the
    // unit neither cools nor heats is kept for RestartShift to apply later.
    m_fShift = static_cast<float>(shift) * 0.01f;
    m_fShiftUpper = static_cast<float>(upper) * 0.01f;
    m_fShiftLower = static_cast<float>(lower) * 0.01f;
    if (m_fShift >= kLockingShift) {
        RequestInnerMode(1);
        return;
    }
    // IsLocked reads the m_fShift just stored, so going from a locking shift to a smaller one
    // releases the unit here unless another lock holds it.
    if (!IsLocked()) {
        SendLockFrame(0);
        RequestInnerMode(0);
    }
    const int32_t side = GetHeatCoolState();
    float set_point = 0.0f;
    if (side == kCooling) {
        // Cooling moves the set point up and heating moves it down, each stopped by its own bound.
        // With base 26.0, shift 200 and upper 2700, cooling gives min(28.0, 27.0) = 27.0; with
        // base 22.0, shift 200 and lower 1900, heating gives max(20.0, 19.0) = 20.0.
        set_point = std::min(m_fShiftBase + m_fShift, m_fShiftUpper);
    } else if (side == kHeating) {
        set_point = std::max(m_fShiftBase - m_fShift, m_fShiftLower);
    } else {
        return;
    }
    RequestOperation(SetPointOperation(set_point), OwnSource(kSrcShift));
}

void CPntXrInner::BoundShiftedSetPoint(XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    if (m_nOperationLock != 2 || operation.set_point_given != 1 || m_fShift >= kLockingShift ||
        m_nShiftSide == 0 || GetHeatCoolState() != m_nShiftSide) {
        return;
    }
    // An operation that itself switches the unit to the opposite side is left as it is, because
    // the stored base does not apply there.
    const bool other_side =
        operation.mode_given == 1 && ((m_nShiftSide == kCooling && operation.mode == 2) ||
                                      (m_nShiftSide == kHeating && operation.mode == 4));
    if (other_side) {
        return;
    }
    if (m_nShiftSide == kCooling) {
        const float bound = std::min(m_fShiftBase + m_fShift, m_fShiftUpper);
        // The shifted value is a floor while cooling and a ceiling while heating. With base 26.0,
        // shift 2.0 and upper 30.0 in cooling, a request for 25.0 becomes 28.0 and one for 29.0
        // stays.
        operation.set_point = std::max(operation.set_point, bound);
    } else {
        const float bound = std::max(m_fShiftBase - m_fShift, m_fShiftLower);
        operation.set_point = std::min(operation.set_point, bound);
    }
}

void CPntXrInner::RestartShift(int32_t side_before) {
    CUtlSemaphore guard(this);
    if (m_nOperationLock != 2) {
        return;
    }
    const int32_t side = GetHeatCoolState();
    if (side == side_before) {
        return;
    }
    bool took = false;
    CaptureShiftBase(&took);
    // The second condition covers a return from state 0 to the side already stored: no new base is
    // taken, but the shift is requested again from the old one.
    if (took || (side_before == 0 && (side == kCooling || side == kHeating))) {
        ShiftSetPoint(Hundredths(m_fShift), Hundredths(m_fShiftUpper), Hundredths(m_fShiftLower));
    }
}

// ---- Set-point limits ----

namespace {

// One side's limits rounded to the step and clamped into the unit's range;
// a pair whose rounded lower is above its rounded upper is taken as given.
void FitLimits(TempValue_t& upper, TempValue_t& lower, float step, const TempValue_t& range_upper,
               const TempValue_t& range_lower) {
    TempValue_t rounded_upper = TempValue_t::FromFloat(RoundToStep(upper.GetFloat(), step));
    TempValue_t rounded_lower = TempValue_t::FromFloat(RoundToStep(lower.GetFloat(), step));
    // Clamping comes after rounding, so a limit rounded past the edge of the range is brought back
    // to it, even if that edge is not a multiple of the step.
    rounded_upper = rounded_upper.Clamp(range_lower, range_upper);
    rounded_lower = rounded_lower.Clamp(range_lower, range_upper);
    if (rounded_upper < rounded_lower) {
        return;
    }
    upper = rounded_upper;
    lower = rounded_lower;
}

}  // namespace

void CPntXrInnerLocal::SetPointLimits(const LimS_t& limits) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || IsSetPointLimitPort() == 0) {
        return;
    }
    const float step = GetSetPointStep();
    const XrInnerCaps_t caps = GetCapsRecord();
    LimS_t fitted = limits;
    // The range array holds cooling upper, cooling lower, heating upper and heating lower, in that
    // order, and FitLimits expects the upper bound before the lower.
    FitLimits(fitted.cooling_upper, fitted.cooling_lower, step, caps.range[0], caps.range[1]);
    FitLimits(fitted.heating_upper, fitted.heating_lower, step, caps.range[2], caps.range[3]);
    if (!(fitted == m_LimS)) {
        m_LimS = fitted;
    }
}

void CPntXrInner::EnforceSetPointLimits() {
    CUtlSemaphore guard(this);
    if (IsSetPointLimitPort() == 0 ||
        (m_LimS.cooling_limit_on == 0 && m_LimS.heating_limit_on == 0) || !IsCommNormal() ||
        m_nErrorCode != 0) {
        return;
    }
    const int32_t mode = DecodeXrMode(GetPollBlock(), this);
    const XrInnerDisplay_t display = GetDisplayRecord();
    const TempValue_t* range = nullptr;
    // m_LimS supplies only the on flags here; the bounds come from the display record. Modes 2 and
    // 256 use the heating pair, 4 and 512 the cooling pair, and other modes are left alone.
    if ((mode == 2 || mode == 256) && m_LimS.heating_limit_on != 0) {
        range = &display.caps.range[2];
    } else if ((mode == 4 || mode == 512) && m_LimS.cooling_limit_on != 0) {
        range = &display.caps.range[0];
    } else {
        return;
    }
    const float set_point = GetXrPollSetPoint(this, GetPollBlock());
    const float upper = range[0].GetFloat();
    const float lower = range[1].GetFloat();
    float wanted = set_point;
    // A set point equal to a bound counts as inside and sends nothing. With bounds 30.0 and 18.0,
    // 31.0 is brought to 30.0 and 17.0 to 18.0.
    if (set_point > upper) {
        wanted = upper;
    } else if (set_point < lower) {
        wanted = lower;
    } else {
        return;
    }
    RequestOperation(SetPointOperation(wanted), OwnSource(kSrcSetPointLimit));
}
