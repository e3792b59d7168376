// The RKK store: start values, which block it takes, what it deletes, what
// it writes, and the numbers it refuses.
#include "points/core/unit_stores/xr_inner_rkk_db.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "points/core/unit_stores/unit_store_test_support.h"

namespace {

const XrRkkInfo_t kDefault{{2, 1, 1}, 0};

// 128 start slots with one slot changed.
std::vector<uint8_t> Slots(uint32_t address = 0, XrRkkInfo_t record = kDefault) {
    // The image is built byte by byte in the order of the record's members: slot k fills bytes 4k
    // to 4k + 3, so address 9 starts at byte 36 and the whole is 512 bytes.
    std::vector<uint8_t> bytes;
    for (uint32_t k = 0; k < kRkkAddresses; ++k) {
        const XrRkkInfo_t& slot = k == address ? record : kDefault;
        bytes.insert(bytes.end(), {slot.item[0], slot.item[1], slot.item[2], slot.extra});
    }
    return bytes;
}

class RkkDBTest : public testing::Test {
protected:
    void SetUp() override { BbramLoadImage(); }  // an empty image: no BBRAM.dat here
    // Each test gets a store of its own. The one from getObj would carry its loaded marks and
    // slots from one test into the next.
    std::unique_ptr<CXrInnerRkkDB> store_ = std::make_unique<CXrInnerRkkDB>();
};

TEST_F(RkkDBTest, WithoutBlocksTheDefaultAndTheBlocksAreTriedAgain) {
    EXPECT_EQ(store_->GetRKKInfo(0, 0, 3), kDefault);
    EXPECT_EQ(store_->GetRKKInfo(3, 7, 127), kDefault);
    EXPECT_EQ(BbramFind("RKK0_0"), -1) << "a read makes no block";
    // The first read found nothing and left the pair unloaded, so a block that appears later is
    // still picked up, fourth byte included.
    PutBlock("RKKsub0_0", Slots(3, {{0, 0, 1}, 9}));
    EXPECT_EQ(store_->GetRKKInfo(0, 0, 3), (XrRkkInfo_t{{0, 0, 1}, 9}));
}

TEST_F(RkkDBTest, WhichBlockIsTaken) {
    const XrRkkInfo_t main_record{{0, 1, 0}, 1};
    const XrRkkInfo_t sub_record{{1, 0, 1}, 2};
    const struct {
        const char* title;
        std::vector<uint8_t> main_block;  // empty: none
        std::vector<uint8_t> sub_block;
        XrRkkInfo_t expected;
        // Whether the block is still in the image after the read; false also where the case puts
        // no block at all.
        bool main_kept;
        bool sub_kept;
    } cases[] = {
        {"both good: the main block", Slots(9, main_record), Slots(9, sub_record), main_record,
         true, true},
        {"main of 256 bytes: deleted, the second block read", std::vector<uint8_t>(256, 0),
         Slots(9, sub_record), sub_record, false, true},
        {"no main block: the second", {}, Slots(9, sub_record), sub_record, false, true},
        {"both of another size: both deleted, the default", std::vector<uint8_t>(513, 0),
         std::vector<uint8_t>(100, 0), kDefault, false, false},
        {"main of another size, no second block",
         std::vector<uint8_t>(4, 0),
         {},
         kDefault,
         false,
         false},
    };
    for (const auto& c : cases) {
        // Each case needs both an empty image and a new store: blocks left from the case before
        // would be found, and a store that had loaded unit 1, port 2 would not look at the blocks.
        BbramLoadImage();
        CXrInnerRkkDB store;
        if (!c.main_block.empty()) {
            PutBlock("RKK1_2", c.main_block);
        }
        if (!c.sub_block.empty()) {
            PutBlock("RKKsub1_2", c.sub_block);
        }
        // This read must come before the two block checks, as it is the read that deletes a block
        // of the wrong size. When the main block is good the search ends there, so the second one
        // stays.
        EXPECT_EQ(store.GetRKKInfo(1, 2, 9), c.expected) << c.title;
        EXPECT_EQ(BbramFind("RKK1_2") >= 0, c.main_kept) << c.title;
        EXPECT_EQ(BbramFind("RKKsub1_2") >= 0, c.sub_kept) << c.title;
        // Slot 10 holds the start value in every case, which shows that the record of address 9
        // did not spill into its neighbour.
        EXPECT_EQ(store.GetRKKInfo(1, 2, 10), kDefault) << c.title;
    }
}

TEST_F(RkkDBTest, ATakenPairIsNotReadAgain) {
    PutBlock("RKK2_5", Slots(0, {{0, 0, 0}, 0}));
    EXPECT_EQ(store_->GetRKKInfo(2, 5, 0), (XrRkkInfo_t{{0, 0, 0}, 0}));
    // This changes the image only. The store has already loaded unit 2, port 5, so the read below
    // must still answer the record of the first block.
    PutBlock("RKK2_5", Slots(0, {{1, 1, 1}, 1}));
    EXPECT_EQ(store_->GetRKKInfo(2, 5, 0), (XrRkkInfo_t{{0, 0, 0}, 0}));
}

TEST_F(RkkDBTest, SetWritesBothBlocksWithTheSame512Bytes) {
    PutBlock("RKK0_0", std::vector<uint8_t>(100, 7));  // another size: made again
    const XrRkkInfo_t record{{0, 1, 0}, 7};
    // The 100-byte block cannot be taken, so the other 127 slots are written with their start
    // values.
    store_->SetRKKInfo(0, 0, 5, record);
    EXPECT_EQ(StoredBlock("RKK0_0"), Slots(5, record));
    EXPECT_EQ(StoredBlock("RKKsub0_0"), Slots(5, record));
    EXPECT_EQ(store_->GetRKKInfo(0, 0, 5), record);
    // Port 1 of the same unit was not set, so it must have no block: a write covers one unit and
    // port.
    EXPECT_EQ(BbramFind("RKK0_1"), -1);
}

TEST_F(RkkDBTest, SetKeepsTheStoredRecordsOfTheOtherAddresses) {
    PutBlock("RKK3_0", Slots(100, {{0, 0, 0}, 0}));
    store_->SetRKKInfo(3, 0, 4, {{1, 1, 0}, 0});
    std::vector<uint8_t> expected = Slots(100, {{0, 0, 0}, 0});
    // Slot 4 fills bytes 16 to 19. Going from 2, 1, 1, 0 to 1, 1, 0, 0 changes bytes 16 and 18
    // only; the other two already have their new values.
    expected[4 * 4 + 0] = 1;
    expected[4 * 4 + 2] = 0;
    EXPECT_EQ(StoredBlock("RKK3_0"), expected);
    // The second block did not exist before. It must hold the record of address 100 as well, which
    // the store could only have from the main block.
    EXPECT_EQ(StoredBlock("RKKsub3_0"), expected);
}

TEST_F(RkkDBTest, NumbersOutOfRange) {
    const struct {
        uint32_t unit, port, address;
        // With several numbers out of range the unit's message is expected, as in the last case;
        // the others put one number just past its limit or, for UINT32_MAX, at the far end.
        const char* message;
    } cases[] = {
        {4, 0, 0, "!!!!CXrInnerRkkDB::GetRKKInfo MiraNo Error!!!!"},
        {UINT32_MAX, 0, 0, "!!!!CXrInnerRkkDB::GetRKKInfo MiraNo Error!!!!"},
        {0, 8, 0, "!!!!CXrInnerRkkDB::GetRKKInfo PortNo Error!!!!"},
        {0, 0, 128, "!!!!CXrInnerRkkDB::GetRKKInfo Addr Error!!!!"},
        {9, 9, 999, "!!!!CXrInnerRkkDB::GetRKKInfo MiraNo Error!!!!"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const XrRkkInfo_t record = store_->GetRKKInfo(c.unit, c.port, c.address);
        std::fflush(stdout);
        // The comparison is exact: one message, with no line end after it.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(record, kDefault);
        store_->SetRKKInfo(c.unit, c.port, c.address, {{0, 0, 0}, 0});
    }
    // Looks through all 32 pairs, not just those named in the cases, so a refused number that was
    // wrapped into the range and stored would show up here.
    for (uint32_t unit = 0; unit < kRkkUnits; ++unit) {
        for (uint32_t port = 0; port < kRkkPorts; ++port) {
            const std::string name = "RKK" + std::to_string(unit) + "_" + std::to_string(port);
            EXPECT_EQ(BbramFind(name.c_str()), -1) << name;
        }
    }
}

}  // namespace
