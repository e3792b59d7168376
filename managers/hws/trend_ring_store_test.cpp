// The trend ring: wrapping, its battery-backed RAM copies and the snapshot
// handed over when it wraps; and the copy of the hot-water schedules.
#include "managers/hws/trend_ring_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/files/little_endian.h"
#include "managers/hws/hws_sch_system.h"
#include "stores/bbram/bbram.h"

namespace {

// Init is called from this constructor because it asks the virtual sizes; during the base class's
// construction the overrides would not be reached yet. The members are already set when the body
// runs.
class TestRing : public CTrendRingStore {
public:
    TestRing(int32_t capacity, const char* base, int32_t second, int32_t snapshot)
        : capacity_(capacity), base_(base), second_(second), snapshot_(snapshot) {
        Init();
    }
    int32_t RecordSize() const override { return 4; }
    int32_t StoreId() const override { return 77; }
    int32_t Capacity() const override { return capacity_; }
    const char* BlockBaseName() const override { return base_; }
    int32_t SecondCopy() const override { return second_; }
    int32_t SnapshotFlag() const override { return snapshot_; }

private:
    int32_t capacity_;
    const char* base_;
    int32_t second_;
    int32_t snapshot_;
};

std::vector<CTrendRingStore*> g_posted;

// Stands in for the saving task: it notes which store posted and returns 0 for taken. The content
// is read later through GetSnapshot.
int32_t Capture(int32_t message, CTrendRingStore* store) {
    EXPECT_EQ(message, 4);
    g_posted.push_back(store);
    return 0;
}

std::vector<uint32_t> BlockWords(const char* name) {
    const int32_t id = BbramFind(name);
    // A negative size becomes 0, so a block that is not there gives an empty list.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(BbramSize(id), 0)));
    // The words as stored, whatever their byte-sum says (an absent block has none).
    (void)BbramRead(static_cast<int32_t>(bytes.size()), id, bytes.data());
    std::vector<uint32_t> words;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        words.push_back(GetLE32(bytes.data() + at));
    }
    return words;
}

class TrendRingTest : public ::testing::Test {
protected:
    // The RAM blocks, the posted list and the poster outlive a single test, so each test starts by
    // setting them anew.
    void SetUp() override {
        BbramLoadImage();
        g_posted.clear();
        SetTrendSnapshotPoster(Capture);
    }
    void TearDown() override { SetTrendSnapshotPoster(nullptr); }

    static void Append(CTrendRingStore& ring, uint32_t value) {
        uint8_t record[4];
        PutLE32(record, value);
        ring.Append(record, 4);
    }
};

// 11, 12 and 13 fill slots 0 to 2 and bring the index back to 0; 14 then overwrites 11 in slot 0
// and leaves the index at 1.
TEST_F(TrendRingTest, WrapsAndMirrorsIntoItsBlocks) {
    TestRing ring(3, "Trend", 1, 1);
    EXPECT_STREQ(ring.GetMainBlockName(), "Trend_M");
    for (uint32_t v : {11u, 12u, 13u, 14u}) {
        Append(ring, v);
    }
    EXPECT_EQ(ring.GetWriteIndex(), 1);
    EXPECT_EQ(ring.GetFillCount(), 3);
    // The third append wrapped: one snapshot of that moment.
    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0], &ring);
    const CTrendRingStore::Snapshot_t& snapshot = ring.GetSnapshot();
    EXPECT_EQ(snapshot.id, 77);
    // The snapshot was taken before 14 arrived, so its index is still 0 although the ring's own is
    // 1.
    EXPECT_EQ(snapshot.write_index, 0);
    EXPECT_EQ(snapshot.fill_count, 3);
    EXPECT_EQ(snapshot.data_size, 12);
    // Byte 8 is where the third four-byte record starts.
    EXPECT_EQ(GetLE32(snapshot.data + 8), 13u);
    // Id 77, write index 1, fill count 3 and 3 x 4 = 12 data bytes, then the records by slot and
    // not by age: 14 stands before 12.
    const std::vector<uint32_t> block = {77, 1, 3, 12, 14, 12, 13};
    EXPECT_EQ(BlockWords("Trend_M"), block);
    EXPECT_EQ(BlockWords("Trend_S"), block);
}

TEST_F(TrendRingTest, AppendsThatDoNothing) {
    TestRing held(3, "Held", 0, 1);
    held.SetHold(true);
    Append(held, 1);
    EXPECT_EQ(held.GetFillCount(), 0);
    held.SetHold(false);
    held.Append("ab", 2);  // another size
    EXPECT_EQ(held.GetFillCount(), 0);
    // The same ring accepts a proper record once the hold is off, so the earlier appends failed
    // for their own reasons.
    Append(held, 1);
    EXPECT_EQ(held.GetFillCount(), 1);
    EXPECT_EQ(BbramFind("Held_S"), -1);  // no second copy

    // Capacity 0 makes Init return without data, and Append then leaves before it would create a
    // block, even with the second copy asked for.
    TestRing empty(0, "Empty", 1, 1);
    EXPECT_EQ(empty.DataSize(), 0);
    Append(empty, 1);
    EXPECT_EQ(BbramFind("Empty_M"), -1);

    // No base name: the ring runs without blocks, and a snapshot flag of 0
    // posts nothing.
    TestRing unnamed(1, nullptr, 1, 0);
    // With capacity 1 every append wraps, so both calls reach RequestSave, where the flag 0 stops
    // them. The second record replaces the first.
    Append(unnamed, 5);
    Append(unnamed, 6);
    EXPECT_EQ(unnamed.GetFillCount(), 1);
    EXPECT_EQ(GetLE32(unnamed.GetData()), 6u);
    EXPECT_TRUE(g_posted.empty());
}

// The name room is 12 bytes with the terminator, which leaves the first 11 characters of the
// joined name.
TEST_F(TrendRingTest, LongBaseNamesAreCut) {
    TestRing ring(2, "HotWaterTrend", 1, 0);
    EXPECT_STREQ(ring.GetMainBlockName(), "HotWaterTre");
    EXPECT_STREQ(ring.GetSecondBlockName(), "HotWaterTre");
}

TEST(HwsSchSystemTest, SchedulesCopyTheirParts) {
    CHwsSchSystem& system = CHwsSchSystem::Instance();
    EXPECT_EQ(system.m_nValue1, -1);
    ASSERT_EQ(system.m_Schedules.GetSize(), 5);
    const CHwsSchedule& first = system.m_Schedules[0];
    EXPECT_EQ(first.m_Patterns.GetSize(), 12);
    EXPECT_EQ(first.m_Date1.GetYear(), 1990);
    EXPECT_EQ(first.m_Date2.GetWeekday(), 255);

    // Values are set at high indexes of the arrays, so a copy that stopped early would show.
    CHwsSchedule schedule;
    schedule.m_Values[31] = -4;
    schedule.m_Patterns[11].m_Data[63] = 9;
    schedule.m_Bytes[1] = 3;
    const CHwsSchedule copy(schedule);
    EXPECT_EQ(copy.m_Values[31], -4);
    EXPECT_EQ(copy.m_Patterns[11].m_Data[63], 9);
    EXPECT_EQ(copy.m_Bytes[1], 3);
    // The assignment goes into a copy, so the shared instance is not the one written to.
    CHwsSchSystem other(system);
    other.m_Schedules[4] = copy;
    EXPECT_EQ(other.m_Schedules[4].m_Values[31], -4);
}

}  // namespace
