// The energy-management fuzz target's seeds are whole files as the tests of
// the manager write them: the first byte picks the file (0 the energy
// groups, 1 the operation rules, 2 the setup), the rest follows its magic
// text.  Each must load as stored, not fall back to the defaults, so that
// the fuzzer starts inside the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/files_test_fixture.h"
#include "fuzz/seed_file.h"
#include "managers/watly/watly_data_manager.h"
#include "points/point_model_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSeeds = fs::path(TABULON_SOURCE_DIR) / "fuzz/watly_files/watly_files_fuzz_corpus";

class WatlyFuzzSeedsTest : public ScratchFfsTest {
protected:
    // The seed stored as the target stores it.
    void StoreSeed(const char* seed) {
        const std::string bytes = fuzz_support::ReadSeedFile(kSeeds / seed);
        ASSERT_FALSE(bytes.empty()) << seed;
        static const char* const kFiles[3][2] = {{"WatlyYojitsu.dat", "WatlyYojitsu Ver.1"},
                                                 {"WatlyUnyou.dat", "WatlyUnyou Ver.1"},
                                                 {"WatlySESetup.dat", "WatlySESetup Ver.1"}};
        const auto& file = kFiles[static_cast<unsigned char>(bytes[0]) % 3];
        Put(std::string("/FLASH/") + file[0] + ".gz", GzipText(file[1] + bytes.substr(1)));
    }
};

TEST_F(WatlyFuzzSeedsTest, SeedsLoadAsStored) {
    StoreSeed("groups");
    StoreSeed("rules");
    StoreSeed("setup");
    const FakePointModel no_points;
    const CWatlyDataManager m(no_points);
    ASSERT_EQ(m.GetGroups().GetSize(), 1);
    EXPECT_EQ(m.GetGroups()[0].GetId(), 7);
    EXPECT_EQ(m.GetGroups()[0].GetMembers().GetSize(), 2);
    ASSERT_EQ(m.GetEnergyTypes().GetSize(), 1);
    EXPECT_EQ(m.GetEnergyTypes()[0].id, 42);
    ASSERT_EQ(m.GetRules().GetSize(), 3);
    EXPECT_EQ(m.GetRuleSetting(), 9);
    EXPECT_EQ(m.GetRules()[1].GetPattern(2).GetDetails().GetEntries().GetSize(), 2);
    EXPECT_EQ(std::u16string(m.GetSetupText(0).GetString()), u"Title");
}

}  // namespace
