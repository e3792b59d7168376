/*
 * Fills the default plan and result blocks byte by byte and reads groups and energy types in
 * stored field order. The group's constructor gives each of its blocks the defaults, and Load then
 * overwrites the same object. A failed read therefore leaves the fields read before it changed.
 */
#include "managers/watly/watly_energy_group.h"

#include <algorithm>
#include <iterator>

#include "foundation/files/utl_ffs_file_ext.h"

namespace {

constexpr int32_t kYears = 30;
constexpr int32_t kFirstYear = 2008;
constexpr int32_t kPlanEntryBytes = 112;
constexpr int32_t kResultEntryBytes = 132;
constexpr int32_t kNameChars = 16;

// Shifting puts the lowest byte first whatever the host's byte order: 2008 (0x07D8) in 2 bytes
// becomes D8 07. Bits above the given width are dropped.
void PutLe(uint8_t* at, uint32_t value, int32_t bytes) {
    for (int32_t i = 0; i < bytes; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

}  // namespace

void WatlyDBEngyTypePlan_t::SetDefaults(int32_t index) {
    std::fill(std::begin(block), std::end(block), uint8_t{0});
    PutLe(block, static_cast<uint32_t>(index), 4);
    for (int32_t k = 0; k < kYears; ++k) {
        // The 4 index bytes come first, so entry 29 starts at 4 + 112 * 29 = 3252 and ends exactly
        // at kBytes, 3364.
        uint8_t* const entry = block + 4 + kPlanEntryBytes * k;
        PutLe(entry, static_cast<uint32_t>(kFirstYear + k), 2);
        PutLe(entry + 2, 1, 2);
    }
}

void WatlyDBEngyTypeResultSet_t::SetDefaults(int32_t index) {
    std::fill(std::begin(block), std::end(block), uint8_t{0});
    PutLe(block, static_cast<uint32_t>(index), 4);
    for (int32_t k = 0; k < kYears; ++k) {
        PutLe(block + 4 + kResultEntryBytes * k, static_cast<uint32_t>(kFirstYear + k), 2);
    }
}

bool WatlyDBEngyType_t::Load(CUtlFFSFileExt& file) {
    // The order of the operands is the stored order, and the first short read stops the chain.
    return file.ReadInt32(&id) && file.ReadWStr(kNameChars, name) && file.ReadInt32(&value1) &&
           file.ReadInt32(&value2) && file.ReadInt8(&flag1) && file.Read(8, amount1) == 8 &&
           file.ReadInt8(&flag2) && file.Read(8, amount2) == 8;
}

CWatlyEnergyGroup::CWatlyEnergyGroup() {
    for (int32_t i = 0; i < kTypeCount; ++i) {
        plans_[i].SetDefaults(i);
        results_[i].SetDefaults(i);
    }
}

bool CWatlyEnergyGroup::Load(CUtlFFSFileExt& file) {
    CBasicStr<char16_t> name;
    uint32_t count = 0;
    if (!file.ReadInt32(&id_) || !file.ReadWStr(kNameChars, name)) {
        return false;
    }
    name_.SetName(name);
    // The count is unsigned, so a stored negative number becomes a huge one and is refused before
    // the array is sized.
    if (!file.ReadInt32(&count) || count > kMaxMembers) {
        return false;
    }
    members_.SetSize(static_cast<int32_t>(count));
    for (int32_t i = 0; i < members_.GetSize(); ++i) {
        if (!file.ReadInt32(&members_[i].value1) || !file.ReadInt32(&members_[i].value2)) {
            return false;
        }
    }
    // All plans are stored ahead of the first result, so the two loops can't be merged.
    for (int32_t i = 0; i < kTypeCount; ++i) {
        if (file.Read(WatlyDBEngyTypePlan_t::kBytes, plans_[i].block) !=
            WatlyDBEngyTypePlan_t::kBytes) {
            return false;
        }
    }
    for (int32_t i = 0; i < kTypeCount; ++i) {
        if (file.Read(WatlyDBEngyTypeResultSet_t::kBytes, results_[i].block) !=
            WatlyDBEngyTypeResultSet_t::kBytes) {
            return false;
        }
    }
    return true;
}
