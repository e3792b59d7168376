// The records and codes of a desiccant ventilation unit: its setting
// request, its current setting, its value command and its extended setting,
// and how each travels in its frames.
//
// Frames (header bytes 0 to 5 as every network frame):
//   - data frame from the unit (18 bytes): 6..8 value P and 9..11 value Q in
//     256ths, 12 value R and 15 value S (bit 7 set: no value, bits 0-6 the
//     value);
//   - setting reply and command (9 bytes, 0xF7): byte 6 X + 96, byte 7 Y in
//     bits 4-7 and the flag in bit 0, byte 8 Z - 1 in bits 0-3;
//   - value command (10 bytes, 0x45): byte 6 flag G (bit 7) and the whole
//     part of the magnitude, byte 7 its tenths (bits 0-3) and the sign (bit
//     6), byte 8 flags H (bit 7), J (bit 3) and K (bit 2), byte 9 mode M;
//   - the unit command frame (27 bytes, 0x40) carries a setting in bytes 25
//     (U) and 26 (V and W); the polled block reports U and F in byte 28, V
//     and W in byte 29.
#pragma once

#include <cstdint>
#include <span>

class CMiraPoint;

inline constexpr int32_t kXrArvenaNone = 4096;
inline constexpr int32_t kXrArvenaDataFrameSize = 18;
inline constexpr int32_t kXrArvenaSettingReplySize = 9;
inline constexpr int32_t kXrArvenaValueFrameSize = 10;

// The setting request (16 bytes).
struct XrArvenaSetting_t {
    int32_t u = 0;
    int32_t v = 0;
    int32_t w = 0;
    uint8_t apply_u = 0;
    uint8_t apply_v = 0;
    uint8_t apply_w = 0;
    uint8_t spare = 0;
};
static_assert(sizeof(XrArvenaSetting_t) == 16);

// The current setting.
struct XrArvenaState_t {
    int32_t u = kXrArvenaNone;  // 1, 2, 4 or 8
    int32_t v = kXrArvenaNone;  // 1, 2 or 4
    int32_t w = kXrArvenaNone;  // 1, 2 or 4
    float q = 0.0f;
    int32_t r = 0;
    int32_t s = 0;
    uint8_t flag_f = 0;
    uint8_t q_valid = 0;
    uint8_t r_valid = 0;
    uint8_t s_valid = 0;

    bool operator==(const XrArvenaState_t&) const = default;
};

// The value command (24 bytes).
struct XrArvenaValueCmd_t {
    int32_t flag_g = 0;
    int32_t mode = 0;
    float value = 0.0f;
    int32_t flag_h = 0;
    int32_t flag_j = 0;
    int32_t flag_k = 0;
};
static_assert(sizeof(XrArvenaValueCmd_t) == 24);

// The extended setting; GetExtSetting answers a valid flag in `flag`.
struct XrArvenaExtSetting_t {
    int32_t flag = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    bool operator==(const XrArvenaExtSetting_t&) const = default;
};

// Byte 25 of the unit command frame: 0x80 plus 0 for U = 1, 0x10 for 2,
// 0x20 for 4 and 0x30 for any other U.
uint8_t XrArvenaUCode(int32_t u);
// Byte 26: 0x80 plus 3 v + w, v being 0 for V = 1, 1 for 2 and 2 for any
// other V, w likewise from W.
uint8_t XrArvenaVWCode(int32_t v, int32_t w);
// U, V, W and F from bytes 28 and 29 of a polled block: U by bits 4-5 of
// byte 28 (0, 0x10, 0x20, 0x30 give 1, 2, 4, 8), F its bit 1; V by the low
// nibble n of byte 29 (n <= 2 gives 1, 3..5 gives 2, else 4), W by the same
// nibble (0, 3, 6 give 1; 1, 4, 7 give 2; else 4).
void DecodeXrArvenaSetting(uint8_t byte28, uint8_t byte29, XrArvenaState_t& state);
// A 7-bit value (bit 7 set: none): 1 and the value, or 0 and 0.
int32_t DecodeXrArvena7(uint8_t byte, int32_t& value);

// Bytes 6..9 of the value command frame.  The magnitude is the absolute
// value held at 127.9, plus 0.05, cut to its whole part and tenths digit;
// a value that is not a number counts as 0.
void EncodeXrArvenaValueCmd(const XrArvenaValueCmd_t& command, std::span<uint8_t, 4> bytes);
// Bytes 6..8 of the setting command (the low 8 bits of each sum).
void EncodeXrArvenaExtSetting(const XrArvenaExtSetting_t& setting, std::span<uint8_t, 3> bytes);
// The setting of a reply's bytes 6..8, with the valid flag 1.
XrArvenaExtSetting_t DecodeXrArvenaExtSetting(std::span<const uint8_t, 3> bytes);
