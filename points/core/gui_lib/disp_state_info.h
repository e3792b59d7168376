// The display state of one item of a point list (a point, an area or a
// hot-water-supply group): the unit state that a list screen shows, an
// extended state, a caption and the item's status.  The point-list sorts
// read it (sort_compare.cpp).  No writer of point display states exists in
// this system, so a point's record stays in its initial form and an area's
// in its area form.
#pragma once

#include <cstdint>

#include "foundation/strings/basic_str.h"
#include "foundation/time/temp_value.h"
#include "points/core/requests/unit_operation.h"

// A code word that holds no value.
inline constexpr int32_t kNoCodeWord = 4096;

// The item status of a point list item, and of an area.
inline constexpr int32_t kItemStatusPoint = 1;
inline constexpr int32_t kItemStatusArea = 5;

struct DispStateInfo_t {
    // ---- Unit state ----
    int32_t code_word1 = 0;
    int32_t code_word2 = 0;
    int32_t code_word3 = 0;
    TempValue_t temp1{0, 0};
    LimS_t limits{0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    float value1 = 0.0f;
    float value2 = 0.0f;
    double value3 = 0.0;
    uint8_t unit_byte1 = 0;
    uint8_t unit_pair[2] = {};
    uint8_t unit_byte2 = 0;
    uint8_t temp1_valid = 0;
    uint8_t value1_valid = 0;
    uint8_t value2_valid = 0;
    uint8_t value3_valid = 0;
    uint8_t unit_spare = 0;
    uint8_t status_bytes[7] = {};   // status bytes 1..7 at [0]..[6]
    uint8_t unit_bytes3_7[5] = {};  // unit bytes 3..7 at [0]..[4]
    int32_t ints[3] = {};           // ints 1..3
    int32_t code_word4 = 0;
    int32_t code_word5 = 0;
    int32_t code_word6 = 0;
    float value4 = 0.0f;
    int32_t value5 = 0;
    int32_t value6 = 0;
    uint8_t unit_byte8 = 0;
    uint8_t value4_valid = 0;
    uint8_t value5_valid = 0;
    uint8_t value6_valid = 0;

    // ---- Extended state ----
    int32_t ext_ints[5] = {};  // extended ints 1..5
    float ext_float = 0.0f;
    LimS_t ext_limits{0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    TempValue_t ext_temps[2] = {{0, 0}, {0, 0}};
    uint8_t ext_bytes[12] = {};  // extended bytes 1..12 at [0]..[11]
    uint16_t ext_word = 0;
    uint8_t ext_byte13 = 0;
    int32_t saved[6] = {};  // unmasked copies (algorithm of GetDispStateInfo)

    // ---- Caption ----
    int32_t caption_ints[2] = {};
    int32_t caption_kind = 0;
    int32_t caption_int4 = 0;
    CBasicStr<char16_t> caption{32};

    // ---- Item ----
    int32_t item_status = 0;
    int32_t item_spare = 0;

    // Status byte n (1..7) and unit byte n (3..7), extended byte n (1..12).
    uint8_t& StatusByte(int32_t n) { return status_bytes[n - 1]; }
    uint8_t& UnitByte(int32_t n) { return unit_bytes3_7[n - 3]; }
    uint8_t& ExtByte(int32_t n) { return ext_bytes[n - 1]; }
    uint8_t StatusByte(int32_t n) const { return status_bytes[n - 1]; }
    uint8_t UnitByte(int32_t n) const { return unit_bytes3_7[n - 3]; }
    uint8_t ExtByte(int32_t n) const { return ext_bytes[n - 1]; }
};

namespace CPntGUILib {

// The initial values of every member that a list screen reads; item type 1
// (an area) gives the area form, any other the point form.
void InitDispStateInfo(DispStateInfo_t& record, int32_t item_type);

}  // namespace CPntGUILib

// A member-by-member copy (the caption by assignment).
void CopyDispStateInfo(DispStateInfo_t& destination, const DispStateInfo_t& source);
// A copy of the two limit modes and the four limit temperatures.
void CopyLimS(LimS_t& destination, const LimS_t& source);
