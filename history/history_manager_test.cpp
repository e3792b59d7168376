/*
 * Drives the manager through Add() and the record makers and looks at what its stores hold
 * afterwards. Each test has a manager of its own with empty stores, but the sequence counter is
 * shared by the whole process, so keys are compared with a count or key taken in the same test,
 * not with fixed numbers. The makers reach only the singleton, which stays once made, so no test
 * may count on its absence. The last tests check the search condition, the iterators and the list,
 * which need no manager.
 */
#include "history/history_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "history/db_manager.h"
#include "history/history_search.h"
#include "history/history_test_fakes.h"

namespace {

class HistoryManagerTest : public HistoryFixture {
protected:
    // Made directly instead of by create(), so it starts empty for each test and the Post
    // functions do not see it.
    std::unique_ptr<CKroHistoryManager> manager_ = std::make_unique<CKroHistoryManager>();
};

TEST_F(HistoryManagerTest, EveryAddTakesTheNextKeyStoredOrNot) {
    const int32_t before = GetHistorySequenceCounter();
    CKroHistoryInfo stamped(0x24100817);  // storage class 0: not kept
    // Add() must overwrite this time in the caller's own record, not just in a stored copy.
    stamped.time = -5;
    manager_->Add(stamped);
    EXPECT_EQ(stamped.key, static_cast<uint64_t>(before) + 1);
    EXPECT_GT(stamped.time, 1600000000);
    // Add() sets up the database manager even for a record it does not keep.
    EXPECT_NE(CDBManager::Get(), nullptr);
    EXPECT_EQ(manager_->GetRingNewest(), -1);

    CKroHistoryInfo second(0x2172076E);
    manager_->Add(second);
    EXPECT_EQ(second.key, static_cast<uint64_t>(before) + 2);
    EXPECT_EQ(manager_->GetRingRecord(0).key, second.key);
    EXPECT_EQ(manager_->GetLastKey(0), second.key);
}

TEST_F(HistoryManagerTest, TheRingKeepsTheLastHundred) {
    // One more than the ring holds, so the last record has to overwrite the first.
    uint64_t keys[101];
    for (int32_t i = 0; i < 101; ++i) {
        CKroHistoryInfo r(0x2172076E);
        manager_->Add(r);
        keys[i] = r.key;
        // The ring is made in blocks of ten. With 15 records the second block exists but its slots
        // 15 to 19 are unused, while slots from 20 on have no block yet; both must read as empty.
        if (i == 14) {
            // Fifteen kept, each at its own slot; the slots after them
            // (in the part of the ring made and beyond) read as empty.
            for (int32_t slot = 0; slot < CKroHistoryManager::kRingCapacity; ++slot) {
                const CKroHistoryInfo& kept = manager_->GetRingRecord(slot);
                EXPECT_EQ(kept.key, slot <= i ? keys[slot] : 0u) << slot;
                EXPECT_EQ(kept.eventCode, slot <= i ? 0x2172076Eu : 0u) << slot;
            }
        }
    }
    // Record 101 went to slot 0, so the oldest one left is in slot 1.
    EXPECT_EQ(manager_->GetRingOldest(), 1);
    EXPECT_EQ(manager_->GetRingNewest(), 0);
    EXPECT_EQ(manager_->GetRingRecord(0).key, keys[100]);
    for (int32_t slot = 1; slot < CKroHistoryManager::kRingCapacity; ++slot) {
        EXPECT_EQ(manager_->GetRingRecord(slot).key, keys[slot]) << slot;
    }
}

TEST_F(HistoryManagerTest, StorageByClass) {
    // The class is the code masked with 0x2F0000, so other bits must not matter: 0x24320000 and
    // 0x21720000 both give 0x220000 and land in group 0. 0x21780000 gives 0x280000, which is no
    // class that is kept. 0x21310bf1 is of the kept class but is not among its listed codes.
    const struct {
        uint32_t code;
        int32_t last_key;  // -1: not in the ring
    } cases[] = {
        {0x21310beb, 1},  {0x21310bf8, 1},  {0x21310855, 2}, {0x21310f3d, 3},  {0x21310bf1, -1},
        {0x2210076F, -1}, {0x24100817, -1}, {0x24320000, 0}, {0x28100001, -1}, {0x21100770, -1},
        {0x22100771, -1}, {0x21720000, 0},  {0x21740000, 0}, {0x21780000, -1},
    };
    for (const auto& c : cases) {
        // A new manager for each code, so a filled ring or a last key can only come from this one
        // record.
        CKroHistoryManager fresh;
        CKroHistoryInfo r(c.code);
        fresh.Add(r);
        EXPECT_EQ(fresh.GetRingNewest(), c.last_key < 0 ? -1 : 0) << std::hex << c.code;
        for (int32_t group = 0; group < CKroHistoryManager::kLastKeyCount; ++group) {
            EXPECT_EQ(fresh.GetLastKey(group), group == c.last_key ? r.key : 0u)
                << std::hex << c.code;
        }
    }
}

TEST_F(HistoryManagerTest, ArrayCodesFillTheSlotOfTheirPort) {
    const uint32_t codes[] = {0x213103e9, 0x213103ea, 0x213103eb, 0x213103ec};
    for (int32_t array = 0; array < 4; ++array) {
        CKroHistoryInfo first(codes[array]);
        first.port = 3;
        first.value1 = 1;
        manager_->Add(first);
        // The same code and port again: the slot holds one record, and the later one replaces it.
        CKroHistoryInfo second(codes[array]);
        second.port = 3;
        second.value1 = 2;
        manager_->Add(second);
        EXPECT_EQ(manager_->GetArrayRecord(array, 3).value1, 2);
        EXPECT_EQ(manager_->GetArrayRecord(array, 3).key, second.key);
    }
    // Ports just below and just above the eight slots, and one far outside. Port 8 of the first
    // array would fall on slot 0 of the second, which the loop below would notice.
    for (int32_t port : {-1, 8, 1 << 30}) {
        CKroHistoryInfo outside(codes[0]);
        outside.port = port;
        manager_->Add(outside);  // no slot: not kept, nothing overwritten
    }
    for (int32_t array = 0; array < 4; ++array) {
        for (int32_t slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(manager_->GetArrayRecord(array, slot).key == 0, slot != 3) << slot;
            EXPECT_EQ(manager_->GetArrayRecord(array, slot).eventCode,
                      slot == 3 ? codes[array] : 0u)
                << array << " " << slot;
        }
    }
    EXPECT_EQ(manager_->GetRingNewest(), -1);
}

TEST_F(HistoryManagerTest, RecordMakers) {
    Fakes().groups[40] = {u"Tank group", 3};
    Fakes().points[7] = {u"Indoor", 101, 2, 17};
    CKroHistoryManager::create();
    CKroHistoryManager* m = CKroHistoryManager::getObj();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(CKroHistoryManager::create(), m);

    // Returns a copy, so r keeps the first record while more are posted. It may be called only
    // after a record has reached the ring, as the newest index is -1 before that.
    auto newest = [m]() { return m->GetRingRecord(m->GetRingNewest()); };
    // Posted on its own because it takes an error code as a fifth argument, so it does not fit the
    // table of function pointers below.
    PostHistoryEquipErrorB902(3, 40, 1, 11, 0x1234);
    CKroHistoryInfo r = newest();
    EXPECT_EQ(r.eventCode, 0x2172076Eu);
    EXPECT_EQ(r.objectKind, 5);
    EXPECT_EQ(std::u16string(r.objectName), u"Tank group");
    EXPECT_EQ(r.value1, 1);
    EXPECT_EQ(r.value2, 11);
    EXPECT_EQ(r.port, 3);
    EXPECT_EQ(r.targetId, 40);
    EXPECT_EQ(r.errorCode, 0x1234);

    // The other makers' codes are of classes the manager does not keep:
    // each is stamped, none lands in a store.
    void (*const others[])(int32_t, int32_t, int32_t, int32_t) = {
        PostHistoryEquipRestoreB903, PostHistoryCommErrorB904, PostHistoryCommRestoreB905,
        PostHistoryCommErrorE911, PostHistoryCommRestoreE912};
    for (auto post : others) {
        const int32_t before = GetHistorySequenceCounter();
        post(3, 40, 5, 6);
        EXPECT_EQ(GetHistorySequenceCounter(), before + 1);
        // The ring's newest record is still the first one, although the counter has moved on.
        EXPECT_EQ(newest().eventCode, 0x2172076Eu);
    }

    // The timer and BACnet makers too.
    const int32_t before = GetHistorySequenceCounter();
    PostHistoryTimerStartC071(7);
    PostHistoryTimerExtStopC072(7);
    PostHistoryBACnetServerE212(12);
    EXPECT_EQ(GetHistorySequenceCounter(), before + 3);
}

TEST_F(HistoryManagerTest, SearchConditionAndIterators) {
    CKroHistorySearchCondition condition;
    // The flags that a new condition starts with, by index.
    const uint8_t flags[] = {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0};
    for (int32_t i = 0; i < CKroHistorySearchCondition::kFlagCount; ++i) {
        EXPECT_EQ(condition.GetFlag(i), flags[i]) << i;
    }
    EXPECT_GE(condition.GetDate().GetYear(), 2024);
    EXPECT_NE(condition.GetDate().GetWeekday(), 255);

    CKroHistoryIterator iterator(70000, 5);  // 70000 taken as 16 bits: 4464
    EXPECT_EQ(iterator.GetRecordCount(), 5);
    EXPECT_EQ(iterator.GetList().GetCount(), 5);
    // The key list has 1000 places although only 5 records were asked for.
    EXPECT_EQ(iterator.GetKeys().GetSize(), 1000);
    // The record count is cut to 16 bits as well: 65537 - 65536 = 1.
    CKroHistoryIterator wide(70000, 65537);
    EXPECT_EQ(wide.GetRecordCount(), 1);

    EXPECT_EQ(GetStartupHistoryIterator(0).GetRecordCount(), 100);
    EXPECT_EQ(GetStartupHistoryIterator(1).GetList().GetCount(), 1000);
    EXPECT_EQ(GetStartupHistoryRecords().GetSize(), 100);
}

TEST_F(HistoryManagerTest, ListThatCannotBeMadeStaysEmpty) {
    // The list reports its error on standard output, so the capture has to start before the list
    // is made.
    testing::internal::CaptureStdout();
    CUtlObjList<CKroHistoryInfo> list(-3);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_NE(out.find("SizeErr ::CUtlObjList:-3:"), std::string::npos) << out;
}

}  // namespace
