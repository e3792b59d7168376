#include "managers/watly/watly_data_manager.h"

#include <atomic>
#include <new>

#include "foundation/base/error_report.h"

namespace {

std::atomic<CWatlyDataManager*> g_manager{nullptr};

// Type codes of the pulse-input points, in the cache's order.
constexpr int32_t kCorePiType = 5;
constexpr int32_t kWagoPiType = 30;

// An empty list of operation rules that nothing uses; the energy-management
// family keeps it for the life of the process.
CUtlObjArray<CWatlyOperationRule> g_unused_rules{0, 32};

}  // namespace

CWatlyDataManager::CWatlyDataManager(const PointModel& points) {
    if (!LoadYojitsu()) {
        SetYojitsuDefaults();
    }
    // Rules just made are reset already.
    if (const WatlyStoredRead unyou = LoadUnyou(); unyou != WatlyStoredRead::kTaken) {
        SetUnyouDefaults(unyou == WatlyStoredRead::kRejected);
    }
    // The stored entries are matched against the default ones, so the
    // defaults come first; they are set again only over a file that was
    // read in part.
    SetSetupDefaults(points);
    if (LoadSetup() == WatlyStoredRead::kRejected) {
        SetSetupDefaults(points);
    }
    BuildPiCache(points);
}

CWatlyDataManager::~CWatlyDataManager() = default;

CWatlyDataManager* CWatlyDataManager::create() {
    static CWatlyDataManager* const made = [] {
        auto* manager = new (std::nothrow) CWatlyDataManager(SystemPointModel());
        if (manager == nullptr) {
            ReportError("CWatlyDataManager::create new fail", 0, true);
        }
        g_manager.store(manager);
        return manager;
    }();
    return made;
}

CWatlyDataManager* GetWatlyDataManager() {
    return g_manager.load();
}

void CWatlyDataManager::BuildPiCache(const PointModel& points) {
    CLongArray ids;
    points.GetPointIdsByType(ids, kCorePiType);
    CLongArray wago;
    points.GetPointIdsByType(wago, kWagoPiType);
    ids.AddArray(wago);
    pi_cache_.Build(ids);
}
