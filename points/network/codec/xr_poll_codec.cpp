/*
 * Decodes polled status blocks into on/off, mode, error, set point and a few small fields.
 * Decoders that are given a point first ask whether the block is that point's own and still
 * unread, and if so return a fixed value instead of the bytes. The mode is settled from byte 7
 * where possible and from byte 8 otherwise. DecodeXrOuterError reads a different layout and
 * changes a pair the caller already holds.
 */
#include "points/network/codec/xr_poll_codec.h"

#include "points/core/loader/point_config.h"
#include "points/network/codec/xr_value_codec.h"

namespace {

// Byte offsets of the polled block.
constexpr int32_t kOnOffByte = 6;
constexpr int32_t kModeByte = 7;
constexpr int32_t kSubModeByte = 8;
constexpr int32_t kErrorFlagsByte = 9;
constexpr int32_t kErrorCodeHigh = 10;
constexpr int32_t kErrorCodeLow = 11;
constexpr int32_t kErrorSubCodeByte = 12;
constexpr int32_t kSetPointByte = 13;

constexpr int32_t kModeCodeAuto = 3;
constexpr int32_t kModeCodeNone = 15;

// The mode of a 4-bit code, shared by both mode bytes; 4096 for a code that
// names none.
constexpr int32_t kModeOfCode[16] = {
    kXrMode1,       kXrModeHeat,    kXrModeCool,    kXrModeUnknown, kXrMode32,      kXrModeUnknown,
    kXrMode16,      kXrModeDry,     kXrModeUnknown, kXrModeUnknown, kXrModeUnknown, kXrModeUnknown,
    kXrModeUnknown, kXrModeUnknown, kXrModeUnknown, kXrModeUnknown,
};

int32_t Low4(XrPollBlock block, int32_t offset) {
    return block[offset] & 0x0F;
}

// The error kind of flags whose bit 0 or bits 1-4 are set.
int32_t ErrorKind(bool stop, bool level_bits) {
    // The stop flag wins over the level bits; level bits alone give 2, or 3 when the level 3
    // setting is on.
    if (stop) {
        return 3;
    }
    if (level_bits) {
        return PointIsErrorDetectLevel3() ? 3 : 2;
    }
    return 1;
}

}  // namespace

int32_t CPntXrAbst::GetOnOffFromStatus(CPntXrAbst* point, XrPollBlock block) {
    // 2 keeps "not read yet" apart from off (0) and on (1).
    if (IsUnreadOwnBlock(point, block)) {
        return 2;
    }
    return block[kOnOffByte] & 0x01;
}

int32_t DecodeXrSubMode(CPntXrAbst* point, XrPollBlock block) {
    if (CPntXrAbst::IsUnreadOwnBlock(point, block)) {
        return kXrModeUnknown;
    }
    return kModeOfCode[Low4(block, kSubModeByte)];
}

int32_t DecodeXrMode(XrPollBlock block, CPntXrAbst* point) {
    if (CPntXrAbst::IsUnreadOwnBlock(point, block)) {
        return kXrModeUnknown;
    }
    const int32_t code = Low4(block, kModeByte);
    // Code 15 is settled here because the other codes without a mode, such as 5, go on to the sub
    // mode in byte 8.
    if (code == kModeCodeNone) {
        return kXrModeUnknown;
    }
    if (code == kModeCodeAuto) {
        switch (Low4(block, kSubModeByte)) {
            case 1:
                return kXrModeAutoHeat;
            case 2:
                return kXrModeAutoCool;
            default:
                // Automatic with neither side given takes the sub mode as it is: codes 3 and 7
                // give kXrModeDry.
                return DecodeXrSubMode(point, block);
        }
    }
    const int32_t mode = kModeOfCode[code];
    return mode != kXrModeUnknown ? mode : DecodeXrSubMode(point, block);
}

int32_t DecodeXrHeatCool(XrPollBlock block) {
    int32_t code = Low4(block, kModeByte);
    // Codes 3 and 6 leave the side to byte 8: code 3 with 2 there gives kXrModeCool, while 6 in
    // both bytes gives kXrModeUnknown.
    if (code == kModeCodeAuto || code == 6) {
        code = Low4(block, kSubModeByte);
    }
    switch (code) {
        case 1:
            return kXrModeHeat;
        case 2:
            return kXrModeCool;
        default:
            return kXrModeUnknown;
    }
}

XrErrorPair_t DecodeXrError(CPntXrAbst* point, XrPollBlock block) {
    if (CPntXrAbst::IsUnreadOwnBlock(point, block)) {
        return {};
    }
    const int32_t flags = block[kErrorFlagsByte] & 0x1F;
    const int32_t code16 = block[kErrorCodeHigh] << 8 | block[kErrorCodeLow];
    // A flag alone is not an error; the code must also have bit 0 or one of its top four bits set.
    if (flags == 0 || (code16 & 0xF001) == 0) {
        return {};
    }
    // Bit 1 is dropped and the sub code goes into bits 24-27: 0x1203 with sub code 5 becomes
    // 0x05001201.
    const int32_t code = Low4(block, kErrorSubCodeByte) << 24 | (code16 & ~0x0002);
    return {ErrorKind((flags & 0x01) != 0, (flags & 0x06) != 0), code};
}

void DecodeXrOuterError(std::span<const uint8_t> block, XrErrorPair_t& pair) {
    constexpr size_t kFlagsByte = 12;
    constexpr size_t kHighByte = 13;
    constexpr size_t kLowByte = 15;
    // With no flag in the upper half of byte 12, or a block too short, the caller's pair stays as
    // it was; a flag with an empty top digit in the value clears it instead.
    if (block.size() <= kLowByte || (block[kFlagsByte] & 0xF0) == 0) {
        return;
    }
    const int32_t flags = block[kFlagsByte];
    const int32_t value = block[kHighByte] << 8 | block[kLowByte];
    if ((value & 0xF000) == 0) {
        pair = {};
        return;
    }
    // The low six bits move up by two and bits 6 and 7 are dropped: 0x1234 becomes 0x1200 | 0xD0 =
    // 0x12D0.
    pair.code = (value & 0xFF00) | (value & 0x3F) << 2;
    pair.kind = ErrorKind((flags & 0xC0) != 0, (flags & 0x20) != 0);
}

float GetXrPollSetPoint(CPntXrAbst* point, XrPollBlock block) {
    if (CPntXrAbst::IsUnreadOwnBlock(point, block)) {
        return 0.0f;
    }
    return DecodeXrTemp(block[kSetPointByte], block[kSetPointByte + 1]);
}

int32_t GetXrPollFlag17(CPntXrAbst* point, XrPollBlock block) {
    return CPntXrAbst::IsUnreadOwnBlock(point, block) ? 0 : (block[17] >> 1) & 0x01;
}

int32_t GetXrPollValue15(CPntXrAbst* point, XrPollBlock block) {
    return CPntXrAbst::IsUnreadOwnBlock(point, block) ? 0 : block[15] & 0x07;
}

int32_t GetXrPollValue16(CPntXrAbst* point, XrPollBlock block) {
    return CPntXrAbst::IsUnreadOwnBlock(point, block) ? 0 : block[16] & 0x0F;
}

int32_t GetXrPollValue18(CPntXrAbst* point, XrPollBlock block) {
    if (CPntXrAbst::IsUnreadOwnBlock(point, block)) {
        return 0;
    }
    // Of the three-bit codes only 2 and 6 count, as 1 and -1; the rest give 0, the same as an
    // unread block.
    switch (block[18] & 0x07) {
        case 2:
            return 1;
        case 6:
            return -1;
        default:
            return 0;
    }
}

int32_t GetXrPollFlag26(CPntXrAbst* point, XrPollBlock block) {
    // Unread is -1 here, so a caller can tell it from a flag of 0, which GetXrPollFlag17 does not
    // allow.
    return CPntXrAbst::IsUnreadOwnBlock(point, block) ? -1 : block[26] & 0x01;
}
