/*
 * Keeps two flags per point in a fixed table in memory and copies the table to two blocks of the
 * RAM image. The setters and getters go through SetFlag and GetFlag, which load the table on first
 * use and look the point up. A changed flag is saved at once, as a whole table. The touched marks
 * exist in memory only and decide which entry a new point may take over. Public methods lock the
 * object and call each other while holding it, so the lock must let the same thread in again.
 */
#include "points/core/unit_stores/xr_inner_glb_db.h"

#include "foundation/files/little_endian.h"
#include "foundation/framework/semaphore.h"
#include "stores/bbram/bbram_block_copy.h"

namespace {

// Load tries the names in this order and stops at the first usable block, so the first name has
// precedence.
const char* const kBlockNames[] = {"GlbDB_M", "GlbDB_S"};

}  // namespace

CXrInnerGlbDB::CXrInnerGlbDB() = default;

CXrInnerGlbDB* CXrInnerGlbDB::getObj() {
    static CXrInnerGlbDB store;
    return &store;
}

void CXrInnerGlbDB::SetHmoFlag(int32_t point_id, int32_t on) {
    SetFlag(point_id, kGlbHmoBit, on);
}

void CXrInnerGlbDB::SetTempLimitFlag(int32_t point_id, int32_t on) {
    SetFlag(point_id, kGlbTempLimitBit, on);
}

int32_t CXrInnerGlbDB::GetHmoFlag(int32_t point_id) {
    return GetFlag(point_id, kGlbHmoBit);
}

int32_t CXrInnerGlbDB::GetTempLimitFlag(int32_t point_id) {
    return GetFlag(point_id, kGlbTempLimitBit);
}

void CXrInnerGlbDB::SetFlag(int32_t point_id, int32_t bit, int32_t on) {
    CUtlSemaphore guard(this);
    if (m_nLoaded == 0) {
        // Must come before the search: otherwise a stored point would seem to be missing, and the
        // following Save would overwrite the stored table.
        Load();
    }
    int32_t index = Find(point_id);
    if (index >= 0) {
        // Compares the present bit with the wanted one. With flags 3, bit 2 and on 1 nothing
        // changes, and the blocks are not written.
        if (((m_Entries[index].flags & bit) != 0) == (on == 1)) {
            return;
        }
    } else {
        index = FindFree();
        if (index < 0) {
            return;  // every entry is in use and wanted
        }
        m_Entries[index].id = point_id;
    }
    XrInnerGlbEntry_t& entry = m_Entries[index];
    // Changes the one bit and leaves the other: flags 3 with bit 1 switched off gives 2.
    entry.flags = on == 1 ? (entry.flags | bit) : (entry.flags & ~bit);
    m_byTouched[index] = 1;
    Save();
}

int32_t CXrInnerGlbDB::GetFlag(int32_t point_id, int32_t bit) {
    CUtlSemaphore guard(this);
    if (m_nLoaded == 0) {
        Load();
    }
    const int32_t index = Find(point_id);
    if (index < 0) {
        return 0;
    }
    // Marks the entry as used, so FindFree will not give it to another point.
    m_byTouched[index] = 1;
    return (m_Entries[index].flags & bit) != 0 ? 1 : 0;
}

int32_t CXrInnerGlbDB::Find(int32_t point_id) {
    CUtlSemaphore guard(this);
    for (int32_t k = 0; k < kGlbDBEntries; ++k) {
        if (m_Entries[k].id == point_id) {
            return k;
        }
    }
    return -1;
}

int32_t CXrInnerGlbDB::FindFree() {
    CUtlSemaphore guard(this);
    // A free entry has the identifier -1, so the ordinary search finds it; -1 can therefore not
    // serve as a point identifier.
    const int32_t free = Find(-1);
    if (free >= 0) {
        return free;
    }
    for (int32_t k = 0; k < kGlbDBEntries; ++k) {
        if (m_byTouched[k] == 0) {
            return k;
        }
    }
    return -1;
}

void CXrInnerGlbDB::Load() {
    CUtlSemaphore guard(this);
    // Set before reading, so the blocks are tried once even when neither is usable.
    m_nLoaded = 1;
    uint8_t bytes[kGlbDBBlockSize];
    for (const char* name : kBlockNames) {
        if (BbramTakeBlock(name, kGlbDBBlockSize, bytes) == BbramTake::kTaken) {
            for (int32_t k = 0; k < kGlbDBEntries; ++k) {
                // Entry k takes 8 bytes: entry 2 has its identifier at byte 16 and its flags at
                // byte 20. Save uses the same positions.
                m_Entries[k].id = static_cast<int32_t>(GetLE32(bytes + 8 * k));
                m_Entries[k].flags = static_cast<int32_t>(GetLE32(bytes + 8 * k + 4));
            }
            return;
        }
    }
    Reset();
}

void CXrInnerGlbDB::Save() {
    CUtlSemaphore guard(this);
    uint8_t bytes[kGlbDBBlockSize];
    for (int32_t k = 0; k < kGlbDBEntries; ++k) {
        PutLE32(bytes + 8 * k, static_cast<uint32_t>(m_Entries[k].id));
        PutLE32(bytes + 8 * k + 4, static_cast<uint32_t>(m_Entries[k].flags));
    }
    for (const char* name : kBlockNames) {
        BbramStoreBlock(name, kGlbDBBlockSize, bytes);
    }
}

// Changes memory only: the stored blocks stay until the next Save, and m_nLoaded keeps its value,
// so no new load follows.
void CXrInnerGlbDB::Reset() {
    CUtlSemaphore guard(this);
    for (int32_t k = 0; k < kGlbDBEntries; ++k) {
        m_Entries[k] = XrInnerGlbEntry_t{};
        m_byTouched[k] = 0;
    }
}

// Returns a copy, and neither loads the table nor marks the entry as touched.
XrInnerGlbEntry_t CXrInnerGlbDB::GetEntry(int32_t index) {
    CUtlSemaphore guard(this);
    if (index < 0 || index >= kGlbDBEntries) {
        return XrInnerGlbEntry_t{};
    }
    return m_Entries[index];
}
