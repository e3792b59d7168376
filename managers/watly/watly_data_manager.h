// The energy-management data manager: energy groups and types, operation
// rules, the setup record of the indoor units and the pulse-input cache,
// loaded once at start from three stored files, each falling back to its
// defaults when it is missing or rejected.  Nothing reads the loaded values
// afterwards; the energy-data export's row fetchers, which read only the
// table store, run side by side without the manager's lock.
#pragma once

#include <cstdint>

#include "foundation/containers/obj_array.h"
#include "foundation/framework/abst_object.h"
#include "foundation/strings/basic_str.h"
#include "managers/watly/watly_energy_group.h"
#include "managers/watly/watly_operation_rule.h"
#include "managers/watly/watly_pi_cache.h"
#include "points/point_model.h"

// One setup entry per indoor-unit point.
struct WatlyDBRoomtempInfo_t {
    int32_t point_id = -1;
    int32_t value1 = 0;
    int32_t value2 = -1;
};

// How the reading of one of the manager's stored files ended.
enum class WatlyStoredRead { kNotOpened, kRejected, kTaken };

class CWatlyDataManager : public CFrmAbstObject {
public:
    static constexpr int32_t kSetupTextCount = 4;

    // Loads the three files (or their defaults) and builds the cache of the
    // model's pulse inputs; the setup's defaults have an entry per indoor
    // unit of the model.
    explicit CWatlyDataManager(const PointModel& points);
    ~CWatlyDataManager() override;
    CWatlyDataManager(const CWatlyDataManager&) = delete;
    CWatlyDataManager& operator=(const CWatlyDataManager&) = delete;

    // Makes the manager of the system's point model on the first call and
    // keeps it for the process; later calls return it.  An object that cannot be made is a fatal
    // report.
    static CWatlyDataManager* create();

    // What was loaded (read by the tests; the system reads none of it).
    const CUtlObjArray<CWatlyEnergyGroup>& GetGroups() const { return groups_; }
    const CUtlObjArray<WatlyDBEngyType_t>& GetEnergyTypes() const { return energy_types_; }
    const CUtlObjArray<CWatlyOperationRule>& GetRules() const { return rules_; }
    int32_t GetRuleSetting() const { return rule_setting_; }
    const CBasicStr<char16_t>& GetSetupText(int32_t i) const { return setup_texts_[i]; }
    uint8_t GetSetupFlag() const { return setup_flag_; }
    int32_t GetSetupValue() const { return setup_value_; }
    const CUtlObjArray<WatlyDBRoomtempInfo_t>& GetSetupEntries() const { return setup_entries_; }
    const CWatlyPiEnergyDataCache& GetPiCache() const { return pi_cache_; }

private:
    [[nodiscard]] bool LoadYojitsu();
    void SetYojitsuDefaults();
    // A file that does not open leaves the rules as they were made.
    [[nodiscard]] WatlyStoredRead LoadUnyou();
    // The two default rules; over rules a rejected file may have changed,
    // they are reset first.
    void SetUnyouDefaults(bool reset);
    // Reads the stored setup over its defaults, which must stand already;
    // a file that does not open leaves them untouched, one that is rejected
    // after it opened may have changed them.
    [[nodiscard]] WatlyStoredRead LoadSetup();
    void SetSetupDefaults(const PointModel& points);
    void BuildPiCache(const PointModel& points);

    // No slots made ahead: a group holds 36 kB of plans and results, and
    // the stored file's count is known when it is read.
    CUtlObjArray<CWatlyEnergyGroup> groups_{0, 32};
    // Sized to the stored file's count, or to the three default types.
    CUtlObjArray<WatlyDBEngyType_t> energy_types_{0, 32};
    // Room for the two default rules; a stored file's count (at most 10)
    // grows it to that count.
    CUtlObjArray<CWatlyOperationRule> rules_{2, 32};
    int32_t rule_setting_ = 3;
    CBasicStr<char16_t> setup_texts_[kSetupTextCount];
    uint8_t setup_flag_ = 0;
    int32_t setup_value_ = 1;
    // Sized to the indoor units there are when the defaults are set.
    CUtlObjArray<WatlyDBRoomtempInfo_t> setup_entries_{0, 32};
    CWatlyPiEnergyDataCache pi_cache_;
};

// The manager made by create, or null before.
CWatlyDataManager* GetWatlyDataManager();
