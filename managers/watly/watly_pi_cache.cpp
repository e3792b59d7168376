/*
 * Owns a daily and a monthly record per listed point in two parallel arrays, with a map from
 * identifier to their shared position. Build deletes the old records first, so pointers handed out
 * earlier end there.
 */
#include "managers/watly/watly_pi_cache.h"

CWatlyPiEnergyDataCache::CWatlyPiEnergyDataCache() = default;

CWatlyPiEnergyDataCache::~CWatlyPiEnergyDataCache() {
    Clear();
}

void CWatlyPiEnergyDataCache::Clear() {
    for (int32_t i = 0; i < daily_.GetSize(); ++i) {
        delete daily_.GetAt(i);
        delete monthly_.GetAt(i);
    }
    daily_.RemoveAll(1);
    monthly_.RemoveAll(1);
    index_.clear();
}

void CWatlyPiEnergyDataCache::Build(const CLongArray& point_ids) {
    Clear();
    const int32_t n = point_ids.GetSize();
    daily_.SetSize(n);
    monthly_.SetSize(n);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = point_ids.GetAt(i);
        auto* daily = new WatlyDBDailyPiCacheData_t;
        daily->point_id = id;
        auto* monthly = new WatlyDBMonthlyPiCacheData_t;
        monthly->point_id = id;
        daily_.SetAt(i, daily);
        monthly_.SetAt(i, monthly);
        // For a repeated identifier the last position wins: 5, 7, 5 maps 5 to 2, though position 0
        // has records too.
        index_[id] = i;
    }
}

int32_t CWatlyPiEnergyDataCache::FindIndex(int32_t point_id) const {
    const auto found = index_.find(point_id);
    return found == index_.end() ? -1 : found->second;
}
