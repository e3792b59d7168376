// The cache of daily and monthly values of every pulse-input point, one
// daily and one monthly record per point, found by the point's identifier.
// It is made empty at start; nothing fills it in this system.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/base/root_object.h"
#include "foundation/containers/long_array.h"
#include "foundation/containers/ptr_array.h"
#include "foundation/time/utl_time.h"

struct WatlyDBPiCacheSlot_t {
    double value = 0.0;
    uint8_t flag = 0;
};

struct WatlyDBDailyPiCacheData_t {
    static constexpr int32_t kSlots = 36;  // three runs of 12
    int32_t point_id = -1;
    WatlyDBPiCacheSlot_t slots[kSlots];
};

struct WatlyDBMonthlyPiCacheData_t {
    static constexpr int32_t kSlots = 62;  // two runs of 31
    int32_t point_id = -1;
    WatlyDBPiCacheSlot_t slots[kSlots];
};

class CWatlyPiEnergyDataCache : public CFrmRootObject {
public:
    CWatlyPiEnergyDataCache();
    ~CWatlyPiEnergyDataCache() override;
    CWatlyPiEnergyDataCache(const CWatlyPiEnergyDataCache&) = delete;
    CWatlyPiEnergyDataCache& operator=(const CWatlyPiEnergyDataCache&) = delete;

    // One daily and one monthly record per point, at the point's position
    // in the list, every slot 0.0 with flag 0.
    void Build(const CLongArray& point_ids);

    // The index of the point's records; -1 when the cache has none.
    int32_t FindIndex(int32_t point_id) const;
    int32_t GetSize() const { return daily_.GetSize(); }
    const WatlyDBDailyPiCacheData_t* GetDaily(int32_t i) const { return daily_.GetAt(i); }
    const WatlyDBMonthlyPiCacheData_t* GetMonthly(int32_t i) const { return monthly_.GetAt(i); }

private:
    void Clear();

    CUtlTime stamp_{0};
    CUtlPtrArray<WatlyDBDailyPiCacheData_t> daily_;
    CUtlPtrArray<WatlyDBMonthlyPiCacheData_t> monthly_;
    std::map<int32_t, int32_t> index_;
};
