// The base of the analog point kinds: the engineering value and the
// driver's reports (a raw count, an error code, a communication state) and
// a raw count that a sub unit reports to a Proxy form.  The reports have
// empty bodies here; each kind and form says what it does with them.
#pragma once

#include <cstdint>

#include "points/kind/value_point.h"

class CPntAnalog : public CPntValuePoint {
public:
    // 0.0 for a kind without a conversion.
    virtual float GetEngValue();
    virtual void OnRawValue(int32_t raw);
    virtual void OnErrorValue(int32_t code);
    virtual void OnCommValue(CommState state);
    virtual void OnRemoteRaw(int32_t raw);

protected:
    CPntAnalog() = default;
};
