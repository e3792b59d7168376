// The framework's three memory pools.  They live for the whole process and
// are never destroyed: a fatal-error exit runs the exit-time destructors
// while task threads may still take and give back items.
#include <algorithm>

#include "foundation/framework/memory_pool.h"
#include "foundation/framework/task_msg.h"
#include "foundation/framework/task_timers.h"

namespace {

// The item sizes of the controller's records, or the host's records where
// they are larger.
constexpr size_t kTimerItemSize = std::max<size_t>(36, sizeof(CFrmTaskTimers::CfrmCycTimer));
constexpr size_t kSpareItemSize = 20;
constexpr size_t kMsgItemSize = std::max<size_t>(148, sizeof(FrmTaskMsg_t));

}  // namespace

CUtlMemoryPool& FrmTimerPool() {
    static CUtlMemoryPool* const pool = new CUtlMemoryPool(kTimerItemSize, 4096);
    return *pool;
}

CUtlMemoryPool& FrmSparePool() {
    static CUtlMemoryPool* const pool = new CUtlMemoryPool(kSpareItemSize, 512);
    return *pool;
}

CUtlMemoryPool& FrmMsgPool() {
    static CUtlMemoryPool* const pool = new CUtlMemoryPool(kMsgItemSize, 2048);
    return *pool;
}

// Built during static initialisation, as every framework global is.
namespace {
[[maybe_unused]] const bool g_pools_built = (FrmTimerPool(), FrmSparePool(), FrmMsgPool(), true);
}  // namespace
