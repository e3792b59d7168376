/*
 * Builds history records, numbers them and files them by event code. The Post functions fill a
 * record and pass it to the singleton's Add(), which puts a copy in the ring, in a port's array
 * slot or nowhere. A record is numbered before its storage is decided, so codes that are not kept
 * use up keys too. The lock taken in Add() covers the ring indexes and last keys, so the ring
 * helpers take none and must run under it. create() has to come before the first post, or the
 * record is dropped without a number.
 */
#include "history/history_manager.h"

#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "foundation/time/utl_time.h"
#include "history/db_manager.h"

namespace {

CKroHistoryManager* g_manager = nullptr;

// The process-wide sequence counter; the first record gets key 1.
int32_t g_sequence = 0;

// Storage classes: bits 16..19 and 21 of the code.
constexpr uint32_t kStorageClassMask = 0x2F0000;
constexpr uint32_t kStorageClassKept = 0x210000;
constexpr uint32_t kStorageClassRing2 = 0x220000;
constexpr uint32_t kStorageClassRing4 = 0x240000;

// Codes of the kept class that go to the four arrays, by array.
constexpr uint32_t kArrayCodes[CKroHistoryManager::kArrayCount] = {0x213103e9, 0x213103ea,
                                                                   0x213103eb, 0x213103ec};

// The last-key group of a ring code of the kept class, or -1 when the code
// is not stored.
int32_t KeptRingGroup(uint32_t code) {
    // The codes are listed one by one because the first group has gaps: 0x21310bf1, for one, is
    // not stored, so a range check would keep too much.
    switch (code) {
        case 0x21310beb:
        case 0x21310bec:
        case 0x21310bed:
        case 0x21310bf0:
        case 0x21310bf2:
        case 0x21310bf3:
        case 0x21310bf4:
        case 0x21310bf5:
        case 0x21310bf6:
        case 0x21310bf7:
        case 0x21310bf8:
            return 1;
        case 0x21310855:
            return 2;
        case 0x21310f3d:
            return 3;
        default:
            return -1;
    }
}

// Takes the record by reference because Add() writes the time and key into it.
void Post(CKroHistoryInfo& record) {
    if (g_manager != nullptr) {
        g_manager->Add(record);
    }
}

// The hot-water-supply records: values, then the group as object and target.
void PostHwsRecord(uint32_t code, int32_t group_no, int32_t group_id, int32_t value1,
                   int32_t value2, int32_t error_code) {
    CKroHistoryInfo record(code);
    // The third value is the point type, which is 0 for a group.
    record.SetValues(value1, value2, 0);
    record.SetObjectHwsGroup(group_no, group_id, error_code);
    Post(record);
}

// The timer records of an indoor unit.
void PostTimerRecord(uint32_t code, int32_t point_id) {
    CKroHistoryInfo record(code);
    record.SetObjectPoint(point_id);
    // The clear has to come before the next line, because it sets sourceKind back to 0.
    record.Clear(kHistorySourceGroup);
    record.sourceKind = 11;
    // Adds port, address and target id to the object set above. For an unknown id this changes
    // nothing, and the record keeps just the object.
    record.SetTargetPoint(point_id);
    Post(record);
}

// A store that found no memory for a record ends the program, as the
// manager's own making does.
void Keep(bool stored) {
    if (!stored) {
        ReportError("CKroHistoryManager::Add() no room for a record", 0, true);
    }
}

constexpr int32_t kCommErrorCode = 0x9E00;
constexpr int32_t kMessageBacnetClient = 4410;
constexpr int32_t kSystemDefaultUser = 1;

}  // namespace

CKroHistoryManager* CKroHistoryManager::create() {
    if (g_manager == nullptr) {
        // With nothrow a failed allocation gives null, so it reaches the report below instead of
        // throwing.
        g_manager = new (std::nothrow) CKroHistoryManager();
        if (g_manager == nullptr) {
            ReportError("CKroHistoryManager::create() returns NULL pointer", 0, true);
        }
    }
    return g_manager;
}

CKroHistoryManager* CKroHistoryManager::getObj() {
    return g_manager;
}

void CKroHistoryManager::Add(CKroHistoryInfo& record) {
    CUtlSemaphore guard(this);
    record.time = CUtlTime::Now().GetSeconds();
    CDBManager::Ensure();
    // The counter wraps instead of overflowing.
    g_sequence = static_cast<int32_t>(static_cast<uint32_t>(g_sequence) + 1u);
    // Widening through int64_t keeps the sign: after 2147483647 the counter is -2147483648 and the
    // key becomes 0xFFFFFFFF80000000.
    record.key = static_cast<uint64_t>(static_cast<int64_t>(g_sequence));

    const uint32_t code = record.eventCode;
    // Only the masked bits decide. 0x2172076E gives 0x220000 and goes to the ring, 0x213103e9
    // gives 0x210000 and goes on to the code lists, and 0x24100817 gives 0 and is not stored.
    const uint32_t storage = code & kStorageClassMask;
    if (storage == kStorageClassRing2 || storage == kStorageClassRing4) {
        StoreInRing(record, 0);
        return;
    }
    if (storage != kStorageClassKept) {
        return;
    }
    for (int32_t array = 0; array < kArrayCount; ++array) {
        if (code == kArrayCodes[array]) {
            // A port outside the array has no slot: the record is not kept.
            if (record.port >= 0 && record.port < kArraySlots) {
                // Array 2 with port 3 is slot 2 * 8 + 3 = 19. Without the range check, port 8 of
                // array 0 would overwrite slot 0 of array 1.
                Keep(m_Arrays.Store(array * kArraySlots + record.port, record));
            }
            return;
        }
    }
    const int32_t group = KeptRingGroup(code);
    if (group >= 0) {
        StoreInRing(record, group);
    }
}

// The newest index is -1 only while the ring is empty. The first 100 records fill slots 0 to 99
// with the oldest at 0; for the next one the newest wraps to 0, meets the oldest and pushes it on
// to 1.
int32_t CKroHistoryManager::AdvanceRing() {
    if (m_nNewest < 0) {
        m_nNewest = 0;
        return 0;
    }
    m_nNewest = m_nNewest + 1 >= m_nCapacity ? 0 : m_nNewest + 1;
    if (m_nNewest == m_nOldest) {
        m_nOldest = m_nOldest + 1 >= m_nCapacity ? 0 : m_nOldest + 1;
    }
    return m_nNewest;
}

void CKroHistoryManager::StoreInRing(const CKroHistoryInfo& record, int32_t last_key) {
    // All groups share this one ring. The last_key argument only picks which entry remembers the
    // key: 0 for the two ring classes, 1 to 3 for codes of the kept class.
    Keep(m_Ring.Store(AdvanceRing(), record));
    m_LastKeys[last_key] = record.key;
}

int32_t GetHistorySequenceCounter() {
    CKroHistoryManager* manager = CKroHistoryManager::getObj();
    if (manager == nullptr) {
        return g_sequence;
    }
    // The same lock as in Add(), so the counter is not read in the middle of a change.
    CUtlSemaphore guard(manager);
    return g_sequence;
}

// The low 16 bits of a code carry the number in the function's name: 0x076E is 1902, shown as
// B902. This is the one maker here whose code has a storage class that is kept.
void PostHistoryEquipErrorB902(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2,
                               int32_t error_code) {
    PostHwsRecord(0x2172076E, group_no, group_id, value1, value2, error_code);
}

void PostHistoryEquipRestoreB903(int32_t group_no, int32_t group_id, int32_t value1,
                                 int32_t value2) {
    PostHwsRecord(0x2210076F, group_no, group_id, value1, value2, 0);
}

void PostHistoryCommErrorB904(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2) {
    PostHwsRecord(0x21100770, group_no, group_id, value1, value2, kCommErrorCode);
}

void PostHistoryCommRestoreB905(int32_t group_no, int32_t group_id, int32_t value1,
                                int32_t value2) {
    PostHwsRecord(0x22100771, group_no, group_id, value1, value2, 0);
}

void PostHistoryCommErrorE911(int32_t group_no, int32_t group_id, int32_t value1, int32_t value2) {
    PostHwsRecord(0x4110132F, group_no, group_id, value1, value2, kCommErrorCode);
}

void PostHistoryCommRestoreE912(int32_t group_no, int32_t group_id, int32_t value1,
                                int32_t value2) {
    PostHwsRecord(0x42101330, group_no, group_id, value1, value2, 0);
}

void PostHistoryTimerStartC071(int32_t point_id) {
    PostTimerRecord(0x24100817, point_id);
}

void PostHistoryTimerExtStopC072(int32_t point_id) {
    PostTimerRecord(0x24100818, point_id);
}

void PostHistoryBACnetServerE212(int32_t device_id) {
    CKroHistoryInfo record(0x48101074);
    // The device id travels as the first value; the object is a message number, so its name is
    // found by that number.
    record.SetValues(device_id, 0, 0);
    record.SetSourceUser(kSystemDefaultUser);
    record.SetObjectMessage(kMessageBacnetClient);
    Post(record);
}
