// The set-point shift of the air-handling unit and the chiller, which
// operation lock 1 starts with the value 2.  The shift keeps the side on
// which it started (1 cooling, 2 heating, from the unit's polled block) and
// the unit's set point at that moment as its base; while it is active the
// unit's set point is held at base + step (at most the upper limit) on the
// cooling side and at base - step (at least the lower limit) on the heating
// side.  A kind's Local and Proxy forms keep one CXrUnitShift and call it
// from their set-point shift, operation locks, execute stage and polled
// status.
#pragma once

#include <cstdint>

#include "points/core/requests/unit_operation.h"

class CPntXrInner;

class CXrUnitShift {
public:
    // Kept side 0, step 0.0.
    void Reset();
    // When the unit's side is not 0 and differs from the kept side, the side
    // is kept and the base becomes the unit's set point; true then.
    bool Start(CPntXrInner& unit);
    // The unit's side is not 0 and is the kept side.
    bool IsActive(CPntXrInner& unit);
    // The set-point shift (step, upper and lower limit in hundredths):
    // nothing while the unit is inhibited; the values are kept, and on a
    // side the shifted set point is requested with source {7, 0, 1}.
    void Shift(CPntXrInner& unit, int32_t step, int32_t upper, int32_t lower);
    // The adjustment of an operation in the execute stage: with operation
    // lock 1 at 2 and the shift active, a given set point is raised to the
    // shifted one on the cooling side and lowered to it on the heating side,
    // unless the operation also gives the mode of the other side.
    void Adjust(CPntXrInner& unit, XrInnerOperation_t& operation);
    // The release of operation lock 1 value 2: while the shift is active the
    // base goes out as the set point (execute stage, then request stage,
    // source {7, 0, 1}); then the reset.
    void Release(CPntXrInner& unit);
    // After a polled status moved the unit from side `before` to `after`:
    // with operation lock 1 at 2, when the start takes the new side or the
    // unit comes from no side onto one, the shift is sent again.
    void OnSideChange(CPntXrInner& unit, int32_t before, int32_t after);

    float GetBase() const { return m_fBase; }
    int32_t GetSide() const { return m_nSide; }
    float GetStep() const { return m_fStep; }
    float GetUpper() const { return m_fUpper; }
    float GetLower() const { return m_fLower; }

private:
    // The shifted set point of the side; false without a side.
    bool Target(int32_t side, float& set_point) const;

    float m_fBase = 26.0f;
    int32_t m_nSide = 0;
    float m_fStep = 0.0f;
    float m_fUpper = 28.0f;
    float m_fLower = 20.0f;
};
