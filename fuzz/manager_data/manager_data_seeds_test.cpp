// The loader fuzz target's seeds hold a complete record of every kind: each
// kind's seed loads as the target loads it (a main-unit kind's seed has an
// even length, a sub unit's an odd one) and files exactly one point of that
// kind.  The kinds' seeds are written by WriteKindSeeds below, run by hand
// through tools/write_fuzz_seeds, from records saved by the kinds
// themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/model_hooks.h"
#include "foundation/files/utl_ffs_stream.h"
#include "fuzz/seed_file.h"
#include "points/core/loader/loader_test_support.h"
#include "points/core/loader/point_kinds.h"
#include "points/core/mira_point.h"
#include "stores/bbram/bbram.h"
#include "stores/config/sys_init.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSeeds = fs::path(TABULON_SOURCE_DIR) / "fuzz/manager_data/fuzz_seeds";

std::string SeedName(const PointKind& kind) {
    return std::string("kind_") + kind.tag;
}

class FuzzSeedsTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        BbramLoadImage();
        CSysInit::create();
        InstallModelHooks();
    }
    void TearDown() override {
        CPntManager::getObj()->Clear();
        LoaderTest::TearDown();
    }

    // Loads the text as the fuzz target does: its length's parity chooses
    // the unit.
    bool LoadAsTheTarget(const std::string& text) {
        answers_.zor_no = (text.size() & 1) != 0 ? 1 : 0;
        files_.Put("/FLASH/ManagerData.mpd", text);
        testing::internal::CaptureStdout();
        CPntManager* manager = CPntManager::getObj();
        const bool ok = manager->LoadManagerData();
        last_out_ = testing::internal::GetCapturedStdout();
        return ok && manager->GetLoadResult(answers_.zor_no) == 0;
    }

    // The record the kind saves of a new point, with its identifier and the
    // port type of its kind set (a network kind on network port 2).
    std::string Record(const PointKind& kind, int32_t id) {
        CMiraPoint* point = kind.make();
        {
            char format[1024];
            CUtlFFSStream stream(format, sizeof format);
            EXPECT_EQ(stream.Open("w", "/FLASH/record.mpd"), 0);
            EXPECT_EQ(point->SaveData(stream), 1);
            EXPECT_EQ(stream.Close(), 0);
        }
        delete point;
        const std::string saved = files_.Get("/FLASH/record.mpd");
        std::vector<std::string> lines;
        std::istringstream in(saved);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        for (size_t i = 0; i + 11 < lines.size(); ++i) {
            if (lines[i] == "PCom") {
                // The version, then id, ..., mira-no, port type, port-no and
                // the concentrator address.
                lines[i + 2] = std::to_string(id);
                const std::string tag = kind.tag;
                if (tag.rfind("Xr", 0) == 0) {
                    lines[i + 9] = "4";
                    lines[i + 10] = "2";
                    lines[i + 11] = std::to_string(id % 64);
                } else if (tag.rfind("Di", 0) == 0) {
                    lines[i + 9] = "1";  // a contact input of the controller
                }
                break;
            }
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }

    std::string last_out_;
};

TEST_F(FuzzSeedsTest, EveryKindHasASeedThatFilesOnePointOfIt) {
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        const PointKind& kind = kinds[i];
        SCOPED_TRACE(kind.tag);
        const fs::path seed = kSeeds / SeedName(kind);
        ASSERT_TRUE(fs::exists(seed)) << seed;
        const std::string text = fuzz_support::ReadSeedFile(seed);
        EXPECT_EQ((text.size() & 1) != 0, kind.role == UnitRole::kSub);
        EXPECT_TRUE(LoadAsTheTarget(text)) << last_out_;
        const CPntPtrArray& points = CPntManager::getObj()->GetAllPoints();
        ASSERT_EQ(points.GetSize(), 1) << last_out_;
        EXPECT_EQ(static_cast<CMiraPoint*>(points.GetAt(0))->GetType(), kind.add->type);
    }
}

// Writes the kinds' seeds into the source tree (tools/write_fuzz_seeds).
TEST_F(FuzzSeedsTest, DISABLED_WriteKindSeeds) {
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        const PointKind& kind = kinds[i];
        mdp::File file;
        file.points = mdp::Block("BlockPnt", {Record(kind, 100 + i)});
        std::string text = file.Text();
        if (((text.size() & 1) != 0) != (kind.role == UnitRole::kSub)) {
            text += "\n";  // nothing reads past the areas
        }
        std::ofstream(kSeeds / SeedName(kind), std::ios::binary) << text;
    }
}

}  // namespace
