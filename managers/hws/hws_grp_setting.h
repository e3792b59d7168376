// The 80-byte settings of a hot-water-supply group, kept whole in two
// battery-backed RAM blocks ("hwsGrp_M<n>" and "hwsGrp_S<n>"), and the
// records that the group's tank and post-heater points read of them.
#pragma once

#include <cstdint>

inline constexpr int32_t kHwsGrpSettingSize = 80;
inline constexpr int32_t kHwsTankBytes = 4;
inline constexpr int32_t kHwsPostHeaterSlots = 12;

struct HwsGrpSetting_t {
    int32_t tank_value1 = 0;   // offset 0: the first tank value (mode value)
    int32_t tank_value2 = 30;  // offset 4: the second tank value (percentage)
    int32_t value3 = 80;       // offset 8
    int32_t tank_set_a = 70;   // offset 12
    int32_t tank_set_b = 65;   // offset 16
    int32_t tank_value6 = 60;  // offset 20
    int32_t tank_value7 = 0;   // offset 24
    uint8_t tank_bytes[kHwsTankBytes] = {1, 0, 0, 0};  // offset 28: byte n of tank n
    float post_heater_set[kHwsPostHeaterSlots] = {55.0f, 55.0f, 55.0f, 55.0f, 55.0f, 55.0f,
                                                  55.0f, 55.0f, 55.0f, 55.0f, 55.0f, 55.0f};

    // The stored form, little-endian; Decode takes every byte as it stands.
    void Encode(uint8_t (&bytes)[kHwsGrpSettingSize]) const;
    void Decode(const uint8_t (&bytes)[kHwsGrpSettingSize]);
};

// What a tank point sends of its group's settings (24 bytes).
struct HwsTankSetting_t {
    int32_t mode = 0;
    int32_t percentage = 0;
    uint8_t tank_flag = 0;
    uint8_t padding[3] = {};
    float set_value1 = 0.0f;
    float set_value2 = 0.0f;
    int32_t setting_bits = 0;
};
static_assert(sizeof(HwsTankSetting_t) == 24);

// What a post-heater point sends of its group's settings (8 bytes).
struct HwsPostHeaterSetting_t {
    int32_t group_value = 0;
    float set_value = 0.0f;
};
static_assert(sizeof(HwsPostHeaterSetting_t) == 8);

// The settings from the main block, else the second block, when one of them
// is exactly 80 bytes long and reads whole; false when neither does.
[[nodiscard]] bool LoadHwsGrpSetting(const char* main_block, const char* second_block,
                                     HwsGrpSetting_t& setting);
// Writes the settings into both blocks (BbramStoreBlock), replacing a block
// of another size; a block the image has no room for is not written, and the
// other block is written all the same.
void SaveHwsGrpSetting(const char* main_block, const char* second_block,
                       const HwsGrpSetting_t& setting);
