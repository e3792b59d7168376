/*
 * Keeps one non-owning driver pointer per port and turns a frame or an on/off switch into a
 * request on a driver's queue. The slot table is shared by the setter and both lookups without a
 * lock. The senders take the driver itself, so a caller fetches it from the table first. A request
 * that cannot be posted comes back as a result code, while the fatal lookup ends the process.
 */
#include "points/network/port/xr_port_driver.h"

#include <cstring>

#include "foundation/base/error_report.h"

namespace {

// The frame header's bytes that a send looks at.
constexpr size_t kDestinationByte = 2;
constexpr size_t kCommandByte = 5;
constexpr size_t kDataByte = 6;
constexpr uint8_t kAllUnits = 0xFF;
constexpr uint8_t kCommandBdStart = 0x50;
constexpr uint8_t kCommandBdData = 0x91;

XrPortDriver* g_drivers[kXrPortDriverSlots] = {};

bool IsSlot(int32_t port_no) {
    // The casts fold both bounds into one comparison: -1 becomes 4294967295 and fails the same
    // test as 8.
    return static_cast<uint32_t>(port_no) < static_cast<uint32_t>(kXrPortDriverSlots);
}

}  // namespace

void SetXrPortDriver(int32_t port_no, XrPortDriver* driver) {
    if (IsSlot(port_no)) {
        g_drivers[port_no] = driver;
    }
}

XrPortDriver* GetXrPortDriver(int32_t port_no) {
    return IsSlot(port_no) ? g_drivers[port_no] : nullptr;
}

XrPortDriver& GetXrPortDriverOrFatal(int32_t port_no) {
    XrPortDriver* driver = GetXrPortDriver(port_no);
    if (driver == nullptr) {
        fatalError();
    }
    return *driver;
}

bool IsXrAddrValid(XrPortDriver& driver, int32_t address) {
    switch (driver.m_byProtocol) {
        case 10:
        case 26:
            return address >= 0 && address <= 63;
        case 42:
        case 58:
            return address >= 64 && address <= 127;
        default:
            return address < driver.m_nAddrLimit;
    }
}

int32_t SendXrFrame(XrPortDriver& driver, std::span<const uint8_t> frame) {
    // The length is tested first because the reads of bytes 2, 5 and 6 below depend on it: a frame
    // needs at least 7 bytes, and at most 52 fit the request's array.
    if (frame.size() <= kDataByte || frame.size() > static_cast<size_t>(kXrMaxFrameSize)) {
        return kXrSendLengthRefused;
    }
    if (frame[kCommandByte] == kCommandBdStart && frame[kDataByte] != kCommandBdData) {
        return kXrSendCommandRefused;
    }
    if (frame[kDestinationByte] != kAllUnits && !IsXrAddrValid(driver, frame[kDestinationByte])) {
        return kXrSendAddrRefused;
    }
    XrSendReq_t request;
    request.length = static_cast<int32_t>(frame.size());
    std::memcpy(request.frame, frame.data(), frame.size());
    return driver.postMsg(sizeof request, &request) == 0 ? kXrSendPosted : kXrSendQueueRefused;
}

int32_t EnableXrPortDriver(XrPortDriver& driver, int32_t on) {
    if (driver.m_nRunning == 0) {
        return 0;
    }
    XrEnableReq_t request;
    request.on = on != 0 ? 1 : 0;
    return driver.postMsg(sizeof request, &request) == 0 ? 1 : 0;
}
