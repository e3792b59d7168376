// The port-driver table and the requests to a driver: which destinations a
// driver serves, what a send posts or refuses, and the enable request.
#include "points/network/port/xr_port_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/base/error_report.h"
#include "points/network/port/captured_xr_drivers_test_support.h"

namespace {

// The capturing set fills all eight slots while it is in scope; the null lookup of port 3 after
// the block shows that its end empties them again.
TEST(XrPortDriverTest, TableSlots) {
    EXPECT_EQ(GetXrPortDriver(0), nullptr);  // the program's table is empty
    {
        CCapturedXrDrivers drivers;
        for (int32_t port = 0; port < kXrPortDriverSlots; ++port) {
            EXPECT_EQ(GetXrPortDriver(port), &drivers.drivers[port]);
            EXPECT_EQ(&GetXrPortDriverOrFatal(port), &drivers.drivers[port]);
        }
        // Numbers just outside the range and far from it, since negative ones are caught through
        // an unsigned comparison.
        for (int32_t port : {-1, 8, 50, INT32_MIN}) {
            EXPECT_EQ(GetXrPortDriver(port), nullptr) << port;
        }
        drivers.Remove(5);
        EXPECT_EQ(GetXrPortDriver(5), nullptr);
        EXPECT_EXIT(GetXrPortDriverOrFatal(5), testing::ExitedWithCode(kFatalExitStatus), "");
    }
    EXPECT_EQ(GetXrPortDriver(3), nullptr);
    // Port 8 ends the process because it is outside the table, whereas port 5 above did so because
    // its slot was empty.
    EXPECT_EXIT(GetXrPortDriverOrFatal(8), testing::ExitedWithCode(kFatalExitStatus), "");
}

TEST(XrPortDriverTest, AddressValidity) {
    struct Case {
        uint8_t variant;
        int32_t limit;
        int32_t address;
        bool valid;
    };
    // The limit must not matter for the fixed ranges: with variant 10, address 63 is valid under
    // limit 0 and address 64 is invalid under limit 200. For other variants it alone decides:
    // limit 32 accepts 31 and refuses 32, and limit -1 refuses even address 0.
    const Case cases[] = {
        {10, 0, 0, true},    {10, 0, 63, true},    {10, 200, 64, false}, {26, 0, 63, true},
        {26, 0, 64, false},  {42, 0, 63, false},   {42, 0, 64, true},    {42, 0, 127, true},
        {42, 0, 128, false}, {58, 0, 64, true},    {58, 0, 63, false},   {0, 32, 31, true},
        {0, 32, 32, false},  {11, 128, 127, true}, {11, -1, 0, false},   {11, 300, 254, true},
    };
    // One driver serves all rows, because the check reads just the two fields that each row sets.
    CCapturedXrDriver driver;
    for (const Case& c : cases) {
        driver.m_byProtocol = c.variant;
        driver.m_nAddrLimit = c.limit;
        EXPECT_EQ(IsXrAddrValid(driver, c.address), c.valid)
            << "variant " << int{c.variant} << " address " << c.address;
    }
}

// Bytes start out as 0x30 plus their index, so a shifted or shortened copy shows up in the
// comparison. The length must be at least 6, as bytes 0, 2 and 5 are written without a check; byte
// 6 is written only if it exists, which allows the 6-byte frame that a send refuses.
std::vector<uint8_t> Frame(size_t length, uint8_t destination, uint8_t command, uint8_t data) {
    std::vector<uint8_t> frame(length);
    for (size_t i = 0; i < length; ++i) {
        frame[i] = static_cast<uint8_t>(0x30 + i);
    }
    frame[0] = 0xA5;
    frame[2] = destination;
    frame[5] = command;
    if (length > 6) {
        frame[6] = data;
    }
    return frame;
}

TEST(XrPortDriverTest, SendPostsOrRefuses) {
    struct Case {
        uint8_t variant;
        size_t length;
        uint8_t destination;
        uint8_t command;
        uint8_t data;
        int32_t result;
    };
    // Destination 0xFF waives the address check but not the command check, as the row with 0xFF,
    // 0x50 and 0x00 shows. Lengths 52 and 53, and 7 and 6, sit on either side of the two length
    // bounds.
    const Case cases[] = {
        {10, 27, 0xFF, 0x40, 0x00, kXrSendPosted},  // every unit, whatever the variant
        {42, 27, 0xFF, 0x40, 0x00, kXrSendPosted},
        {10, 27, 63, 0x40, 0x00, kXrSendPosted},
        {10, 27, 64, 0x40, 0x00, kXrSendAddrRefused},
        {26, 27, 64, 0x41, 0x00, kXrSendAddrRefused},
        {42, 27, 63, 0x40, 0x00, kXrSendAddrRefused},
        {58, 27, 64, 0x40, 0x00, kXrSendPosted},
        {10, 10, 5, 0x50, 0x91, kXrSendPosted},
        {10, 10, 5, 0x50, 0x90, kXrSendCommandRefused},
        {10, 10, 0xFF, 0x50, 0x00, kXrSendCommandRefused},
        {42, 10, 5, 0x50, 0x00, kXrSendCommandRefused},  // the command is checked first
        {10, 52, 1, 0xCF, 0x00, kXrSendPosted},
        {10, 53, 1, 0xCF, 0x00, kXrSendLengthRefused},  // longer than a request holds
        {10, 7, 1, 0xF7, 0x00, kXrSendPosted},
        {10, 6, 1, 0xF7, 0x00, kXrSendLengthRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "variant " << int{c.variant} << " length " << c.length << " to "
                     << int{c.destination} << " command " << int{c.command});
        // A new driver for each row, so that its requests are those of this row alone.
        CCapturedXrDriver driver;
        driver.m_byProtocol = c.variant;
        const std::vector<uint8_t> frame = Frame(c.length, c.destination, c.command, c.data);
        ASSERT_EQ(SendXrFrame(driver, frame), c.result);
        if (c.result != kXrSendPosted) {
            EXPECT_TRUE(driver.requests.empty());
            continue;
        }
        ASSERT_EQ(driver.requests.size(), 1u);
        const std::vector<uint8_t>& request = driver.requests[0];
        // The whole structure is posted whatever the frame's length: 8 bytes of code and length,
        // then the 52-byte array, of which the last check compares just the part the frame fills.
        ASSERT_EQ(request.size(), 60u);
        int32_t code = -1;
        int32_t length = -1;
        std::memcpy(&code, request.data(), 4);
        std::memcpy(&length, request.data() + 4, 4);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(length, static_cast<int32_t>(c.length));
        EXPECT_EQ(std::vector<uint8_t>(request.begin() + 8, request.begin() + 8 + c.length), frame);
    }
}

TEST(XrPortDriverTest, SendReportsAQueueThatRefuses) {
    CCapturedXrDriver driver;
    // The protocol variant is neither of the fixed ranges here, so the limit decides. It must
    // exceed destination 3, or the send would end with kXrSendAddrRefused before it reached the
    // queue.
    driver.m_nAddrLimit = 128;
    driver.refuse = true;
    EXPECT_EQ(SendXrFrame(driver, Frame(27, 3, 0x40, 0)), kXrSendQueueRefused);
}

TEST(XrPortDriverTest, EnableRequest) {
    struct Case {
        int32_t running;
        bool refuse;
        int32_t on;
        int32_t result;
        std::vector<uint8_t> posted;  // empty: nothing posted
    };
    const std::vector<uint8_t> on_request{1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<uint8_t> off_request{1, 0, 0, 0, 0, 0, 0, 0};
    // The last two rows tell apart the two ways to a result of 0: a stopped driver is handed
    // nothing, while a refusing queue is handed the request, which the capturing driver still
    // records. An on value of -3 is posted as 1.
    const Case cases[] = {
        {1, false, 1, 1, on_request}, {7, false, -3, 1, on_request}, {1, false, 0, 1, off_request},
        {0, false, 1, 0, {}},         {1, true, 1, 0, on_request},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "running " << c.running << " on " << c.on);
        CCapturedXrDriver driver;
        driver.m_nRunning = c.running;
        driver.refuse = c.refuse;
        EXPECT_EQ(EnableXrPortDriver(driver, c.on), c.result);
        if (c.posted.empty()) {
            EXPECT_TRUE(driver.requests.empty());
        } else {
            ASSERT_EQ(driver.requests.size(), 1u);
            EXPECT_EQ(driver.requests[0], c.posted);
        }
    }
}

}  // namespace
