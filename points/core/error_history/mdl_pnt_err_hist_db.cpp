/*
 * Holds error records in memory with an index from identifier to record number, and copies the
 * records to and from two named blocks. Create makes the store; Load then empties it, takes the
 * first usable block, rebuilds the index and drops records that name no network point. Load asks
 * the point manager about the used records, so the points must be registered before it runs.
 * Operations such as Load and Remove call others while holding the one static lock, so it must let
 * its holder enter again.
 */
#include "points/core/error_history/mdl_pnt_err_hist_db.h"

#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"
#include "stores/bbram/bbram_block_copy.h"

namespace {

constexpr const char* kBlockNames[] = {"MdlErrM", "MdlErrS"};

CMdlPntErrHistDB* g_store = nullptr;

// The lock object of the store's operations, made at program start.
CFrmAbstObject& StoreLock() {
    // The lock is separate from the store, so Create and Destroy can hold it while no store
    // exists.
    static CFrmAbstObject lock;
    return lock;
}

// The bucket of an identifier: its remainder modulo 16 as signed division
// gives it; a negative remainder belongs to no bucket.
int32_t BucketOf(int32_t id) {
    // The remainder takes the sign of the identifier: 21 gives bucket 5, -16 gives 0, and -5 stays
    // negative and gives none.
    const int32_t bucket = id % kErrHistBuckets;
    return bucket >= 0 ? bucket : -1;
}

// Whether the identifier names a point of the network kinds.
bool IsNetworkPoint(int32_t id) {
    // The manager is used without a null test, so it must exist before Load meets a used record.
    CMiraPoint* point = CPntManager::getObj()->FindPointById(id);
    return point != nullptr && IsXrPointType(point->GetType());
}

}  // namespace

void CMdlPntErrHistDB::Create() {
    CUtlSemaphore guard(&StoreLock());
    if (g_store != nullptr) {
        return;
    }
    g_store = new (std::nothrow) CMdlPntErrHistDB();
    if (g_store == nullptr) {
        fatalError();
    }
    g_store->Init();
}

CMdlPntErrHistDB* CMdlPntErrHistDB::Get() {
    return g_store;
}

void CMdlPntErrHistDB::Destroy() {
    CUtlSemaphore guard(&StoreLock());
    delete g_store;
    g_store = nullptr;
}

void CMdlPntErrHistDB::Init() {
    CUtlSemaphore guard(&StoreLock());
    ClearIndex();
    for (MdlErrHistRec_t& record : m_Records) {
        ClearRecord(record);
    }
}

bool CMdlPntErrHistDB::TakeBlock(const char* name) {
    return BbramTakeBlock(name, kErrHistBlockSize, m_Records) == BbramTake::kTaken;
}

void CMdlPntErrHistDB::Load() {
    CUtlSemaphore guard(&StoreLock());
    CMdlPntErrHistDB* store = g_store;
    if (store == nullptr) {
        return;
    }
    store->Init();
    // The order of the names is the order of preference: "MdlErrS" is tried only when "MdlErrM" is
    // not taken. When neither is, the store stays as Init left it.
    for (const char* name : kBlockNames) {
        if (store->TakeBlock(name)) {
            store->RebuildIndex();
            break;
        }
    }
    // Remove clears the record in place and gets its identifier by value, so the loop stays valid
    // and the key outlasts the clearing. Blocks are rewritten only when something is removed.
    for (const MdlErrHistRec_t& record : store->m_Records) {
        if (record.id != -1 && !IsNetworkPoint(record.id)) {
            store->Remove(record.id);
        }
    }
}

void CMdlPntErrHistDB::Save() {
    CUtlSemaphore guard(&StoreLock());
    for (const char* name : kBlockNames) {
        BbramStoreBlock(name, kErrHistBlockSize, m_Records);
    }
}

int32_t CMdlPntErrHistDB::Find(int32_t id) {
    CUtlSemaphore guard(&StoreLock());
    const int32_t bucket = BucketOf(id);
    if (bucket < 0) {
        return -1;
    }
    const CIntArray& keys = m_Buckets[bucket].GetKeys();
    const CIntArray& values = m_Buckets[bucket].GetValues();
    for (int32_t k = 0; k < keys.GetSize(); ++k) {
        if (keys[k] == id) {
            return values[k];
        }
    }
    return -1;
}

void CMdlPntErrHistDB::Remove(int32_t id) {
    CUtlSemaphore guard(&StoreLock());
    const int32_t index = Find(id);
    // An identifier without a bucket, such as -5, ends here: its record stays and nothing is
    // saved.
    if (index < 0 || index >= kErrHistRecords) {
        return;
    }
    ClearRecord(m_Records[index]);
    CIntPairArray& bucket = m_Buckets[BucketOf(id)];
    // This scan runs in the same order as the one in Find, so with duplicate identifiers the pair
    // taken out is the one whose record was just cleared.
    for (int32_t k = 0; k < bucket.GetSize(); ++k) {
        if (bucket.GetKeys()[k] == id) {
            bucket.RemoveAt(k);
            break;
        }
    }
    Save();
}

void CMdlPntErrHistDB::RebuildIndex() {
    CUtlSemaphore guard(&StoreLock());
    ClearIndex();
    for (int32_t i = 0; i < kErrHistRecords; ++i) {
        const int32_t id = m_Records[i].id;
        const int32_t bucket = BucketOf(id);
        // Other negative identifiers that 16 does not divide also get no entry, so their records
        // can be read by index but not found.
        if (id != -1 && bucket >= 0) {
            m_Buckets[bucket].Add(id, i);
        }
    }
}

void CMdlPntErrHistDB::ClearIndex() {
    CUtlSemaphore guard(&StoreLock());
    for (CIntPairArray& bucket : m_Buckets) {
        bucket.RemoveAll();
    }
}

void CMdlPntErrHistDB::ClearRecord(MdlErrHistRec_t& record) {
    record = MdlErrHistRec_t{};
    record.id = -1;
}

MdlErrHistRec_t CMdlPntErrHistDB::GetRecord(int32_t index) {
    CUtlSemaphore guard(&StoreLock());
    if (index < 0 || index >= kErrHistRecords) {
        // A default record has the identifier -1, so an index out of range looks like a free
        // record.
        return MdlErrHistRec_t{};
    }
    return m_Records[index];
}
