/*
 * Restores a group's trend records from its file into the fifo in memory. ReadFile pushes records
 * while it is still checking the file, so a defect can show up after some are in; Load then clears
 * the fifo. A file that does not open leaves the fifo as it was.
 */
#include "managers/hws/mdl_hws_trend_db.h"

#include <cstring>

#include "foundation/files/ffs_ops.h"
#include "foundation/files/little_endian.h"
#include "foundation/files/utl_ffs.h"
#include "foundation/framework/semaphore.h"
#include "managers/hws/hws_pnt_manager.h"

namespace {

// Eleven characters and the closing zero, so comparing 12 bytes checks the zero too.
constexpr int32_t kMarkSize = 12;
constexpr char kHeadMark[kMarkSize] = "HwsTrendDB:";
constexpr char kTailMark[kMarkSize] = ":HwsTrendDB";
constexpr int32_t kHeadSize = 20;
constexpr int32_t kVersion = 1;

}  // namespace

CMdlHwsTrendDB::CMdlHwsTrendDB(const char* file_name)
    : m_Fifo(kHwsTrendRecordSize, kHwsTrendCapacity) {
    if (file_name != nullptr) {
        std::strncpy(m_szFileName, file_name, kFileNameRoom - 1);
    }
}

void CMdlHwsTrendDB::Load() {
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    if (!ReadFile()) {
        m_Fifo.Clear();
    }
}

// False for a defect of an opened file; a file that does not open is no
// defect.
bool CMdlHwsTrendDB::ReadFile() {
    CUtlFFSFile file(true);
    if (file.Open(m_szFileName, kFfsRead) != 0) {
        return true;
    }
    bool sound = false;
    uint8_t head[kHeadSize];
    if (file.Read(kHeadSize, head) == kHeadSize && std::memcmp(head, kHeadMark, kMarkSize) == 0 &&
        static_cast<int32_t>(GetLE32(head + kMarkSize)) == kVersion) {
        const int32_t count = static_cast<int32_t>(GetLE32(head + kMarkSize + 4));
        sound = true;
        for (int32_t i = 0; i < kHwsTrendCapacity && sound; ++i) {
            uint8_t record[kHwsTrendRecordSize];
            sound = file.Read(kHwsTrendRecordSize, record) == kHwsTrendRecordSize;
            // The file holds every record place whatever the count, so those past it are read too,
            // to reach the tail mark, but not pushed. A count of 0 or less pushes none.
            if (sound && i < count) {
                m_Fifo.Push(record);
            }
        }
        uint8_t tail[kMarkSize];
        sound = sound && file.Read(kMarkSize, tail) == kMarkSize &&
                std::memcmp(tail, kTailMark, kMarkSize) == 0;
    }
    (void)file.Close();  // a file only read: its close loses nothing
    return sound;
}
