/*
 * Keeps the newest records of a trend in memory and copies them outward after each accepted
 * append. Init sizes the buffers from the concrete store's answers, Append fills the slot at the
 * write index, SaveBlock rewrites a whole battery-backed block through the staging buffer, and
 * RequestSave passes a snapshot to the installed poster when the index returns to 0. Append does
 * nothing until Init has made the data, and a poster must be installed before a store with a
 * nonzero snapshot flag wraps.
 */
#include "managers/hws/trend_ring_store.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/files/little_endian.h"
#include "foundation/framework/semaphore.h"
#include "stores/bbram/bbram.h"

namespace {

TrendSnapshotPoster g_poster = nullptr;

}  // namespace

void SetTrendSnapshotPoster(TrendSnapshotPoster poster) {
    g_poster = poster;
}

CTrendRingStore::~CTrendRingStore() {
    delete[] m_pData;
    delete[] m_pStaging;
    delete[] m_Snapshot.data;
}

void CTrendRingStore::Init() {
    if (m_pData != nullptr) {
        return;
    }
    // Multiplied in 64 bits: 100000 x 100000 stays 10000000000 and is refused below instead of
    // overflowing. The header has to fit in the 32-bit range as well.
    const int64_t size = int64_t{RecordSize()} * Capacity();
    if (RecordSize() <= 0 || Capacity() <= 0 ||
        size > std::numeric_limits<int32_t>::max() - kHeaderSize) {
        return;
    }
    m_pData = new (std::nothrow) uint8_t[static_cast<size_t>(size)]();
    if (m_pData == nullptr) {
        return;
    }
    m_nRecordSize = RecordSize();
    m_nCapacity = Capacity();
    m_nDataSize = static_cast<int32_t>(size);
    m_pStaging = new (std::nothrow) uint8_t[static_cast<size_t>(kHeaderSize + size)]();
    if (const char* base = BlockBaseName()) {
        std::snprintf(m_szMainBlock, sizeof m_szMainBlock, "%s_M", base);
        std::snprintf(m_szSecondBlock, sizeof m_szSecondBlock, "%s_S", base);
    }
}

void CTrendRingStore::Append(const void* record, int32_t size) {
    if (m_pData == nullptr || record == nullptr || size != m_nRecordSize || m_byHold == 1) {
        return;
    }
    CUtlSemaphore guard(this);
    std::memcpy(m_pData + int64_t{m_nWriteIndex} * m_nRecordSize, record,
                static_cast<size_t>(m_nRecordSize));
    bool wrapped = false;
    // With capacity 3 the third append returns the index to 0 and the fourth overwrites slot 0,
    // while the fill count stays at 3.
    if (++m_nWriteIndex >= m_nCapacity) {
        m_nWriteIndex = 0;
        wrapped = true;
    }
    if (m_nFillCount < m_nCapacity) {
        ++m_nFillCount;
    }
    SaveBlock(m_szMainBlock);
    if (SecondCopy() == 1) {
        SaveBlock(m_szSecondBlock);
    }
    if (wrapped) {
        RequestSave();
    }
}

void CTrendRingStore::SaveBlock(const char* name) {
    if (BlockBaseName() == nullptr || name == nullptr) {
        return;
    }
    int32_t id = BbramFind(name);
    if (id < 0) {
        id = BbramCreate(name, kHeaderSize + m_nDataSize);
        if (id < 0) {
            return;
        }
    }
    if (m_pStaging == nullptr) {
        return;
    }
    // The header is four little-endian 32-bit words, filling the 16 bytes before the records. The
    // records follow in slot order, so a reader needs the write index to find the oldest.
    PutLE32(m_pStaging, static_cast<uint32_t>(StoreId()));
    PutLE32(m_pStaging + 4, static_cast<uint32_t>(m_nWriteIndex));
    PutLE32(m_pStaging + 8, static_cast<uint32_t>(m_nFillCount));
    PutLE32(m_pStaging + 12, static_cast<uint32_t>(m_nDataSize));
    std::memcpy(m_pStaging + kHeaderSize, m_pData, static_cast<size_t>(m_nDataSize));
    // A block of another size that cannot take the whole is left as it is.
    (void)BbramWriteAt(kHeaderSize + m_nDataSize, 0, id, m_pStaging);
}

void CTrendRingStore::RequestSave() {
    if (SnapshotFlag() == 0 || m_pData == nullptr) {
        return;
    }
    CUtlSemaphore guard(&m_SnapshotLock);
    // Made once and reused: the next wrap overwrites the snapshot before it.
    if (m_Snapshot.data == nullptr) {
        m_Snapshot.data = new (std::nothrow) uint8_t[static_cast<size_t>(m_nDataSize)];
        if (m_Snapshot.data == nullptr) {
            return;
        }
    }
    std::memcpy(m_Snapshot.data, m_pData, static_cast<size_t>(m_nDataSize));
    m_Snapshot.id = StoreId();
    m_Snapshot.write_index = m_nWriteIndex;
    m_Snapshot.fill_count = m_nFillCount;
    m_Snapshot.data_size = m_nDataSize;
    if (g_poster == nullptr) {
        fatalError();
    }
    g_poster(kSnapshotMessage, this);
}
