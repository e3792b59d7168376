// The start of the point model: CPntManager::PowerUp and the optimised-start
// records that follow the load.
#include <cstring>

#include "foundation/base/error_report.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/files/little_endian.h"
#include "foundation/files/utl_ffs.h"
#include "foundation/framework/semaphore.h"
#include "platform/stdout.h"
#include "points/core/error_history/mdl_pnt_err_hist_db.h"
#include "points/core/loader/opt_startup.h"
#include "points/core/loader/point_config.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"

namespace {

constexpr uint32_t kRejectedFileRestart = 0x80000000u;
constexpr int32_t kErrHistSystemType = 1;
constexpr char kOptStartupPath[] = "/FLASH/OptStartup.dat";

OptStartRecordTaker g_opt_start_taker = nullptr;

// A little-endian 32-bit value; `fallback` unless all four bytes were read.
int32_t ReadLe32(CUtlFFS& file, int32_t fallback, bool* complete) {
    uint8_t bytes[4];
    *complete = file.Read(4, bytes) == 4;
    if (!*complete) {
        return fallback;
    }
    return static_cast<int32_t>(GetLE32(bytes));
}

}  // namespace

void SetOptStartRecordTaker(OptStartRecordTaker taker) {
    g_opt_start_taker = taker;
}

int32_t CPntManager::PowerUp() {
    platform::WriteStdout("->->->->->CPntManager::PowerUp Called\n");
    if (GetState() != 0) {
        platform::WriteStdout("Manager Called PowerUp in IllegalState\n");
    } else {
        SetState(IsMainUnit() ? 1 : 3);
        if (!LoadManagerData()) {
            // The stored files are left as they are.
            RequestRestart(kRejectedFileRestart);
        }
        if (PointAllowsBACnetDevCleanup()) {
            RemoveUnusedBACnetDev();
        }
    }
    if (PointSystemType() == kErrHistSystemType) {
        platform::WriteStdout("->->->->->Start Create MdlErrHistDB\n");
        CMdlPntErrHistDB::Create();
        platform::WriteStdout("    ->->->->->Start Init MdlErrHistDB\n");
        CMdlPntErrHistDB::Get()->Init();
        platform::WriteStdout("    ->->->->->Start Load MdlErrHistDB\n");
        CMdlPntErrHistDB::Load();
        platform::WriteStdout("->->->->->End Create MdlErrHistDB\n");
    }
    if (IsMainUnit()) {
        LoadOptStartup();
    }
    return 1;
}

void CPntManager::LoadOptStartup() {
    CUtlSemaphore guard(GetLoadLock());
    CUtlFFSFile file(true);
    if (file.Open(kOptStartupPath, kFfsRead) != 0) {
        return;
    }
    bool complete = false;
    if (ReadLe32(file, -1, &complete) != 0) {
        (void)file.Close();  // a file only read: its close loses nothing
        return;
    }
    const int32_t count = ReadLe32(file, 0, &complete);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = ReadLe32(file, -1, &complete);
        uint8_t record[kOptStartRecordSize] = {};
        uint8_t read[kOptStartRecordSize];
        if (file.Read(kOptStartRecordSize, read) == kOptStartRecordSize) {
            std::memcpy(record, read, sizeof record);
        }
        CMiraPoint* point = FindPointById(id);
        if (point != nullptr && point->GetType() == kTypeXrUnit && g_opt_start_taker != nullptr) {
            g_opt_start_taker(point, record);
        }
        // A short read leaves nothing further to read: every later record
        // would find no point, however large the count.
        if (!complete) {
            break;
        }
    }
    (void)file.Close();  // a file only read: its close loses nothing
}
