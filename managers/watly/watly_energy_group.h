// Energy groups and energy types of the energy management: a group's member
// points with their yearly plan and result tables, and the energy types.
// The plan and result tables are kept as the stored blocks; nothing in this
// system reads their values.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/strings/basic_str.h"
#include "foundation/strings/utl_name.h"

class CUtlFFSFileExt;

struct WatlyDBEngyGrpPntInfo_t {
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// The yearly plan of one energy type: index (int32), then 30 year entries of
// 112 bytes (year 16-bit, value 16-bit, twelve 64-bit monthly values, twelve
// monthly flag bytes), little-endian.
struct WatlyDBEngyTypePlan_t {
    static constexpr int32_t kBytes = 3364;
    uint8_t block[kBytes] = {};
    // Index, years 2008 .. 2037, value 1, everything else 0.
    void SetDefaults(int32_t index);
};

// The yearly results of one energy type: index (int32), then 30 year entries
// of 132 bytes (year 16-bit, flag, padding, first total 64-bit, flag, three
// padding bytes, second total, twelve monthly values, twelve monthly flags).
struct WatlyDBEngyTypeResultSet_t {
    static constexpr int32_t kBytes = 3964;
    uint8_t block[kBytes] = {};
    // Index, years 2008 .. 2037, everything else 0.
    void SetDefaults(int32_t index);
};

// An energy type; the 8-byte values are held as the bytes read.
struct WatlyDBEngyType_t {
    int32_t id = 0;
    CBasicStr<char16_t> name;  // at most 16 characters
    int32_t value1 = 0;
    int32_t value2 = 0;
    uint8_t flag1 = 0;
    uint8_t amount1[8] = {};
    uint8_t flag2 = 0;
    uint8_t amount2[8] = {};

    // The 62-byte stored record.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);
};

class CWatlyEnergyGroup : public CFrmRootObject {
public:
    static constexpr int32_t kTypeCount = 5;
    static constexpr uint32_t kMaxMembers = 100;

    // Id -1, empty name, no members, the five default plans and results.
    CWatlyEnergyGroup();

    // One stored group read in place; false on a short read or a member
    // count outside 0..100.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file);

    int32_t GetId() const { return id_; }
    const CUtlName& GetName() const { return name_; }
    const CUtlObjArray<WatlyDBEngyGrpPntInfo_t>& GetMembers() const { return members_; }
    const WatlyDBEngyTypePlan_t& GetPlan(int32_t i) const { return plans_[i]; }
    const WatlyDBEngyTypeResultSet_t& GetResult(int32_t i) const { return results_[i]; }

private:
    int32_t id_ = -1;
    CUtlName name_;
    CUtlObjArray<WatlyDBEngyGrpPntInfo_t> members_;
    CUtlObjArray<WatlyDBEngyTypePlan_t> plans_{kTypeCount};
    CUtlObjArray<WatlyDBEngyTypeResultSet_t> results_{kTypeCount};
};
