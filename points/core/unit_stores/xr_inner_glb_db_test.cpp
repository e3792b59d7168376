// The flag store: start values, the entries it takes, when it writes, the
// blocks it reads, and a full table.
#include "points/core/unit_stores/xr_inner_glb_db.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/files/little_endian.h"
#include "points/core/unit_stores/unit_store_test_support.h"

namespace {

// A stored table: the entries given first, the rest free.
std::vector<uint8_t> Table(const std::vector<XrInnerGlbEntry_t>& entries) {
    std::vector<uint8_t> bytes(kGlbDBBlockSize);
    for (int32_t k = 0; k < kGlbDBEntries; ++k) {
        // A free entry is stored with the identifier -1, not as zeros, so the rest of the table
        // has to be filled from the default entry.
        const XrInnerGlbEntry_t e =
            k < static_cast<int32_t>(entries.size()) ? entries[k] : XrInnerGlbEntry_t{};
        PutLE32(&bytes[8 * k], static_cast<uint32_t>(e.id));
        PutLE32(&bytes[8 * k + 4], static_cast<uint32_t>(e.flags));
    }
    return bytes;
}

class GlbDBTest : public testing::Test {
protected:
    // The image belongs to the whole process; loading it again removes the blocks of the test
    // before.
    void SetUp() override { BbramLoadImage(); }  // an empty image: no BBRAM.dat here
    // A new store for each test instead of getObj, whose table and touched marks would carry over
    // from one test to the next.
    std::unique_ptr<CXrInnerGlbDB> store_ = std::make_unique<CXrInnerGlbDB>();
};

TEST_F(GlbDBTest, StartValuesAndAReadThatFindsNothing) {
    EXPECT_EQ(store_->Find(300), -1);
    // No load has happened yet, but the start values already mark each entry as free, so the first
    // index is given.
    EXPECT_EQ(store_->FindFree(), 0);
    EXPECT_EQ(store_->GetHmoFlag(300), 0);
    EXPECT_EQ(store_->GetTempLimitFlag(300), 0);
    EXPECT_EQ(BbramFind("GlbDB_M"), -1) << "a read writes nothing";
    EXPECT_EQ(BbramFind("GlbDB_S"), -1);
}

TEST_F(GlbDBTest, SettingFlagsWritesBothBlocksOnlyOnAChange) {
    store_->SetHmoFlag(300, 1);
    EXPECT_EQ(StoredBlock("GlbDB_M"), Table({{300, 1}}));
    EXPECT_EQ(StoredBlock("GlbDB_S"), Table({{300, 1}}));
    store_->SetTempLimitFlag(300, 1);
    // The second flag is added to the first in the same entry: 1 | 2 = 3.
    EXPECT_EQ(StoredBlock("GlbDB_M"), Table({{300, 3}}));
    EXPECT_EQ(store_->GetHmoFlag(300), 1);
    EXPECT_EQ(store_->GetTempLimitFlag(300), 1);

    // The bit already has the value: nothing is written.
    BbramDelete("GlbDB_M");
    // With both blocks removed, a write would show by creating them again.
    BbramDelete("GlbDB_S");
    store_->SetHmoFlag(300, 1);
    store_->SetTempLimitFlag(300, 1);
    EXPECT_EQ(BbramFind("GlbDB_M"), -1);
    EXPECT_EQ(BbramFind("GlbDB_S"), -1);

    store_->SetHmoFlag(300, 7);  // any value but 1 is off
    // Only the first bit is cleared: 3 without 1 leaves 2, and the block exists again because this
    // call did change the entry.
    EXPECT_EQ(StoredBlock("GlbDB_S"), Table({{300, 2}}));
}

TEST_F(GlbDBTest, ANewPointIsWrittenEvenWhenItsBitDoesNotChange) {
    store_->SetHmoFlag(300, 1);
    // The bit is off before and after, yet the point takes entry 1, and the new identifier has to
    // be stored.
    store_->SetTempLimitFlag(400, 0);
    EXPECT_EQ(store_->Find(400), 1);
    EXPECT_EQ(StoredBlock("GlbDB_M"), Table({{300, 1}, {400, 0}}));
}

TEST_F(GlbDBTest, TheBlocksItReads) {
    const std::vector<uint8_t> main_table = Table({{11, 1}});
    const std::vector<uint8_t> sub_table = Table({{22, 2}, {23, 3}});
    // One byte short of the 4,096 that a table needs, so the size alone makes the block unusable.
    const std::vector<uint8_t> other_size(4095, 0);
    // The field first is the entry expected at index 0. The two bools tell whether each block is
    // present after the load, so they are also false where none was laid down.
    const struct {
        const char* title;
        std::vector<uint8_t> main_block;  // empty: none
        std::vector<uint8_t> sub_block;
        XrInnerGlbEntry_t first;
        bool main_kept;
        bool sub_kept;
    } cases[] = {
        {"both good: the main block", main_table, sub_table, {11, 1}, true, true},
        {"main of another size: deleted, the second", other_size, sub_table, {22, 2}, false, true},
        {"no main block: the second", {}, sub_table, {22, 2}, false, true},
        {"both of another size: both deleted, all free",
         other_size,
         std::vector<uint8_t>(8192, 0),
         {},
         false,
         false},
        {"main of another size, no second: all free", other_size, {}, {}, false, false},
        {"neither: all free", {}, {}, {}, false, false},
    };
    for (const auto& c : cases) {
        // Empties the image for each case, since blocks of the case before would otherwise be
        // read.
        BbramLoadImage();
        if (!c.main_block.empty()) {
            PutBlock("GlbDB_M", c.main_block);
        }
        if (!c.sub_block.empty()) {
            PutBlock("GlbDB_S", c.sub_block);
        }
        CXrInnerGlbDB store;
        // Called directly because GetEntry does not load the table by itself.
        store.Load();
        EXPECT_EQ(store.GetEntry(0), c.first) << c.title;
        // Only the second table has two entries, so 23 at index 1 shows that it was read whole; in
        // the other cases index 1 is free.
        EXPECT_EQ(store.GetEntry(1).id, c.first.id == 22 ? 23 : -1) << c.title;
        EXPECT_EQ(BbramFind("GlbDB_M") >= 0, c.main_kept) << c.title;
        EXPECT_EQ(BbramFind("GlbDB_S") >= 0, c.sub_kept) << c.title;
    }
}

TEST_F(GlbDBTest, AFullTableGivesUpTheEntriesNotTouchedSinceStart) {
    std::vector<XrInnerGlbEntry_t> entries;
    for (int32_t k = 0; k < kGlbDBEntries; ++k) {
        // Fills the table with points 1000 to 1511, each with the temperature limit bit set, so no
        // entry is free.
        entries.push_back({1000 + k, kGlbTempLimitBit});
    }
    PutBlock("GlbDB_M", Table(entries));
    // The first read loads the table and marks the entry, although the bit asked for is 0. That is
    // why the next line gets index 1 and not 0.
    EXPECT_EQ(store_->GetHmoFlag(1000), 0);  // entry 0 is touched
    EXPECT_EQ(store_->FindFree(), 1);

    // A new point takes entry 1 and keeps the bit the entry had.
    store_->SetHmoFlag(2000, 1);
    EXPECT_EQ(store_->Find(1001), -1);
    EXPECT_EQ(store_->GetEntry(1), (XrInnerGlbEntry_t{2000, kGlbHmoBit | kGlbTempLimitBit}));
    EXPECT_EQ(store_->FindFree(), 2);

    // Once every entry is touched the flag of a further point has no entry,
    // and nothing is written.
    for (int32_t k = 2; k < kGlbDBEntries; ++k) {
        // Reading is enough to mark an entry. Entry 0 was marked by the first read and entry 1 by
        // the new point, so the loop starts at 2.
        store_->GetTempLimitFlag(1000 + k);
    }
    EXPECT_EQ(store_->FindFree(), -1);
    // Taken after the last successful write, so both blocks can be compared with it once the two
    // refused calls are done.
    const std::vector<uint8_t> before = StoredBlock("GlbDB_M");
    store_->SetHmoFlag(3000, 1);
    store_->SetTempLimitFlag(3000, 0);
    EXPECT_EQ(store_->Find(3000), -1);
    EXPECT_EQ(store_->GetHmoFlag(3000), 0);
    EXPECT_EQ(StoredBlock("GlbDB_M"), before);
    EXPECT_EQ(StoredBlock("GlbDB_S"), before);

    // A changed flag of a point that has its entry is still stored.
    store_->SetHmoFlag(1511, 1);
    // Point 1511 is 1000 + 511, the last entry; its stored 2 gains bit 1 and becomes 3. A full
    // table does not stop changes to points that are already in it.
    EXPECT_EQ(store_->GetEntry(511), (XrInnerGlbEntry_t{1511, 3}));
}

TEST_F(GlbDBTest, ResetFreesEveryEntryAndForgetsWhatWasTouched) {
    store_->SetHmoFlag(300, 1);
    store_->Reset();
    EXPECT_EQ(store_->Find(300), -1);
    EXPECT_EQ(store_->GetEntry(0), XrInnerGlbEntry_t{});
    EXPECT_EQ(store_->FindFree(), 0);
    // 512 is the first index past the end and -1 the last before the start; both give the default
    // entry.
    EXPECT_EQ(store_->GetEntry(kGlbDBEntries), XrInnerGlbEntry_t{});
    EXPECT_EQ(store_->GetEntry(-1), XrInnerGlbEntry_t{});
}

}  // namespace
