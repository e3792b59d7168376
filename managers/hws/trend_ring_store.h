// A ring of fixed-size trend records that mirrors its content into one or
// two battery-backed RAM blocks ("<base>_M", "<base>_S") after every append
// and hands a snapshot to the saving task each time it wraps.  A concrete
// store gives its record size, id, capacity, block base name and flags.
#pragma once

#include <cstdint>

#include "foundation/framework/abst_object.h"
#include "foundation/framework/frm_lock.h"

class CTrendRingStore : public CFrmAbstObject {
public:
    static constexpr int32_t kHeaderSize = 16;
    static constexpr int32_t kBlockNameRoom = 12;  // at most 11 characters
    static constexpr int32_t kSnapshotMessage = 4;

    struct Snapshot_t {
        int32_t id = 0;
        int32_t write_index = 0;
        int32_t fill_count = 0;
        int32_t data_size = 0;
        uint8_t* data = nullptr;  // made on the first snapshot
    };

    ~CTrendRingStore() override;
    CTrendRingStore(const CTrendRingStore&) = delete;
    CTrendRingStore& operator=(const CTrendRingStore&) = delete;

    virtual int32_t RecordSize() const = 0;
    virtual int32_t StoreId() const = 0;
    virtual int32_t Capacity() const = 0;
    // The block base name, null for none (no block is written).
    virtual const char* BlockBaseName() const = 0;
    // 1: keep a second block.
    virtual int32_t SecondCopy() const = 0;
    // Not 0: hand snapshots to the saving task.
    virtual int32_t SnapshotFlag() const = 0;

    // Makes the data and the staging buffer from the store's sizes; called
    // once by the concrete store after its construction.  A size that is
    // not positive or too large leaves the store without data.
    void Init();

    // Appends one record of the store's record size (anything else, a store
    // without data or on hold: nothing), writes the blocks and, when the
    // ring wrapped, requests a save.
    void Append(const void* record, int32_t size);
    // Writes the header and the records into the named block.
    void SaveBlock(const char* name);
    // Copies the records into the snapshot and posts it to the saving task.
    void RequestSave();
    // Capacity x record size, 0 when the store has no data.
    int32_t DataSize() const { return m_nDataSize; }

    void SetHold(bool hold) { m_byHold = hold ? 1 : 0; }
    int32_t GetWriteIndex() const { return m_nWriteIndex; }
    int32_t GetFillCount() const { return m_nFillCount; }
    const uint8_t* GetData() const { return m_pData; }
    const Snapshot_t& GetSnapshot() const { return m_Snapshot; }
    const char* GetMainBlockName() const { return m_szMainBlock; }
    const char* GetSecondBlockName() const { return m_szSecondBlock; }

protected:
    CTrendRingStore() = default;

private:
    int32_t m_nWriteIndex = 0;
    int32_t m_nFillCount = 0;
    int32_t m_nRecordSize = 0;
    int32_t m_nCapacity = 0;
    int32_t m_nDataSize = 0;
    uint8_t* m_pData = nullptr;
    uint8_t m_byHold = 0;
    Snapshot_t m_Snapshot;
    CFrmLock m_SnapshotLock;
    uint8_t* m_pStaging = nullptr;
    char m_szMainBlock[kBlockNameRoom] = {};
    char m_szSecondBlock[kBlockNameRoom] = {};
};

// The saving task's receipt of a snapshot (message 4 with the store); 0
// when taken.  Test seam: the system has no saving task and installs none,
// so a snapshot ends the process through fatalError; tests install a
// receiver that takes the snapshot.
using TrendSnapshotPoster = int32_t (*)(int32_t message, CTrendRingStore* store);
void SetTrendSnapshotPoster(TrendSnapshotPoster poster);
