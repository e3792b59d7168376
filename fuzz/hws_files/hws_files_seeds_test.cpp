// The hot-water fuzz target's seeds hold complete files: a HwsManagerData.mpd
// of the main unit (which alone holds groups) whose groups make points of all
// three kinds, and a whole trend file.  Each loads as the target loads it
// (an even length is the main unit).  WriteSeeds below writes them, run by hand through
// tools/write_fuzz_seeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "fuzz/seed_file.h"
#include "managers/hws/hws_test_support.h"
#include "managers/hws/mdl_hws_trend_db.h"
#include "managers/hws/points/pnt_xr_hws_abst.h"
#include "tests/support/le_writer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSeeds = fs::path(TABULON_SOURCE_DIR) / "fuzz/hws_files/fuzz_seeds";
constexpr int32_t kTrendRecords = 3;

// Two groups: one with every kind, one with a source alone; padded to an
// even length (nothing reads past the block).
std::string GroupsText() {
    std::string text = HwsFileText(TwoGroupsOfEveryKind());
    if ((text.size() & 1) != 0) {
        text += "\n";
    }
    return text;
}

std::string TrendText() {
    LeWriter w;
    w.Raw(std::string("HwsTrendDB:\0", 12)).I32(1).I32(kTrendRecords);
    for (int32_t i = 0; i < kHwsTrendCapacity; ++i) {
        w.I32(i).I32(0x11 * (i % 16));
    }
    std::string bytes = w.Raw(std::string(":HwsTrendDB\0", 12)).bytes();
    return bytes;
}

class HwsFuzzSeedsTest : public HwsTest {};

TEST_F(HwsFuzzSeedsTest, SeedsLoadAsTheTargetLoadsThem) {
    {
        const std::string text = fuzz_support::ReadSeedFile(kSeeds / "groups_main");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.size() & 1, 0u);
        answers_.zor_no = 0;
        const Loaded loaded = Load(text);
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.result, 0);
        EXPECT_EQ(manager_->GetGroupCount(), 2);
        std::set<int32_t> types;
        for (int32_t i = 0; i < manager_->GetPointCount(); ++i) {
            types.insert(manager_->GetPointAt(i)->GetType());
        }
        EXPECT_EQ(types, (std::set<int32_t>{kTypeHwsTank, kTypeHwsSource, kTypeHwsPostHeater}));
    }
    files_.Put("/FLASH/HwsTrendDB0.dat", fuzz_support::ReadSeedFile(kSeeds / "trend_file"));
    CMdlHwsTrendDB trend("/FLASH/HwsTrendDB0.dat");
    trend.Load();
    EXPECT_EQ(trend.GetFifo().GetCount(), kTrendRecords);
}

// Writes the seeds into the source tree (tools/write_fuzz_seeds).
TEST_F(HwsFuzzSeedsTest, DISABLED_WriteSeeds) {
    std::ofstream(kSeeds / "groups_main", std::ios::binary) << GroupsText();
    std::ofstream(kSeeds / "trend_file", std::ios::binary) << TrendText();
}

}  // namespace
