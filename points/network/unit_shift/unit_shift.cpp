/*
 * Moves a unit's set point away from a captured base and puts the base back on release. Start
 * captures side and base, Shift keeps step and limits, and Target derives from them the value that
 * Shift requests or Adjust imposes on a passing operation. Start has to come before Shift, since
 * Target works from whatever base is kept; OnSideChange follows that order.
 */
#include "points/network/unit_shift/unit_shift.h"

#include <algorithm>
#include <cmath>

#include "foundation/time/saturate.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/pnt_xr_inner.h"

namespace {

constexpr int32_t kCooling = 1;
constexpr int32_t kHeating = 2;

// Hundredths, rounded half away from zero on both sides.
int32_t Hundredths(float value) {
    // A float near 0.29 times 100 is 28.999999, which truncation alone would turn into 28;
    // rounding first gives 29.
    return TruncToInt32(std::round(static_cast<double>(value) * 100.0));
}

XrInnerOperation_t SetPointOnly(float set_point) {
    XrInnerOperation_t operation;
    operation.set_point = set_point;
    operation.set_point_given = 1;
    return operation;
}

}  // namespace

void CXrUnitShift::Reset() {
    m_nSide = 0;
    m_fStep = 0.0f;
}

bool CXrUnitShift::Start(CPntXrInner& unit) {
    const int32_t side = unit.GetHeatCoolState();
    // On the kept side the base must stay: with base 26 and step 2 the unit may already hold 28,
    // and taking that as the base would add the step twice.
    if (side == 0 || side == m_nSide) {
        return false;
    }
    m_nSide = side;
    m_fBase = GetXrPollSetPoint(&unit, unit.GetPollBlock());
    return true;
}

bool CXrUnitShift::IsActive(CPntXrInner& unit) {
    const int32_t side = unit.GetHeatCoolState();
    return side != 0 && side == m_nSide;
}

bool CXrUnitShift::Target(int32_t side, float& set_point) const {
    if (side == kCooling) {
        set_point = std::min(m_fBase + m_fStep, m_fUpper);
        return true;
    }
    if (side == kHeating) {
        set_point = std::max(m_fBase - m_fStep, m_fLower);
        return true;
    }
    return false;
}

void CXrUnitShift::Shift(CPntXrInner& unit, int32_t step, int32_t upper, int32_t lower) {
    if (unit.IsInhibited() == 1) {
        return;
    }
    // Kept even when the unit has no side, so that OnSideChange can send them again once it has
    // one.
    m_fStep = static_cast<float>(step) * 0.01f;
    m_fUpper = static_cast<float>(upper) * 0.01f;
    m_fLower = static_cast<float>(lower) * 0.01f;
    float set_point = 0.0f;
    if (Target(unit.GetHeatCoolState(), set_point)) {
        unit.RequestOperation(SetPointOnly(set_point), OwnSource(kSrcShift));
    }
}

void CXrUnitShift::Adjust(CPntXrInner& unit, XrInnerOperation_t& operation) {
    if (operation.set_point_given == 0 || unit.GetOperationLock() != 2 || !IsActive(unit)) {
        return;
    }
    const bool other_side =
        operation.mode_given == 1 && ((m_nSide == kCooling && operation.mode == 2) ||
                                      (m_nSide == kHeating && operation.mode == 4));
    float shifted = 0.0f;
    if (other_side || !Target(m_nSide, shifted)) {
        return;
    }
    // On the cooling side a shifted value of 28 raises a given 25 to 28 and leaves 29 alone;
    // heating mirrors this.
    if (m_nSide == kCooling ? shifted > operation.set_point : shifted < operation.set_point) {
        operation.set_point = shifted;
    }
}

void CXrUnitShift::Release(CPntXrInner& unit) {
    if (IsActive(unit)) {
        const XrInnerOperation_t operation = SetPointOnly(m_fBase);
        const OpSource_t source = OwnSource(kSrcShift);
        unit.Operate(operation, source);
        unit.RequestOperation(operation, source);
    }
    Reset();
}

void CXrUnitShift::OnSideChange(CPntXrInner& unit, int32_t before, int32_t after) {
    if (unit.GetOperationLock() != 2 || before == after) {
        return;
    }
    const bool started = Start(unit);
    // Going 1, 0, 1 leaves the kept side at 1, so Start returns false and the second condition
    // sends the shift again.
    if (started || (before == 0 && (after == kCooling || after == kHeating))) {
        unit.ShiftSetPoint(Hundredths(m_fStep), Hundredths(m_fUpper), Hundredths(m_fLower));
    }
}
