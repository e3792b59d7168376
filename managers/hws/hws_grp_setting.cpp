/*
 * Turns a group's settings into a fixed 80-byte little-endian image and back, and keeps that image
 * in two RAM blocks. Encode and Decode walk the same field table and offsets, so the two
 * directions stay in step. Loading takes the first block that reads whole; saving writes the same
 * bytes to both.
 */
#include "managers/hws/hws_grp_setting.h"

#include <bit>

#include "foundation/files/little_endian.h"
#include "stores/bbram/bbram.h"
#include "stores/bbram/bbram_block_copy.h"

namespace {

// The 32-bit fields in their stored order: seven integers, then the
// post-heater set values after the four tank bytes.
constexpr int32_t HwsGrpSetting_t::*kInts[] = {
    &HwsGrpSetting_t::tank_value1, &HwsGrpSetting_t::tank_value2, &HwsGrpSetting_t::value3,
    &HwsGrpSetting_t::tank_set_a,  &HwsGrpSetting_t::tank_set_b,  &HwsGrpSetting_t::tank_value6,
    &HwsGrpSetting_t::tank_value7,
};
// Seven integers of 4 bytes end at 28; the 4 tank bytes bring the floats to 32, and 12 floats of 4
// bytes end at 80.
constexpr int32_t kTankBytesOffset = 28;
constexpr int32_t kPostHeaterOffset = kTankBytesOffset + kHwsTankBytes;

// The size is checked before the read, so a block of another length counts as absent and never
// fills the buffer in part.
bool ReadBlock(const char* name, uint8_t (&bytes)[kHwsGrpSettingSize]) {
    const int32_t id = BbramFind(name);
    return id >= 0 && BbramSize(id) == kHwsGrpSettingSize &&
           BbramRead(kHwsGrpSettingSize, id, bytes) == kHwsGrpSettingSize;
}

}  // namespace

void HwsGrpSetting_t::Encode(uint8_t (&bytes)[kHwsGrpSettingSize]) const {
    int32_t at = 0;
    // The position in kInts decides the offset: value3 is third and lands at 8. Reordering the
    // table would misread blocks already stored.
    for (auto field : kInts) {
        PutLE32(bytes + at, static_cast<uint32_t>(this->*field));
        at += 4;
    }
    for (int32_t n = 0; n < kHwsTankBytes; ++n) {
        bytes[kTankBytesOffset + n] = tank_bytes[n];
    }
    for (int32_t n = 0; n < kHwsPostHeaterSlots; ++n) {
        // The float's bit pattern is stored unchanged, so a value comes back exactly; slot 5 sits
        // at 32 + 20 = 52.
        PutLE32(bytes + kPostHeaterOffset + 4 * n, std::bit_cast<uint32_t>(post_heater_set[n]));
    }
}

void HwsGrpSetting_t::Decode(const uint8_t (&bytes)[kHwsGrpSettingSize]) {
    int32_t at = 0;
    for (auto field : kInts) {
        this->*field = static_cast<int32_t>(GetLE32(bytes + at));
        at += 4;
    }
    for (int32_t n = 0; n < kHwsTankBytes; ++n) {
        tank_bytes[n] = bytes[kTankBytesOffset + n];
    }
    for (int32_t n = 0; n < kHwsPostHeaterSlots; ++n) {
        post_heater_set[n] = std::bit_cast<float>(GetLE32(bytes + kPostHeaterOffset + 4 * n));
    }
}

bool LoadHwsGrpSetting(const char* main_block, const char* second_block, HwsGrpSetting_t& setting) {
    uint8_t bytes[kHwsGrpSettingSize] = {};
    // The second block is read only when the main one fails. If both fail, setting keeps what the
    // caller had in it.
    if (!ReadBlock(main_block, bytes) && !ReadBlock(second_block, bytes)) {
        return false;
    }
    setting.Decode(bytes);
    return true;
}

void SaveHwsGrpSetting(const char* main_block, const char* second_block,
                       const HwsGrpSetting_t& setting) {
    uint8_t bytes[kHwsGrpSettingSize] = {};
    setting.Encode(bytes);
    BbramStoreBlock(main_block, kHwsGrpSettingSize, bytes);
    BbramStoreBlock(second_block, kHwsGrpSettingSize, bytes);
}
