/*
 * Packs the unit's settings and value commands into frame bytes and unpacks its reports. The
 * functions keep no state and work on the caller's bytes and records. One table serves both
 * directions for U, while V and W share one number from 0 to 8, built on one side and split on the
 * other. Input outside the expected codes is mapped to a fallback, held at a limit or cut to its
 * bits; no error is returned.
 */
#include "points/network/arvena/arvena_codes.h"

#include <cmath>

namespace {

constexpr uint8_t kGiven = 0x80;
constexpr uint8_t kNoValue = 0x80;
constexpr double kMaxMagnitude = 127.9;

struct UCode {
    uint8_t bits;  // bits 4-5 of byte 28 and the code of byte 25
    int32_t u;
};
constexpr UCode kUCodes[] = {{0x00, 1}, {0x10, 2}, {0x20, 4}, {0x30, 8}};

// v or w of the combination code.
int32_t Third(int32_t value) {
    return value == 1 ? 0 : (value == 2 ? 1 : 2);
}

}  // namespace

uint8_t XrArvenaUCode(int32_t u) {
    for (const UCode& c : kUCodes) {
        if (c.u == u) {
            return static_cast<uint8_t>(kGiven + c.bits);
        }
    }
    return kGiven + 0x30;
}

uint8_t XrArvenaVWCode(int32_t v, int32_t w) {
    // V = 2 and W = 4 give 0x80 + 3 * 1 + 2 = 0x85; the decoder below turns a low nibble of 5 back
    // into 2 and 4.
    return static_cast<uint8_t>(kGiven + 3 * Third(v) + Third(w));
}

void DecodeXrArvenaSetting(uint8_t byte28, uint8_t byte29, XrArvenaState_t& state) {
    for (const UCode& c : kUCodes) {
        // The mask leaves four possible values and the table holds all four, so U is set on every
        // call.
        if (c.bits == (byte28 & 0x30)) {
            state.u = c.u;
        }
    }
    const int32_t n = byte29 & 0x0F;
    state.v = n <= 2 ? 1 : (n <= 5 ? 2 : 4);
    state.w = (n == 0 || n == 3 || n == 6) ? 1 : ((n == 1 || n == 4 || n == 7) ? 2 : 4);
    state.flag_f = (byte28 & 0x02) != 0 ? 1 : 0;
}

int32_t DecodeXrArvena7(uint8_t byte, int32_t& value) {
    if ((byte & kNoValue) != 0) {
        value = 0;
        return 0;
    }
    value = byte & 0x7F;
    return 1;
}

void EncodeXrArvenaValueCmd(const XrArvenaValueCmd_t& command, std::span<uint8_t, 4> bytes) {
    // Not-a-number is replaced first, because fmin would drop it and return the limit, 127.9.
    const double value = std::isnan(command.value) ? 0.0 : static_cast<double>(command.value);
    const double magnitude = std::fmin(std::fabs(value), kMaxMagnitude) + 0.05;
    // 21.5 becomes 21.55, then 215 tenths. At the limit 127.95 gives 1279, whose whole part, 127,
    // still fits seven bits.
    const int32_t tenths = static_cast<int32_t>(magnitude * 10.0);
    bytes[0] = static_cast<uint8_t>((command.flag_g != 0 ? 0x80 : 0) | ((tenths / 10) & 0x7F));
    bytes[1] = static_cast<uint8_t>((tenths % 10) | (value < 0.0 ? 0x40 : 0));
    bytes[2] =
        static_cast<uint8_t>((command.flag_h != 0 ? 0x80 : 0) | (command.flag_j != 0 ? 0x08 : 0) |
                             (command.flag_k != 0 ? 0x04 : 0));
    bytes[3] = static_cast<uint8_t>(command.mode == 1 ? 0 : (command.mode == 2 ? 1 : 2));
}

void EncodeXrArvenaExtSetting(const XrArvenaExtSetting_t& setting, std::span<uint8_t, 3> bytes) {
    // Unsigned sums wrap without overflow. The byte reads back as X from -96 to 159.
    bytes[0] = static_cast<uint8_t>(static_cast<uint32_t>(setting.x) + 96u);
    bytes[1] = static_cast<uint8_t>((static_cast<uint32_t>(setting.y) << 4) |
                                    (setting.flag != 0 ? 1u : 0u));
    bytes[2] = static_cast<uint8_t>((static_cast<uint32_t>(setting.z) - 1u) & 0x0Fu);
}

XrArvenaExtSetting_t DecodeXrArvenaExtSetting(std::span<const uint8_t, 3> bytes) {
    return XrArvenaExtSetting_t{1, bytes[0] - 96, (bytes[1] >> 4) & 0x0F, (bytes[2] & 0x0F) + 1};
}
