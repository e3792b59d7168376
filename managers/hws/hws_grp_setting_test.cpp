// The store of a hot-water group's settings in its two blocks of the RAM
// image: what a save leaves in each block, whatever the blocks held before
// and whether the image has room for them.
#include "managers/hws/hws_grp_setting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "stores/bbram/bbram.h"

namespace {

constexpr const char* kMain = "hwsGrp_M5";
constexpr const char* kSecond = "hwsGrp_S5";

// Takes the image's remaining room with one block, so that no other block
// of the settings' size can be made.
void FillImage() {
    int32_t low = 0;
    int32_t high = 1 << 21;  // more than the whole image
    while (low < high) {
        const int32_t size = low + (high - low + 1) / 2;
        if (BbramCreate("filler", size) >= 0) {
            BbramDelete("filler");
            low = size;
        } else {
            high = size - 1;
        }
    }
    ASSERT_GE(BbramCreate("filler", low), 0);
    ASSERT_LT(BbramCreate("probe", kHwsGrpSettingSize), 0);
}

// The settings the block holds, when it has exactly their size.
bool BlockHolds(const char* name, const HwsGrpSetting_t& want) {
    const int32_t id = BbramFind(name);
    uint8_t bytes[kHwsGrpSettingSize] = {};
    if (BbramSize(id) != kHwsGrpSettingSize ||
        BbramRead(kHwsGrpSettingSize, id, bytes) != kHwsGrpSettingSize) {
        return false;
    }
    uint8_t want_bytes[kHwsGrpSettingSize] = {};
    want.Encode(want_bytes);
    return std::equal(bytes, bytes + kHwsGrpSettingSize, want_bytes);
}

TEST(HwsGrpSettingStore, SaveWritesEachBlockThatCanBeHad) {
    HwsGrpSetting_t saved;
    saved.tank_value1 = 2;
    saved.tank_bytes[2] = 7;
    saved.post_heater_set[5] = 41.5f;
    const uint8_t old_bytes[96] = {0xAA};

    enum class Before : uint8_t { kNone, kEighty, kOtherSize };
    enum class After : uint8_t { kSaved, kMissing };
    const struct {
        const char* what;
        Before main, second;
        bool full;  // the image has no room left before the save
        After main_after, second_after;
        bool loads;
    } cases[] = {
        {"no blocks yet", Before::kNone, Before::kNone, false, After::kSaved, After::kSaved, true},
        {"blocks of the size are written over", Before::kEighty, Before::kEighty, false,
         After::kSaved, After::kSaved, true},
        {"a block of another size is made again", Before::kOtherSize, Before::kEighty, false,
         After::kSaved, After::kSaved, true},
        // The image has room for neither block: nothing is written, and the
        // block that filled it keeps its size.
        {"no room for either", Before::kNone, Before::kNone, true, After::kMissing, After::kMissing,
         false},
        // The main block is there; the second cannot be made, and the main
        // block is written all the same.
        {"room for the main block only", Before::kEighty, Before::kNone, true, After::kSaved,
         After::kMissing, true},
        {"room for the second block only", Before::kNone, Before::kEighty, true, After::kMissing,
         After::kSaved, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BbramLoadImage();
        for (const auto& [name, before] :
             {std::pair{kMain, c.main}, std::pair{kSecond, c.second}}) {
            if (before != Before::kNone) {
                const int32_t size = before == Before::kEighty ? kHwsGrpSettingSize : 96;
                const int32_t id = BbramCreate(name, size);
                ASSERT_GE(id, 0);
                ASSERT_EQ(BbramWrite(id, old_bytes, size), size);
            }
        }
        if (c.full) {
            FillImage();
        }
        const int32_t filler_size = BbramSize(BbramFind("filler"));

        SaveHwsGrpSetting(kMain, kSecond, saved);

        EXPECT_EQ(BlockHolds(kMain, saved), c.main_after == After::kSaved);
        EXPECT_EQ(BlockHolds(kSecond, saved), c.second_after == After::kSaved);
        if (c.main_after == After::kMissing) {
            EXPECT_LT(BbramFind(kMain), 0);
        }
        if (c.second_after == After::kMissing) {
            EXPECT_LT(BbramFind(kSecond), 0);
        }
        EXPECT_EQ(BbramSize(BbramFind("filler")), filler_size);
        HwsGrpSetting_t loaded;
        EXPECT_EQ(LoadHwsGrpSetting(kMain, kSecond, loaded), c.loads);
        if (c.loads) {
            EXPECT_EQ(loaded.tank_value1, 2);
            EXPECT_EQ(loaded.tank_bytes[2], 7);
            EXPECT_EQ(loaded.post_heater_set[5], 41.5f);
        }
    }
}

}  // namespace
