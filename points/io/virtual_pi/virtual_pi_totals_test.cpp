// The virtual pulse point's totals at start against an image of blocks:
// repair of damaged, missing and wrongly sized blocks, totals that never
// reach the count unchecked, points without a slot and an image without
// room, and the battery-backed image itself.
#include "points/io/virtual_pi/virtual_pi.h"
#include "points/io/virtual_pi/virtual_pi_test_fixture.h"

namespace {

using namespace virtual_pi_test;

// Each case prepares an image, loads a point over it and checks the total, the count in tenths and
// what both blocks hold afterwards.
TEST_F(VirtualPiTest, TotalsAtStart) {
    struct Case {
        const char* what;
        std::function<void(CFakeBlocks&, int32_t offset)> image;
        double total;
        int32_t count;
        double main_after;
        double sub_after;
    } cases[] = {
        {"both good, main wins",
         [](CFakeBlocks& b, int32_t o) {
             // The two values differ on purpose: the main one must win, and the sub must keep its
             // 5.0, since loading does not level two readable blocks.
             b.Put(kVirtualPiSubBlock, o, 5.0);
             b.Put(kVirtualPiMainBlock, o, 12.34);
         },
         12.34, 123, 12.34, 5.0},
        {"12.36 rounds up",
         [](CFakeBlocks& b, int32_t o) {
             // 12.36 kWh is 123.6 tenths and gives 124, where 12.34 above is 123.4 tenths and
             // gives 123.
             b.Put(kVirtualPiSubBlock, o, 12.36);
             b.Put(kVirtualPiMainBlock, o, 12.36);
         },
         12.36, 124, 12.36, 12.36},
        {"missing blocks are made", [](CFakeBlocks&, int32_t) {}, 0.0, 0, 0.0, 0.0},
        {"a missing main is filled from the sub",
         [](CFakeBlocks& b, int32_t o) { b.Put(kVirtualPiSubBlock, o, 7.5); }, 7.5, 75, 7.5, 7.5},
        {"a damaged main is repaired from the sub",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 3.0);
             // A value unlike the sub's, so that using the damaged main's bytes would show; its
             // reads copy them out even though they fail.
             b.Put(kVirtualPiMainBlock, o, 99.0);
             b.Named(kVirtualPiMainBlock)->damaged = true;
         },
         3.0, 30, 3.0, 3.0},
        {"a damaged sub is repaired from the main",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 99.0);
             b.Named(kVirtualPiSubBlock)->damaged = true;
             // 4.25 kWh is 42.5 tenths, and the half rounds up to 43.
             b.Put(kVirtualPiMainBlock, o, 4.25);
         },
         4.25, 43, 4.25, 4.25},
        {"both damaged give 0.0 and are zeroed",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 8.0);
             b.Put(kVirtualPiMainBlock, o, 9.0);
             // Marked after both Put calls; a sound block on either side would supply its value
             // instead of 0.0.
             b.Named(kVirtualPiSubBlock)->damaged = true;
             b.Named(kVirtualPiMainBlock)->damaged = true;
         },
         0.0, 0, 0.0, 0.0},
        {"a sub of 320 bytes is deleted and made again from the main",
         [](CFakeBlocks& b, int32_t o) {
             // Half the proper size but readable, so only the size check can reject it; its 1.0
             // must not survive in the new block.
             b.Put(kVirtualPiSubBlock, o, 1.0, 320);
             b.Put(kVirtualPiMainBlock, o, 6.0);
         },
         6.0, 60, 6.0, 6.0},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the fixture's image as the store for this pass, so no block carries over from
        // one case to the next.
        CFakeBlocks blocks;
        const VirtualPiDef def = Def(++id);
        // The image has to be ready before the point is filed, because the load reads and repairs
        // the blocks.
        c.image(blocks, Offset(def));
        CPntVirtualPiLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        EXPECT_DOUBLE_EQ(point->GetTotal(), c.total);
        EXPECT_EQ(point->GetCount(), c.count);
        ASSERT_NE(blocks.Named(kVirtualPiMainBlock), nullptr);
        ASSERT_NE(blocks.Named(kVirtualPiSubBlock), nullptr);
        EXPECT_EQ(blocks.Named(kVirtualPiSubBlock)->bytes.size(), 640u);
        EXPECT_DOUBLE_EQ(blocks.Total(kVirtualPiMainBlock, Offset(def)), c.main_after);
        EXPECT_DOUBLE_EQ(blocks.Total(kVirtualPiSubBlock, Offset(def)), c.sub_after);
        // The flag clears only through a write, so this shows that a damaged block was really
        // rewritten.
        EXPECT_FALSE(blocks.Named(kVirtualPiMainBlock)->damaged);
        EXPECT_FALSE(blocks.Named(kVirtualPiSubBlock)->damaged);
    }
}

TEST_F(VirtualPiTest, TotalsThatNeverReachTheCountUnchecked) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double total;
        int32_t count;
    } cases[] = {{nan, 0},
                 {-3.0, 0},
                 {1e300, std::numeric_limits<int32_t>::max()},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
                 {0.04, 0},
                 {0.05, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualPiCountOfTotal(c.total), c.count) << c.total;
    }
    // A stored NaN total loads without a conversion fault.
    const VirtualPiDef def = Def(30);
    // Neither block is marked damaged, so the count of 0 has to come from handling the value and
    // not from a failed read.
    blocks_.Put(kVirtualPiSubBlock, Offset(def), nan);
    blocks_.Put(kVirtualPiMainBlock, Offset(def), nan);
    CPntVirtualPiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCount(), 0);
}

// Port 4 and address 20 are each one past the end, and port -1 is below the start. The points
// still load, with a total of 0.0.
TEST_F(VirtualPiTest, WithoutASlotNoBlockIsTouched) {
    VirtualPiDef port4 = Def(31);
    port4.pcom.port_no = 4;
    VirtualPiDef addr20 = Def(32);
    addr20.pcom.concent = 20;
    VirtualPiDef negative = Def(33);
    negative.pcom.port_no = -1;
    for (const VirtualPiDef& def : {port4, addr20, negative}) {
        CPntVirtualPiLocal* point = Filed(def);
        ASSERT_NE(point, nullptr);
        EXPECT_DOUBLE_EQ(point->GetTotal(), 0.0);
    }
    // An empty list shows that no block was even created; a block made and deleted again would
    // leave a null entry.
    EXPECT_TRUE(blocks_.blocks.empty());
}

TEST_F(VirtualPiTest, AnImageWithoutRoomLeavesTheTotalOfTheOtherBlock) {
    const VirtualPiDef def = Def(34);
    blocks_.Put(kVirtualPiSubBlock, Offset(def), 2.5);
    // Set after the Put, which itself needs room. The sub can still be found, but the missing main
    // can no longer be made.
    blocks_.full = true;
    CPntVirtualPiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->GetTotal(), 2.5);
    EXPECT_EQ(blocks_.Named(kVirtualPiMainBlock), nullptr);
}

TEST_F(VirtualPiTest, TheBatteryBackedImageHoldsTheTotals) {
    // Declared before the scope that enters it, so the scope ends first and the directory outlives
    // its use.
    ScratchDir dir;
    WorkingDirScope cwd(dir.path());
    BbramLoadImage();  // no file: an empty image
    SetVirtualPiBlocks(nullptr);
    // A sub block of the wrong size, set up in the real image, must come out at 640 bytes after
    // the load.
    ASSERT_NE(BbramCreate(kVirtualPiSubBlock, 320), -1);
    CPntVirtualPiLocal* point = Filed(Def(35));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(BbramSize(BbramFind(kVirtualPiSubBlock)), 640);
    EXPECT_EQ(BbramSize(BbramFind(kVirtualPiMainBlock)), 640);
    EXPECT_EQ(point->GetBlockIds().main, BbramFind(kVirtualPiMainBlock));
    // The image is shared by the whole process, so the blocks are removed and the fixture's store
    // is set again before the test ends.
    BbramDelete(kVirtualPiMainBlock);
    BbramDelete(kVirtualPiSubBlock);
    SetVirtualPiBlocks(&blocks_);
}

}  // namespace
