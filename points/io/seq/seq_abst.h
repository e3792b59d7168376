// The base of the sequencer points (types 20 to 23): registers of a
// programmable controller on one of the controller's sequencer ports, on
// the main unit only, filed in the point manager's sequencer list.  A
// point's port-no names the port (0..19) and its concent-addr the register,
// which must lie in the address window of the point's kind.  At
// registration a point asks its port's task to add it; the outputs send
// their writes to the same task.  The port task feeds the points through
// the four report operations; nothing in this system calls them.  Every
// operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/field_point.h"
#include "points/kind/raw_report_policy.h"

// Neither a raw nor an error report says anything of the communication;
// a reported input other than 0 counts as on.
inline constexpr RawReportPolicy kSeqReports{.reports_mean_comm = false,
                                             .nonzero_input_is_on = true};

class CPntSeqAbst : public CPntFieldPoint {
public:
    // 0 analog input, 1 analog output, 2 digital input, 3 digital output.
    virtual int32_t GetSeqKind() = 0;
    // The port task's reports: the communication state, an error code, a
    // raw value and an input value.  The last two do nothing unless the
    // kind takes them.
    virtual void OnCommReport(CommState state) = 0;
    virtual void OnErrorReport(int32_t code) = 0;
    virtual void OnRawReport(int32_t raw);
    virtual void OnInputReport(int32_t value);
    // The type the management-point XML names: the point's type unless the
    // kind says otherwise.
    virtual int32_t GetMgmtPointType();

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The start notices, then the kind's own start (AfterPowerUp).
    void PowerUp(int32_t flag) override;
    // The base element with the management-point type of the kind, the
    // concent-addr always 0 and the kind's sub-type.
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;

protected:
    CPntSeqAbst() = default;

    virtual void AfterPowerUp() {}
    virtual int32_t GetMgmtPointSubtype() { return 0; }
    // The registration with the port's task at the point's concent-addr.
    void RequestRegistration();
};
