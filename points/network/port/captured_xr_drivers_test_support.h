// Test-side port drivers: while an object lives, each of the eight driver
// slots holds a driver that keeps every request posted to it, so tests read
// the send and enable requests byte by byte.  The slots are empty again
// when the object goes.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "points/network/port/xr_port_driver.h"

class CCapturedXrDriver : public XrPortDriver {
public:
    int32_t postMsg(int32_t size, const void* data) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        requests.emplace_back(bytes, bytes + size);
        return refuse ? 1 : 0;
    }

    // The frames of the send requests, each cut to its length.
    std::vector<std::vector<uint8_t>> Frames() const {
        std::vector<std::vector<uint8_t>> frames;
        for (const std::vector<uint8_t>& r : requests) {
            XrSendReq_t request;
            if (r.size() == sizeof request) {
                std::memcpy(&request, r.data(), sizeof request);
                if (request.code == 0) {
                    frames.emplace_back(request.frame, request.frame + request.length);
                }
            }
        }
        return frames;
    }

    std::vector<std::vector<uint8_t>> requests;
    bool refuse = false;  // the queue takes nothing (the request is still kept)
};

class CCapturedXrDrivers {
public:
    // Every driver runs, with variant 0 and address limit 128.
    CCapturedXrDrivers() {
        for (int32_t port = 0; port < kXrPortDriverSlots; ++port) {
            drivers[port].m_nRunning = 1;
            drivers[port].m_nAddrLimit = 128;
            SetXrPortDriver(port, &drivers[port]);
        }
    }
    ~CCapturedXrDrivers() {
        for (int32_t port = 0; port < kXrPortDriverSlots; ++port) {
            SetXrPortDriver(port, nullptr);
        }
    }
    CCapturedXrDrivers(const CCapturedXrDrivers&) = delete;
    CCapturedXrDrivers& operator=(const CCapturedXrDrivers&) = delete;

    // The port's slot is empty from now on.
    void Remove(int32_t port_no) { SetXrPortDriver(port_no, nullptr); }

    CCapturedXrDriver drivers[kXrPortDriverSlots];
};
