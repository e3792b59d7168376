// The base of the field-bus module points (types 26 to 30): points on the
// controller's field-bus I/O modules, on the main unit only, filed in the
// point manager's field-bus list.  They take no part in the
// management-point XML and start nothing at power-up.  The field-bus
// driver feeds them through the five report operations; nothing in this
// system calls them.  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/field_point.h"
#include "points/kind/raw_report_policy.h"

// A report of any kind means that the module communicates.
inline constexpr RawReportPolicy kWagoReports{.reports_mean_comm = true,
                                              .nonzero_input_is_on = false};

class CPntWagoAbst : public CPntFieldPoint {
public:
    // The module's reports: its communication state, an error code, a raw
    // value, an input value and a 64-bit count as two 32-bit halves.  The
    // last three do nothing unless the kind takes them.
    virtual void OnCommReport(CommState state) = 0;
    virtual void OnErrorReport(int32_t code) = 0;
    virtual void OnRawReport(int32_t raw);
    virtual void OnInputReport(int32_t value);
    virtual void OnCountReport(uint32_t low, uint32_t high);

protected:
    CPntWagoAbst() = default;
};
