// A queue of fixed-size records in one block: records are appended at the
// end, and once the queue is full every append drops the oldest record.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"

class CUtlFIFOBuf : public CFrmRootObject {
public:
    // A zero-filled block of capacity records of record_size bytes; a failed
    // allocation (or a size or capacity below 1) leaves a queue without
    // room, which IsValid tells.
    CUtlFIFOBuf(int32_t record_size, int32_t capacity);
    ~CUtlFIFOBuf() override;
    CUtlFIFOBuf(const CUtlFIFOBuf&) = delete;
    CUtlFIFOBuf& operator=(const CUtlFIFOBuf&) = delete;

    bool IsValid() const { return m_pData != nullptr; }
    int32_t GetRecordSize() const { return m_nRecordSize; }
    int32_t GetCapacity() const { return m_nCapacity; }
    int32_t GetCount() const { return m_nCount; }

    // Appends a copy of one record and returns its index; a full queue
    // first moves every record down one place, losing the oldest.  -1 when
    // the queue has no room at all.
    int32_t Push(const uint8_t* record);
    // Record i (0 the oldest), null outside 0 .. count - 1.
    const uint8_t* GetAt(int32_t i) const;
    // The whole block, capacity x record size bytes (null without room).
    const uint8_t* GetData() const { return m_pData; }
    // Count 0 and the whole block zeroed.
    void Clear();

private:
    int32_t m_nRecordSize;
    int32_t m_nCapacity;
    int32_t m_nCount = 0;
    uint8_t* m_pData = nullptr;
    uint8_t** m_ppRecords = nullptr;  // entry i points at record i
};
