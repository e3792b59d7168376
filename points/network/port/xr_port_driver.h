// The network port drivers as the points meet them.  A driver task owns the
// wire of one port 0..7; the points hand it send requests (a whole bus
// frame) and enable requests through its queue, and read its protocol
// variant, its running flag and its address limit.
//
// The drivers are found through one table of eight slots, one per port.
// This system starts no driver, so the program's table stays empty; tests
// fill it with capturing drivers (captured_xr_drivers_test_support.h).  A send fetches
// its driver through GetXrPortDriverOrFatal, so a bus command on a port
// without a driver ends the process; loading and the exports send none.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int32_t kXrPortDriverSlots = 8;
// The longest frame a send request carries.
inline constexpr int32_t kXrMaxFrameSize = 52;

// Request 0 to a driver: one frame to send (60 bytes).
struct XrSendReq_t {
    int32_t code = 0;
    int32_t length = 0;
    uint8_t frame[kXrMaxFrameSize] = {};  // bytes past the frame carry no meaning
};
static_assert(sizeof(XrSendReq_t) == 60);

// Request 1 to a driver: switch communication on (1) or off (0) (8 bytes).
struct XrEnableReq_t {
    int32_t code = 1;
    int32_t on = 0;
};
static_assert(sizeof(XrEnableReq_t) == 8);

class XrPortDriver {
public:
    virtual ~XrPortDriver() = default;
    // Hands a request to the driver's queue, which copies it; 0 when taken.
    virtual int32_t postMsg(int32_t size, const void* data) = 0;

    uint8_t m_byProtocol = 0;  // protocol variant
    int32_t m_nRunning = 0;    // non-zero while the driver runs
    int32_t m_nAddrLimit = 0;  // bound of the valid addresses of the other variants
};

// Puts a driver into the slot of its port (null empties the slot); a slot
// outside 0..7 is ignored.
void SetXrPortDriver(int32_t port_no, XrPortDriver* driver);
// The driver of port 0..7, null for an empty slot or any other number.
XrPortDriver* GetXrPortDriver(int32_t port_no);
// The same, ending the process through fatalError when there is none.
XrPortDriver& GetXrPortDriverOrFatal(int32_t port_no);

// Whether the driver serves the bus address: variants 10 and 26 the
// addresses 0..63, 42 and 58 the addresses 64..127, any other variant those
// below its address limit.
bool IsXrAddrValid(XrPortDriver& driver, int32_t address);

// Results of SendXrFrame.
enum XrSendResult : int32_t {
    kXrSendPosted = 0,
    kXrSendAddrRefused = 2,     // the driver does not serve the destination
    kXrSendCommandRefused = 5,  // a 0x50 command without its 0x91 data byte
    kXrSendLengthRefused = 6,   // shorter than a header or longer than 52 bytes
    kXrSendQueueRefused = 7,    // the driver's queue did not take the request
};

// Posts the frame to the driver as a send request unless its length, its
// command or its destination is refused; a frame to address 0xFF goes to
// every unit and is never refused for its address.
int32_t SendXrFrame(XrPortDriver& driver, std::span<const uint8_t> frame);

// Posts an enable request (1 for a non-zero on, else 0); 1 when it was
// posted, 0 when the driver does not run or its queue refused it.
int32_t EnableXrPortDriver(XrPortDriver& driver, int32_t on);
