// The point error history store: which stored copy it takes, which records
// it keeps, and its index by identifier.
#include "points/core/error_history/mdl_pnt_err_hist_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"
#include "stores/bbram/bbram.h"

namespace {

// Points of the singleton manager that the store asks: network points and
// one controller digital input.
TestPoint g_indoor(kTypeXrUnit, 300);
TestPoint g_xr_di(kTypeXrDi, 5);
// 21 and 5 leave the same remainder modulo 16, so these two points share a bucket.
TestPoint g_xr_ai(kTypeXrAi, 21);
// Registered as well, so that its record is dropped for its type and not because the point is
// missing.
TestPoint g_core_di(kTypeCoreDi, 6);

// The points are registered once for the suite, while the image and the store are made afresh for
// each test. SetUp does not call Load: a test first fills records_ with Put, writes it out with
// Store(name, size) and then loads. Store() without arguments is the live store instead.
class ErrHistTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        CPntManager* manager = CPntManager::create();
        for (TestPoint* point : {&g_indoor, &g_xr_di, &g_xr_ai, &g_core_di}) {
            manager->RegisterPoint(point);
        }
    }
    void SetUp() override {
        BbramLoadImage();  // an empty image: no BBRAM.dat here
        CMdlPntErrHistDB::Destroy();
        CMdlPntErrHistDB::Create();
        for (MdlErrHistRec_t& record : records_) {
            CMdlPntErrHistDB::ClearRecord(record);
        }
    }
    void TearDown() override { CMdlPntErrHistDB::Destroy(); }

    void Put(int32_t index, int32_t id, uint8_t fill) {
        records_[index].id = id;
        std::memset(records_[index].data, fill, sizeof records_[index].data);
    }
    // Copies as much of records_ as fits into the block; a size below 10,752 cuts the records off,
    // and a larger one would leave zeros at the end.
    void Store(const char* name, int32_t size) {
        const int32_t block = BbramCreate(name, size);
        ASSERT_GE(block, 0);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        std::memcpy(bytes.data(), records_, std::min<size_t>(bytes.size(), sizeof records_));
        ASSERT_EQ(BbramWrite(block, bytes.data(), size), size);
    }
    // An empty result means that the block is absent or could not be read in full, so callers
    // check the size before they index.
    static std::vector<MdlErrHistRec_t> Stored(const char* name) {
        std::vector<MdlErrHistRec_t> records(kErrHistRecords);
        const int32_t block = BbramFind(name);
        if (block < 0 || BbramRead(kErrHistBlockSize, block, records.data()) != kErrHistBlockSize) {
            return {};
        }
        return records;
    }
    static CMdlPntErrHistDB& Store() { return *CMdlPntErrHistDB::Get(); }

    MdlErrHistRec_t records_[kErrHistRecords];
};

TEST_F(ErrHistTest, KeepsNetworkPointsAndRewritesBothCopiesAfterARemoval) {
    Put(0, 300, 0xAB);  // indoor unit: kept
    Put(1, 6, 0x11);    // controller digital input: cleared
    Put(7, 999, 0x22);  // no point: cleared
    Store("MdlErrM", kErrHistBlockSize);
    CMdlPntErrHistDB::Load();
    EXPECT_EQ(Store().Find(300), 0);
    // Byte 79 is the last of the 80 data bytes, so the record came through to its end.
    EXPECT_EQ(Store().GetRecord(0).data[79], 0xAB);
    EXPECT_EQ(Store().Find(6), -1);
    EXPECT_EQ(Store().Find(999), -1);
    EXPECT_EQ(Store().GetRecord(7).id, -1);
    EXPECT_EQ(Store().GetRecord(7).data[0], 0);
    // Only "MdlErrM" was written by the test. "MdlErrS" exists because each removal during Load
    // saves both blocks.
    for (const char* name : {"MdlErrM", "MdlErrS"}) {
        const std::vector<MdlErrHistRec_t> stored = Stored(name);
        ASSERT_EQ(stored.size(), 128u) << name;
        EXPECT_EQ(stored[0].id, 300);
        EXPECT_EQ(stored[1].id, -1);
        EXPECT_EQ(stored[7].id, -1);
    }
}

TEST_F(ErrHistTest, CopyOfAnotherSizeIsDeletedAndTheOtherTaken) {
    Put(3, 300, 1);
    Store("MdlErrS", kErrHistBlockSize);
    // The same index gets another identifier for the second block, so Find shows which copy was
    // loaded: 300 from "MdlErrS", 21 from "MdlErrM".
    Put(3, 21, 2);
    Store("MdlErrM", 8000);
    CMdlPntErrHistDB::Load();
    EXPECT_EQ(BbramFind("MdlErrM"), -1);  // nothing was removed, so nothing rewritten
    EXPECT_EQ(Store().Find(300), 3);
    EXPECT_EQ(Store().Find(21), -1);
}

TEST_F(ErrHistTest, NoCopyGivesAnEmptyStore) {
    CMdlPntErrHistDB::Load();
    for (int32_t i = 0; i < kErrHistRecords; ++i) {
        EXPECT_EQ(Store().GetRecord(i).id, -1);
    }
    // Loading an empty image removes nothing, so it does not create the blocks either.
    EXPECT_EQ(BbramFind("MdlErrM"), -1);
    EXPECT_EQ(BbramFind("MdlErrS"), -1);
}

TEST_F(ErrHistTest, BucketsByRemainderOfTheIdentifier) {
    Put(10, 5, 1);
    Put(11, 21, 2);   // bucket 5 as well
    Put(12, -16, 3);  // bucket 0: indexed, and no network point, so removed
    Put(13, -5, 4);   // no bucket: never found, never removed
    Store("MdlErrM", kErrHistBlockSize);
    CMdlPntErrHistDB::Load();
    EXPECT_EQ(Store().Find(5), 10);
    EXPECT_EQ(Store().Find(21), 11);
    EXPECT_EQ(Store().Find(-16), -1);
    EXPECT_EQ(Store().GetRecord(12).id, -1);
    EXPECT_EQ(Store().Find(-5), -1);
    // RebuildIndex gave this record no entry, so the Remove that Load called for it found no index
    // and returned.
    EXPECT_EQ(Store().GetRecord(13).id, -5);
    Store().Remove(21);
    // Taking 21 out of the shared bucket must leave the entry of 5 intact.
    EXPECT_EQ(Store().Find(5), 10);
    EXPECT_EQ(Store().Find(21), -1);
    // Remove saves by itself; the test makes no call to Save.
    EXPECT_EQ(Stored("MdlErrS")[11].id, -1);
}

TEST_F(ErrHistTest, RecordIndexOutsideTheStoreReadsFree) {
    // The valid indexes are 0 to 127, so these two lie just outside either end.
    EXPECT_EQ(Store().GetRecord(-1).id, -1);
    EXPECT_EQ(Store().GetRecord(128).id, -1);
}

}  // namespace
