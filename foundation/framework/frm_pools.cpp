// The framework's three memory pools, built during static initialisation
// and destroyed at exit.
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

CUtlMemoryPool g_timer_pool(kTimerItemSize, 4096);
CUtlMemoryPool g_spare_pool(kSpareItemSize, 512);
CUtlMemoryPool g_msg_pool(kMsgItemSize, 2048);

}  // namespace

CUtlMemoryPool& FrmTimerPool() {
    return g_timer_pool;
}

CUtlMemoryPool& FrmSparePool() {
    return g_spare_pool;
}

CUtlMemoryPool& FrmMsgPool() {
    return g_msg_pool;
}
