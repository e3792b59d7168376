// Decoders of a unit's 30-byte polled status.  Each reads only the bytes it
// is handed; the point is asked only whether those bytes are its own stored
// block while no polled status has been received, and then the decoder
// answers its no-data value instead (CPntXrAbst::IsUnreadOwnBlock).  A copy
// of the same bytes, or a newly received block, is always read.
//
// Bytes read: 6 bit 0 on/off; 7 bits 0-3 mode code; 8 bits 0-3 second mode
// code; 9 bits 0-4 error flags; 10, 11 the 16-bit error code, high byte
// first; 12 bits 0-3 error sub-code; 13, 14 the set point; 15, 16, 17, 18 and
// 26 values of the indoor-type units.
#pragma once

#include <cstdint>
#include <span>

#include "points/network/base/pnt_xr_abst.h"
#include "points/network/codec/xr_mode.h"

// An error as the units report it: kind 3 stops the unit (the point takes
// the code as its error code), kinds 1 and 2 are reported only, 0 none.
struct XrErrorPair_t {
    int32_t kind = 0;
    int32_t code = 0;

    bool operator==(const XrErrorPair_t&) const = default;
};

// The mode of byte 7 (and byte 8 for the automatic modes); 4096 for the
// unread own block.
int32_t DecodeXrMode(XrPollBlock block, CPntXrAbst* point);
// Which way an automatic mode runs, by byte 8; 4096 for the unread own block.
int32_t DecodeXrSubMode(CPntXrAbst* point, XrPollBlock block);
// The heating (2) or cooling (4) side of the mode, 4096 when neither; reads
// the bytes whatever block they are.
int32_t DecodeXrHeatCool(XrPollBlock block);
// The unit's error; {0, 0} for the unread own block or no error.
XrErrorPair_t DecodeXrError(CPntXrAbst* point, XrPollBlock block);
// The outdoor unit's error, read from its error block (bytes 12, 13 and
// 15): the pair is left as it was when byte 12 flags no error, or when the
// block is too short to hold those bytes.
void DecodeXrOuterError(std::span<const uint8_t> block, XrErrorPair_t& pair);

// The set point of bytes 13 and 14; 0.0 for the unread own block.
float GetXrPollSetPoint(CPntXrAbst* point, XrPollBlock block);
// Byte 17 bit 1; 0 for the unread own block.
int32_t GetXrPollFlag17(CPntXrAbst* point, XrPollBlock block);
// Byte 15 bits 0-2; 0 for the unread own block.
int32_t GetXrPollValue15(CPntXrAbst* point, XrPollBlock block);
// Byte 16 bits 0-3; 0 for the unread own block.
int32_t GetXrPollValue16(CPntXrAbst* point, XrPollBlock block);
// Byte 18 bits 0-2: 2 gives 1, 6 gives -1, any other 0; 0 for the unread
// own block.
int32_t GetXrPollValue18(CPntXrAbst* point, XrPollBlock block);
// Byte 26 bit 0; -1 for the unread own block.
int32_t GetXrPollFlag26(CPntXrAbst* point, XrPollBlock block);
