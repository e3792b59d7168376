// The three stored files of the energy-data manager.  Each is read through
// the typed little-endian reads of the controller file system; a file that
// does not open, has another magic text, a count out of range, a short read
// or a record that does not load is rejected whole and gets its defaults.
#include <iterator>

#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "managers/watly/watly_data_manager.h"

namespace {

constexpr char kYojitsuPath[] = "/FLASH/WatlyYojitsu.dat";
constexpr char kYojitsuMagic[] = "WatlyYojitsu Ver.1";
constexpr uint32_t kMaxGroups = 30;
constexpr uint32_t kMaxEnergyTypes = 30;

constexpr char kUnyouPath[] = "/FLASH/WatlyUnyou.dat";
constexpr char kUnyouMagic[] = "WatlyUnyou Ver.1";
constexpr uint32_t kMaxRules = 10;
constexpr int32_t kDefaultRuleSetting = 3;

constexpr char kSetupPath[] = "/FLASH/WatlySESetup.dat";
constexpr char kSetupMagic[] = "WatlySESetup Ver.1";
constexpr int32_t kSetupTextChars[CWatlyDataManager::kSetupTextCount] = {16, 8, 8, 8};
constexpr uint32_t kMaxSetupEntries = 512;
constexpr int32_t kIndoorArea = 2;

constexpr int32_t kWeekPatterns = 7;  // Sunday .. Saturday

// Opens the stored file, runs the reader on it and closes it.
template <class Reader>
WatlyStoredRead ReadStoredFile(const char* path, Reader read) {
    CUtlFFSFileExt file;
    if (file.Open(path, kFfsRead) != 0) {
        return WatlyStoredRead::kNotOpened;
    }
    const bool accepted = read(file);
    (void)file.Close();  // a file only read: its close loses nothing
    return accepted ? WatlyStoredRead::kTaken : WatlyStoredRead::kRejected;
}

// Makes a rule as made (or reset) one of the defaults, in place: every
// weekday pattern with one entry from 09:00 to 21:00, its three bytes set to
// the value.
void SetDefaultRule(CWatlyOperationRule& rule, int32_t kind, int32_t name_message, uint8_t value) {
    rule.SetKind(kind);
    rule.GetName().SetStringId(name_message);
    CWatlyConst::OperationRuleInfo_t entry = CWatlyConst::GetDefaultOperationRule();
    entry.period = CUtlPeriod(9, 0, 21, 0);
    entry.value1 = value;
    entry.value2 = value;
    entry.value3 = value;
    for (int32_t i = 0; i < kWeekPatterns; ++i) {
        rule.GetPattern(i).GetDetails().AddRule(entry);
    }
}

}  // namespace

bool CWatlyDataManager::LoadYojitsu() {
    return ReadStoredFile(kYojitsuPath, [this](CUtlFFSFileExt& file) {
               uint32_t groups = 0;
               if (!file.CheckMagic(kYojitsuMagic) || !file.ReadInt32(&groups) ||
                   groups > kMaxGroups) {
                   return false;
               }
               groups_.SetSize(static_cast<int32_t>(groups));
               for (int32_t i = 0; i < groups_.GetSize(); ++i) {
                   if (!groups_[i].Load(file)) {
                       return false;
                   }
               }
               uint32_t types = 0;
               if (!file.ReadInt32(&types) || types > kMaxEnergyTypes) {
                   return false;
               }
               energy_types_.SetSize(static_cast<int32_t>(types));
               for (int32_t i = 0; i < energy_types_.GetSize(); ++i) {
                   if (!energy_types_[i].Load(file)) {
                       return false;
                   }
               }
               return true;
           }) == WatlyStoredRead::kTaken;
}

void CWatlyDataManager::SetYojitsuDefaults() {
    groups_.SetSize(0);
    constexpr struct {
        int32_t id, value1, value2;
    } kDefaultTypes[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 1}};
    constexpr int32_t kDefaultTypeCount = static_cast<int32_t>(std::size(kDefaultTypes));
    // Every slot is given a whole new value: one kept from a file read in
    // part holds what was read.
    energy_types_.SetSize(kDefaultTypeCount);
    for (int32_t i = 0; i < kDefaultTypeCount; ++i) {
        WatlyDBEngyType_t type;
        type.id = kDefaultTypes[i].id;
        type.value1 = kDefaultTypes[i].value1;
        type.value2 = kDefaultTypes[i].value2;
        energy_types_[i] = type;
    }
}

WatlyStoredRead CWatlyDataManager::LoadUnyou() {
    return ReadStoredFile(kUnyouPath, [this](CUtlFFSFileExt& file) {
        uint32_t rules = 0;
        if (!file.CheckMagic(kUnyouMagic) || !file.ReadInt32(&rules) || rules > kMaxRules) {
            return false;
        }
        rules_.SetSize(static_cast<int32_t>(rules));
        for (int32_t i = 0; i < rules_.GetSize(); ++i) {
            if (!rules_[i].Load(file)) {
                return false;
            }
        }
        return file.ReadInt32(&rule_setting_);
    });
}

void CWatlyDataManager::SetUnyouDefaults(bool reset) {
    rules_.SetSize(2);
    if (reset) {
        rules_[0].Reset();
        rules_[1].Reset();
    }
    SetDefaultRule(rules_[0], CWatlyOperationRule::kFailureToTurnOff, kMsgFailureToTurnOff, 0);
    SetDefaultRule(rules_[1], CWatlyOperationRule::kSetpointGap, kMsgSetpointGap, 1);
    rule_setting_ = kDefaultRuleSetting;
}

WatlyStoredRead CWatlyDataManager::LoadSetup() {
    return ReadStoredFile(kSetupPath, [this](CUtlFFSFileExt& file) {
        if (!file.CheckMagic(kSetupMagic)) {
            return false;
        }
        for (int32_t i = 0; i < kSetupTextCount; ++i) {
            if (!file.ReadWStr(kSetupTextChars[i], setup_texts_[i])) {
                return false;
            }
        }
        uint32_t count = 0;
        if (!file.ReadInt8(&setup_flag_) || !file.ReadInt32(&setup_value_) ||
            !file.ReadInt32(&count) || count > kMaxSetupEntries) {
            return false;
        }
        for (uint32_t k = 0; k < count; ++k) {
            WatlyDBRoomtempInfo_t stored;
            if (!file.ReadInt32(&stored.point_id) || !file.ReadInt32(&stored.value1) ||
                !file.ReadInt32(&stored.value2)) {
                return false;
            }
            // Only points that have a default entry take stored values.
            for (int32_t i = 0; i < setup_entries_.GetSize(); ++i) {
                if (setup_entries_[i].point_id == stored.point_id) {
                    setup_entries_[i] = stored;
                    break;
                }
            }
        }
        return true;
    });
}

void CWatlyDataManager::SetSetupDefaults(const PointModel& points) {
    for (CBasicStr<char16_t>& text : setup_texts_) {
        text.Empty();
    }
    setup_flag_ = 0;
    setup_value_ = 1;
    CLongArray indoor;
    points.GetAreaPntList(indoor, kIndoorArea);
    setup_entries_.SetSize(indoor.GetSize());
    for (int32_t i = 0; i < indoor.GetSize(); ++i) {
        WatlyDBRoomtempInfo_t entry;
        entry.point_id = indoor[i];
        setup_entries_[i] = entry;
    }
}
