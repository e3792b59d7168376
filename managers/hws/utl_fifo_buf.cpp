/*
 * Keeps records oldest first in one block and reaches them through a table of pointers to fixed
 * places. A push into a full queue moves the bytes and not the pointers, so entry i stays at i x
 * record size from the start.
 */
#include "managers/hws/utl_fifo_buf.h"

#include <cstring>
#include <new>

CUtlFIFOBuf::CUtlFIFOBuf(int32_t record_size, int32_t capacity)
    : m_nRecordSize(record_size > 0 ? record_size : 0), m_nCapacity(capacity > 0 ? capacity : 0) {
    const int64_t bytes = int64_t{m_nRecordSize} * m_nCapacity;
    // A size or capacity below 1 was already turned into 0, so the product is 0 here.
    if (bytes <= 0) {
        m_nRecordSize = 0;
        m_nCapacity = 0;
        return;
    }
    m_pData = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]();
    m_ppRecords = new (std::nothrow) uint8_t*[static_cast<size_t>(m_nCapacity)];
    if (m_pData == nullptr || m_ppRecords == nullptr) {
        delete[] m_pData;
        delete[] m_ppRecords;
        m_pData = nullptr;
        m_ppRecords = nullptr;
        m_nCapacity = 0;
        return;
    }
    for (int32_t i = 0; i < m_nCapacity; ++i) {
        m_ppRecords[i] = m_pData + int64_t{i} * m_nRecordSize;
    }
}

CUtlFIFOBuf::~CUtlFIFOBuf() {
    delete[] m_pData;
    delete[] m_ppRecords;
}

int32_t CUtlFIFOBuf::Push(const uint8_t* record) {
    if (m_pData == nullptr || record == nullptr) {
        return -1;
    }
    // With capacity 3 holding A, B, C, pushing D leaves B, C, D and returns 2.
    if (m_nCount >= m_nCapacity) {
        std::memmove(m_pData, m_pData + m_nRecordSize,
                     static_cast<size_t>(int64_t{m_nCapacity - 1} * m_nRecordSize));
        --m_nCount;
    }
    std::memcpy(m_ppRecords[m_nCount], record, static_cast<size_t>(m_nRecordSize));
    return m_nCount++;
}

// The pointer marks a place: after a push into a full queue it shows the next record.
const uint8_t* CUtlFIFOBuf::GetAt(int32_t i) const {
    return i >= 0 && i < m_nCount ? m_ppRecords[i] : nullptr;
}

void CUtlFIFOBuf::Clear() {
    m_nCount = 0;
    if (m_pData != nullptr) {
        std::memset(m_pData, 0, static_cast<size_t>(int64_t{m_nCapacity} * m_nRecordSize));
    }
}
