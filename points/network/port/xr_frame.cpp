/*
 * Writes the six-byte header for a point into the caller's buffer and hands finished frames to the
 * driver of the point's port. The unit and special builders only choose the kind and leave the
 * checks to BuildXrFrameHeader. Building clears the whole buffer, so command data from byte 6 on
 * has to be set after the build and before SendXrPointFrame.
 */
#include "points/network/port/xr_frame.h"

#include <algorithm>

#include "foundation/framework/semaphore.h"
#include "points/core/loader/point_config.h"
#include "points/core/mira_point.h"

int32_t BuildXrFrameHeader(std::span<uint8_t> frame, CMiraPoint& point, const XrFrameKind& kind,
                           uint8_t start_mark) {
    const size_t length = frame.size();
    if (length < static_cast<size_t>(kXrHeaderSize) ||
        length > static_cast<size_t>(kXrMaxFrameSize) ||
        (kind.length != 0 && length != static_cast<size_t>(kind.length))) {
        return 0;
    }
    const CPhysicalInfo address = point.GetPhysicalInfo();
    std::fill(frame.begin(), frame.end(), uint8_t{0});
    frame[0] |= start_mark;
    frame[1] = static_cast<uint8_t>(PointXrPortAddr(address.GetPortNo()));
    frame[2] = static_cast<uint8_t>(address.GetConcentAddr());
    frame[3] = kXrHeaderByte3;
    // With length 6 to 52 the result is 1 to 47 and fits the byte; a 12-byte special frame gets 7.
    frame[4] = kind.length != 0 ? kind.byte4 : static_cast<uint8_t>(length - 5);
    frame[5] = kind.command;
    return 1;
}

void BuildXrUnitFrame(std::span<uint8_t, kXrUnitFrameSize> frame, CMiraPoint& point) {
    // The result can be dropped: the span's fixed extent of 27 is the kind's own length, so the
    // length check cannot fail.
    BuildXrFrameHeader(frame, point, kXrUnitCommand);
}

int32_t BuildXrSpecialFrame(std::span<uint8_t> frame, CMiraPoint& point) {
    CUtlSemaphore guard(&point);
    return BuildXrFrameHeader(frame, point, kXrSpecial);
}

int32_t SendXrPointFrame(CMiraPoint& point, std::span<const uint8_t> frame) {
    return SendXrFrame(GetXrPortDriverOrFatal(point.GetPhysicalInfo().GetPortNo()), frame);
}
