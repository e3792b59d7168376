// CMdlPntErrHistDB: the error history of up to 128 network points, one
// 84-byte record each, kept in the battery-backed RAM image in two copies
// ("MdlErrM" and "MdlErrS").  Built at start on system type 1 only: made,
// emptied, loaded from the image and rid of the records whose identifier no
// longer names a network point.  Its operations are serialised by a lock
// object of their own, not by the store's own lock.
#pragma once

#include <cstdint>

#include "foundation/containers/int_pair_array.h"
#include "points/core/mdl_abst.h"

inline constexpr int32_t kErrHistRecords = 128;
inline constexpr int32_t kErrHistBuckets = 16;
inline constexpr int32_t kErrHistDataSize = 80;

// One record as stored: the identifier (-1 free) and the history bytes.
struct MdlErrHistRec_t {
    int32_t id = -1;
    uint8_t data[kErrHistDataSize] = {};
};
static_assert(sizeof(MdlErrHistRec_t) == 84);

inline constexpr int32_t kErrHistBlockSize = kErrHistRecords * 84;  // 10,752

class CMdlPntErrHistDB : public CMdlAbst {
public:
    ~CMdlPntErrHistDB() override = default;
    CMdlPntErrHistDB(const CMdlPntErrHistDB&) = delete;
    CMdlPntErrHistDB& operator=(const CMdlPntErrHistDB&) = delete;

    // Makes the store, emptied, when there is none; else nothing.
    static void Create();
    // The store, null before Create.
    static CMdlPntErrHistDB* Get();
    // Deletes the store (for tests that build it more than once).
    static void Destroy();

    // Every bucket emptied, every record cleared.
    void Init();
    // Fills the store from the image, then removes the records whose
    // identifier is no network point.
    static void Load();
    // Writes the 128 records to both blocks.
    void Save();
    // The record index of the identifier, -1 when none.
    int32_t Find(int32_t id);
    // Clears the identifier's record, takes it out of its bucket and saves.
    void Remove(int32_t id);
    void RebuildIndex();
    void ClearIndex();
    static void ClearRecord(MdlErrHistRec_t& record);

    MdlErrHistRec_t GetRecord(int32_t index);

private:
    CMdlPntErrHistDB() = default;
    // Takes a stored block whose size and byte-sum are right; deletes one
    // that exists but is not.
    bool TakeBlock(const char* name);

    CIntPairArray m_Buckets[kErrHistBuckets];
    MdlErrHistRec_t m_Records[kErrHistRecords];
};
