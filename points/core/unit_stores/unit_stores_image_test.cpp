// The unit stores work on the image in memory: what they write never
// reaches BBRAM.dat.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "points/core/unit_stores/xr_inner_glb_db.h"
#include "points/core/unit_stores/xr_inner_rkk_db.h"
#include "stores/bbram/bbram.h"
#include "stores/bbram/bbram_layout.h"
#include "tests/support/scratch_dir.h"

namespace {

// The scope makes the scratch directory current, so the image is loaded from the file written here
// and any write to it would show.
TEST(UnitStoresImageTest, TheImageFileIsNeverWritten) {
    ScratchDir dir;
    std::string image(bbram::kImageSize, '\0');
    std::memcpy(image.data(), "QUELOR03", 8);
    dir.Write("BBRAM.dat", image);
    {
        WorkingDirScope cwd(dir.path());
        BbramLoadImage();
        CXrInnerRkkDB rkk;
        CXrInnerGlbDB glb;
        rkk.SetRKKInfo(1, 1, 1, {{0, 0, 0}, 0});
        glb.SetHmoFlag(300, 1);
        EXPECT_EQ(rkk.GetRKKInfo(1, 1, 1), (XrRkkInfo_t{{0, 0, 0}, 0}));
        // Proves that the flag did reach the image in memory; without this the unchanged file
        // would prove nothing.
        EXPECT_GE(BbramFind("GlbDB_S"), 0);
    }
    EXPECT_EQ(dir.Read("BBRAM.dat"), image);
    EXPECT_EQ(dir.List(), "BBRAM.dat");
    // Loads again outside the scratch directory, so the blocks made here do not stay for later
    // tests.
    BbramLoadImage();
}

}  // namespace
