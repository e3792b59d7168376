// A hot-water group's settings blocks, its slots, the tank and post-heater
// settings it hands out and the source-state frame.
#include "managers/hws/mdl_hws_group.h"

#include <array>
#include <cstring>

#include "managers/hws/hws_test_support.h"
#include "managers/hws/points/pnt_xr_hws_post_heater.h"
#include "managers/hws/points/pnt_xr_hws_source.h"
#include "managers/hws/points/pnt_xr_hws_tank.h"

namespace {

// A heat source whose operating state the test sets.
class StateSource : public CPntXrHwsSource {
public:
    explicit StateSource(int32_t state) { m_nOpState = state; }
};

int32_t BlockSize(const char* name) {
    return BbramSize(BbramFind(name));
}

HwsGrpSetting_t ReadBlock(const char* name) {
    uint8_t bytes[kHwsGrpSettingSize] = {};
    // A read of fewer than 80 bytes is reported here, since the zeroed rest would otherwise decode
    // as real settings.
    EXPECT_EQ(BbramRead(kHwsGrpSettingSize, BbramFind(name), bytes), kHwsGrpSettingSize);
    HwsGrpSetting_t setting;
    setting.Decode(bytes);
    return setting;
}

void PutBlock(const char* name, int32_t size, const HwsGrpSetting_t& setting) {
    uint8_t bytes[kHwsGrpSettingSize] = {};
    setting.Encode(bytes);
    const int32_t id = BbramCreate(name, size);
    // The cap fits the record to the block: a 64-byte block gets only the first 64 bytes, and an
    // 81-byte block gets all 80 with its last byte left unwritten.
    EXPECT_EQ(BbramWriteAt(std::min(size, kHwsGrpSettingSize), 0, id, bytes),
              std::min(size, kHwsGrpSettingSize));
}

class HwsGroupTest : public HwsTest {
protected:
    // Goes through the manager's file load, so the group is set up from a text record as in normal
    // use. All counts are 0, which leaves the slots empty for the points a test attaches itself.
    CMdlHwsGroup* LoadGroup(int32_t group_no) {
        HwsGroupText text;
        text.group_no = group_no;
        text.tanks = 0;
        text.sources = 0;
        text.post_heaters = 0;
        // ASSERT_TRUE needs a function returning void, so a failed load is only recorded here and
        // the callers check the pointer for null.
        EXPECT_TRUE(Load(HwsFileText({text})).ok);
        return manager_->FindHwsGrpByNo(group_no);
    }
};

// The main block holds 3 and the second 1, so the value read back tells which block was used. A
// main block of 64 bytes is passed over for the second; if that one has 81 bytes, it is refused
// too and the defaults with 0 apply. A block that is too long is thus no better than one that is
// too short.
TEST_F(HwsGroupTest, SettingsComeFromTheFirstBlockOfEightyBytes) {
    HwsGrpSetting_t stored;
    stored.tank_value1 = 3;
    stored.post_heater_set[11] = 48.5f;
    HwsGrpSetting_t other;
    other.tank_value1 = 1;
    const struct {
        const char* what;
        int32_t main_size;  // 0: no block
        int32_t second_size;
        int32_t tank_value1;
    } cases[] = {
        {"main block", 80, 80, 3},
        {"main block of 64 bytes", 64, 80, 1},
        {"second block of 81 bytes", 64, 81, 0},
        {"neither block", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new image and a cleared manager, because a case that falls back
        // to the defaults writes both blocks and would affect the next.
        BbramLoadImage();
        manager_->ResetForTests();
        if (c.main_size != 0) {
            PutBlock("hwsGrp_M3", c.main_size, stored);
            PutBlock("hwsGrp_S3", c.second_size, other);
        }
        // The blocks must be in place before this, as the settings are read while the group
        // starts.
        CMdlHwsGroup* group = LoadGroup(3);
        ASSERT_NE(group, nullptr);
        EXPECT_STREQ(group->GetMainBlockName(), "hwsGrp_M3");
        EXPECT_STREQ(group->GetSecondBlockName(), "hwsGrp_S3");
        const HwsGrpSetting_t setting = group->GetSettings();
        EXPECT_EQ(setting.tank_value1, c.tank_value1);
        // Neither stored record holds 0, so 0 marks the cases that fall back to the defaults.
        if (c.tank_value1 == 0) {
            // The defaults, stored into both blocks, which now have 80 bytes.
            EXPECT_EQ(setting.tank_value2, 30);
            EXPECT_EQ(setting.value3, 80);
            EXPECT_EQ(setting.tank_set_a, 70);
            EXPECT_EQ(setting.tank_set_b, 65);
            EXPECT_EQ(setting.tank_value6, 60);
            EXPECT_EQ(setting.tank_bytes[0], 1);
            EXPECT_EQ(setting.post_heater_set[11], 55.0f);
            EXPECT_EQ(BlockSize("hwsGrp_M3"), 80);
            EXPECT_EQ(BlockSize("hwsGrp_S3"), 80);
            EXPECT_EQ(ReadBlock("hwsGrp_M3").tank_value2, 30);
            EXPECT_EQ(ReadBlock("hwsGrp_S3").post_heater_set[0], 55.0f);
        }
    }
}

TEST_F(HwsGroupTest, SettingsHaveTheirStoredLayout) {
    HwsGrpSetting_t setting;
    setting.tank_value7 = -2;
    setting.tank_bytes[3] = 9;
    setting.post_heater_set[0] = 1.0f;
    uint8_t bytes[kHwsGrpSettingSize] = {};
    setting.Encode(bytes);
    // The first 36 of the 80 bytes: seven little-endian 32-bit integers, the four tank bytes and
    // the first post-heater float. So -2 becomes FE FF FF FF from byte 24, the 9 sits in byte 31,
    // and 1.0f, which is 0x3F800000, ends in 80 3F.
    const uint8_t head[] = {0,    0,    0,    0,    30, 0, 0, 0, 80, 0, 0,    0,
                            70,   0,    0,    0,    65, 0, 0, 0, 60, 0, 0,    0,
                            0xFE, 0xFF, 0xFF, 0xFF, 1,  0, 0, 9, 0,  0, 0x80, 0x3F};
    EXPECT_EQ(std::memcmp(bytes, head, sizeof head), 0);
}

TEST_F(HwsGroupTest, TankAndPostHeaterSettings) {
    CMdlHwsGroup* group = LoadGroup(0);
    ASSERT_NE(group, nullptr);
    HwsTankSetting_t tank = group->GetTankSetting(0);
    EXPECT_EQ(tank.mode, 0);
    EXPECT_EQ(tank.percentage, 30);
    EXPECT_EQ(tank.tank_flag, 1);
    EXPECT_EQ(tank.set_value1, 65.0f);  // selector 0: set value B
    EXPECT_EQ(tank.set_value2, 60.0f);
    EXPECT_EQ(tank.setting_bits, 0);
    group->SetTankSettingSelector(1);
    tank = group->GetTankSetting(1);
    EXPECT_EQ(tank.tank_flag, 0);
    EXPECT_EQ(tank.set_value1, 70.0f);
    // A tank index without a byte of its own reads no flag.
    EXPECT_EQ(group->GetTankSetting(4).tank_flag, 0);
    EXPECT_EQ(group->GetTankSetting(-1).tank_flag, 0);

    const HwsPostHeaterSetting_t heater = group->GetPostHeaterSetting(11);
    EXPECT_EQ(heater.group_value, 0);
    EXPECT_EQ(heater.set_value, 55.0f);
    // Index 12 is one past the last post-heater, so it gives 0 and not the default 55.
    EXPECT_EQ(group->GetPostHeaterSetting(12).set_value, 0.0f);
}

TEST_F(HwsGroupTest, SlotsTakeOnlyTheirKindOnce) {
    CMdlHwsGroup* group = LoadGroup(0);
    ASSERT_NE(group, nullptr);
    CPntXrHwsTank tank;
    CPntXrHwsSource source;
    CPntXrHwsSource other;
    CPntXrHwsPostHeater heater;
    EXPECT_FALSE(group->AttachTank(&source, 0));
    EXPECT_FALSE(group->AttachTank(nullptr, 0));
    EXPECT_FALSE(group->AttachTank(&tank, 2));
    EXPECT_FALSE(group->AttachSource(&source, -1));
    EXPECT_TRUE(group->AttachTank(&tank, 1));
    EXPECT_TRUE(group->AttachSource(&source, 11));
    EXPECT_FALSE(group->AttachSource(&other, 11));
    EXPECT_FALSE(group->AttachPostHeater(&heater, 12));
    EXPECT_TRUE(group->AttachPostHeater(&heater, 0));
    EXPECT_EQ(group->GetTank(1), &tank);
    EXPECT_EQ(group->GetSource(11), &source);
    EXPECT_EQ(group->GetSource(12), nullptr);
    EXPECT_EQ(group->GetPostHeater(0), &heater);
    // The points are locals that die before TearDown resets the manager, so the group must let go
    // of them here.
    group->DetachSource(11);
    group->DetachTank(1);
    group->DetachPostHeater(0);
    group->DetachSource(40);
    EXPECT_EQ(group->GetSource(11), nullptr);
    EXPECT_EQ(group->GetTank(1), nullptr);
    EXPECT_EQ(group->GetPostHeater(0), nullptr);
}

TEST_F(HwsGroupTest, SourceStateFrame) {
    CMdlHwsGroup* group = LoadGroup(0);
    ASSERT_NE(group, nullptr);
    StateSource running(1);
    StateSource stored(3);
    StateSource idle(0);
    ASSERT_TRUE(group->AttachSource(&running, 0));
    ASSERT_TRUE(group->AttachSource(&stored, 1));
    ASSERT_TRUE(group->AttachSource(&idle, 11));
    std::array<uint8_t, kHwsSourceStateFrameSize> frame;
    // The filler shows that the frame's zeros are written and not left over from the buffer.
    frame.fill(0x77);
    group->MakeSourceStateFrame(frame);
    // Slots 2 to 10 are empty and give 1, while the idle source in slot 11 gives 0.
    const std::array<uint8_t, kHwsSourceStateFrameSize> expected = {
        0xA5, 0, 0, 0x14, 0x18, 0x44, 0,                 // head, byte 6
        2,    3, 1, 1,    1,    1,    1, 1, 1, 1, 1, 0,  // slots 0..11
        0,    0, 0, 0,    0,    0,    0, 0, 0, 0};
    EXPECT_EQ(frame, expected);
    for (int32_t n : {0, 1, 11}) {
        group->DetachSource(n);
    }
}

}  // namespace
