// The frame header of every network frame, the unit command and special
// frames, and a point's send through the driver of its port.
#include "points/network/port/xr_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "foundation/base/error_report.h"
#include "points/core/loader/point_config.h"
#include "points/network/base/xr_test_point.h"
#include "points/network/port/captured_xr_drivers_test_support.h"

namespace {

class XrFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // Expected as 0x0A in byte 1 of the frames below.
        answers_.xr_port_addr = 10;
        SetPointConfigAnswers(&answers_);
        point_.At(1, 3, 0x125);  // only the address's low byte goes on the wire
    }
    // The pointer given in SetUp refers to a member of this fixture, so it is withdrawn before the
    // fixture goes.
    void TearDown() override { SetPointConfigAnswers(nullptr); }

    PointConfigAnswers answers_;
    TestXrPoint point_;
};

TEST_F(XrFrameTest, UnitFrame) {
    std::array<uint8_t, kXrUnitFrameSize> frame;
    // The fill makes leftovers visible: a byte that the build did not clear would still be 0x77.
    frame.fill(0x77);
    BuildXrUnitFrame(frame, point_);
    // Bytes 6 to 26 have no initializer and are therefore zero. Byte 4 is 0x16, which is 22 or 27
    // - 5.
    std::array<uint8_t, kXrUnitFrameSize> expected{0xA5, 0x0A, 0x25, 0x14, 0x16, 0x40};
    EXPECT_EQ(frame, expected);
}

TEST_F(XrFrameTest, HeaderOfEveryFrameKind) {
    struct Case {
        const XrFrameKind& kind;
        uint8_t start;
    };
    // kXrSpecial is not in the table because its length of 0 would give an empty buffer here; the
    // next test covers it.
    const Case cases[] = {
        {kXrUnitCommand, 0xA5},   {kXrVentCommand, 0xA5},   {kXrHwsGroupState, 0xA5},
        {kXrArvenaCommand, 0xA5}, {kXrAirhanCommand, 0xA5}, {kXrChillerCommand, 0xA5},
        {kXrIndoorBd, 0xBD},      {kXrDefrost, 0xA5},       {kXrHwsTank25, 0xA5},
        {kXrHwsTank40, 0xA5},     {kXrAnalogOut, 0xA5},     {kXrArvenaQuery, 0xA5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "command " << int{c.kind.command} << " length " << c.kind.length);
        // The round brackets ask for that many bytes of 0x77; braces would make a list of two
        // elements.
        std::vector<uint8_t> frame(c.kind.length, 0x77);
        ASSERT_EQ(BuildXrFrameHeader(frame, point_, c.kind, c.start), 1);
        std::vector<uint8_t> expected(c.kind.length, 0);
        expected[0] = c.start;
        expected[1] = 0x0A;
        expected[2] = 0x25;
        expected[3] = 0x14;
        expected[4] = c.kind.byte4;
        expected[5] = c.kind.command;
        EXPECT_EQ(frame, expected);
        // A buffer of another length is not a frame of the kind.
        std::vector<uint8_t> other(c.kind.length + 1, 0x77);
        // One byte too many, such as 28 for the unit command, must be refused before the fill, so
        // the buffer keeps its 0x77 bytes.
        EXPECT_EQ(BuildXrFrameHeader(other, point_, c.kind, c.start), 0);
        EXPECT_EQ(other, std::vector<uint8_t>(c.kind.length + 1, 0x77));
    }
    // Byte 4 follows the length, except for the defrost and analog-output frames.
    EXPECT_EQ(kXrDefrost.byte4, 0x0B);
    // By the length rule this 11-byte frame would carry 6 here.
    EXPECT_EQ(kXrAnalogOut.byte4, 0x16);
}

TEST_F(XrFrameTest, SpecialFrameOfAnyLengthUpTo52) {
    // 6 and 52 are the shortest and longest lengths that are built; 5 and 53 lie just outside
    // them, and 0 is an empty span.
    for (const auto& [length, built] :
         {std::pair{6, 1}, {12, 1}, {40, 1}, {52, 1}, {5, 0}, {53, 0}, {0, 0}}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> frame(length, 0x77);
        ASSERT_EQ(BuildXrSpecialFrame(frame, point_), built);
        if (built == 0) {
            // A refused build leaves the buffer as it was, and there is no header to compare.
            EXPECT_EQ(frame, std::vector<uint8_t>(length, 0x77));
            continue;
        }
        std::vector<uint8_t> expected(length, 0);
        expected[0] = 0xA5;
        expected[1] = 0x0A;
        expected[2] = 0x25;
        expected[3] = 0x14;
        expected[4] = static_cast<uint8_t>(length - 5);
        expected[5] = 0x41;
        EXPECT_EQ(frame, expected);
    }
}

TEST_F(XrFrameTest, PointSendsThroughItsPortsDriver) {
    // Has to exist before the send, which would otherwise find slot 3 empty and end the process.
    CCapturedXrDrivers drivers;
    std::array<uint8_t, kXrUnitFrameSize> frame;
    BuildXrUnitFrame(frame, point_);
    EXPECT_EQ(SendXrPointFrame(point_, frame), kXrSendPosted);
    // Asserted rather than expected, because the next line indexes the first frame.
    ASSERT_EQ(drivers.drivers[3].Frames().size(), 1u);
    EXPECT_EQ(drivers.drivers[3].Frames()[0], std::vector<uint8_t>(frame.begin(), frame.end()));
    // SetUp puts the point on port 3, so a request in another slot would mean that the port number
    // was not used.
    for (int32_t port : {0, 1, 2, 4, 5, 6, 7}) {
        EXPECT_TRUE(drivers.drivers[port].requests.empty()) << port;
    }
    // A bus command on a port without a driver ends the process.
    drivers.Remove(3);
    // The statement runs in a child process, so the exit does not end the test program itself.
    EXPECT_EXIT(SendXrPointFrame(point_, frame), testing::ExitedWithCode(kFatalExitStatus), "");
}

}  // namespace
