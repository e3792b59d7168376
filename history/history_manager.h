// The controller's in-memory store of recent history records.  Model code
// posts records through the record makers; the manager stamps each with the
// current time and the next sequence number and keeps it, by its event
// code's storage class, in one of four arrays of eight slots or in a ring of
// the last 100 records, each made as records come to it.  The history
// export works from the dump, not from these stores.
#pragma once

#include <cstdint>

#include "foundation/framework/abst_object.h"
#include "history/history_info.h"
#include "history/history_record_blocks.h"

class CKroHistoryManager : public CFrmAbstObject {
public:
    static constexpr int32_t kArrayCount = 4;
    static constexpr int32_t kArraySlots = 8;
    static constexpr int32_t kRingCapacity = 100;
    static constexpr int32_t kLastKeyCount = 4;

    CKroHistoryManager() = default;
    ~CKroHistoryManager() override = default;
    CKroHistoryManager(const CKroHistoryManager&) = delete;
    CKroHistoryManager& operator=(const CKroHistoryManager&) = delete;

    // The singleton, made on the first call; a fatal report when it cannot
    // be made.
    static CKroHistoryManager* create();
    // The singleton, or null before create.
    static CKroHistoryManager* getObj();

    // Stamps the record (time now, key the next sequence number; the
    // caller's record is changed) and stores a copy by its storage class.
    void Add(CKroHistoryInfo& record);

    // Read access to the stores.
    const CKroHistoryInfo& GetArrayRecord(int32_t array, int32_t slot) const {
        return m_Arrays.Get(array * kArraySlots + slot);
    }
    const CKroHistoryInfo& GetRingRecord(int32_t slot) const { return m_Ring.Get(slot); }
    int32_t GetRingOldest() const { return m_nOldest; }
    int32_t GetRingNewest() const { return m_nNewest; }
    uint64_t GetLastKey(int32_t group) const { return m_LastKeys[group]; }

private:
    // The slot the next ring record goes to; the oldest record is
    // overwritten once the ring is full.
    int32_t AdvanceRing();
    void StoreInRing(const CKroHistoryInfo& record, int32_t last_key);

    // Each array one block; the ring in blocks of ten.  A slot never
    // stored reads as an empty record.
    CHistoryRecordBlocks<kArrayCount, kArraySlots> m_Arrays;
    static_assert(kRingCapacity % 10 == 0);
    CHistoryRecordBlocks<kRingCapacity / 10, 10> m_Ring;
    int32_t m_nOldest = 0;
    int32_t m_nNewest = -1;
    int32_t m_nCapacity = kRingCapacity;
    uint64_t m_LastKeys[kLastKeyCount] = {};
};

// The key the next Add gives minus one (the process-wide sequence counter).
int32_t GetHistorySequenceCounter();

// Record makers: each builds one record, fills it and adds it to the
// singleton (nothing happens before the singleton exists).
void PostHistoryEquipErrorB902(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2,
                               int32_t error_code);
void PostHistoryEquipRestoreB903(int32_t group_no, int32_t group_id, int32_t value1,
                                 int32_t value2);
void PostHistoryCommErrorB904(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2);
void PostHistoryCommRestoreB905(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2);
void PostHistoryCommErrorE911(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2);
void PostHistoryCommRestoreE912(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2);
void PostHistoryTimerStartC071(int32_t point_id);
void PostHistoryTimerExtStopC072(int32_t point_id);
void PostHistoryBACnetServerE212(int32_t device_id);
