/*
 * Puts a display-state record into its initial form and copies such records. GetDispStateInfo
 * resets the record here before it looks at the item, so a caller finds initial values even when
 * the result is false. Zero is not the initial value of every member: code words get kNoCodeWord
 * and several bytes get 0xFF.
 */
#include "points/core/gui_lib/disp_state_info.h"

namespace {

// The limit record of no limit: both modes off, -127 .. 127 on both sides.
LimS_t OpenLimits() {
    const TempValue_t low = TempValue_t::FromInt(-127);
    const TempValue_t high = TempValue_t::FromInt(127);
    return LimS_t{0, 0, low, high, low, high};
}

}  // namespace

// The item type decides just item_status. temp1, saved[0..2] and the caption text are not written,
// so a reused record keeps what they held.
void CPntGUILib::InitDispStateInfo(DispStateInfo_t& r, int32_t item_type) {
    // Unit state.
    r.code_word1 = kNoCodeWord;
    r.code_word2 = kNoCodeWord;
    r.code_word3 = kNoCodeWord;
    r.limits = OpenLimits();
    r.value1 = 0.0f;
    r.value2 = 0.0f;
    r.value3 = 0.0;
    r.unit_byte1 = 0xFF;
    r.unit_pair[0] = 0;
    r.unit_pair[1] = 0;
    r.unit_byte2 = 2;
    r.temp1_valid = 0;
    r.value1_valid = 0;
    r.value2_valid = 0;
    r.value3_valid = 0;
    r.unit_spare = 0;
    // 0xFF matches neither 0 nor 1, the values that MaskByStatus tests, so an initial status byte
    // hides nothing.
    for (uint8_t& b : r.status_bytes) {
        b = 0xFF;
    }
    const uint8_t unit_bytes[5] = {0, 2, 0xFF, 1, 0xFF};
    for (int32_t k = 0; k < 5; ++k) {
        r.unit_bytes3_7[k] = unit_bytes[k];
    }
    for (int32_t& v : r.ints) {
        v = 0;
    }
    r.code_word4 = kNoCodeWord;
    r.code_word5 = kNoCodeWord;
    r.code_word6 = kNoCodeWord;
    r.value4 = 0.0f;
    r.value5 = 0;
    r.value6 = 0;
    r.unit_byte8 = 0xFF;
    r.value4_valid = 0;
    r.value5_valid = 0;
    r.value6_valid = 0;

    // Extended state.
    for (int32_t& v : r.ext_ints) {
        v = 0;
    }
    r.ext_float = 1.0f;
    r.ext_limits = OpenLimits();
    r.ext_temps[0] = TempValue_t::FromFloat(-127.9f);
    r.ext_temps[1] = TempValue_t::FromFloat(127.9f);
    for (uint8_t& b : r.ext_bytes) {
        b = 0;
    }
    // ExtByte counts from 1, so this is ext_bytes[0]. It must follow the loop above, which would
    // set it back to 0.
    r.ExtByte(1) = 0xFF;
    r.ExtByte(11) = 2;
    r.ext_word = 0;
    r.ext_byte13 = 0;
    r.saved[3] = 0;
    r.saved[4] = 0;
    r.saved[5] = 0;

    // Caption.
    r.caption_ints[0] = -1;
    r.caption_ints[1] = 0;
    r.caption_kind = 0;
    r.caption_int4 = 0;

    // Item.
    r.item_status = item_type == 1 ? kItemStatusArea : kItemStatusPoint;
    r.item_spare = 0;
}

void CopyDispStateInfo(DispStateInfo_t& destination, const DispStateInfo_t& source) {
    destination = source;
}

void CopyLimS(LimS_t& destination, const LimS_t& source) {
    destination = source;
}
