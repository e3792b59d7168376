// The application configuration "/appConfig.xml": model type, display and
// buzzer settings, contact texts, periodic save times and the option
// switches, all directly inside "app"; the per-unit "option-qdx" flag may
// also stand inside a unit element.
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"
#include "stores/config/config_value.h"

// The keys of "/appConfig.xml" by their reader's numbers.
enum class AppConfigKey : int32_t {
    kNone = 0,
    kModelType,
    kPointSetup,
    kScreensaverType,
    kScreensaverWaitTime,
    kBacklightErrorOn,
    kGuiConfirmInfo,
    kDryOrderable,
    kErrorDetectLevel,
    kCommErrorReport,
    kErroutByTargetError,
    kSetPointLimit,
    kLuminanceLevel,
    kBuzzerVolume,
    kBuzzerDuration,
    kTouchVolume,
    kContactInfo1,
    kContactInfo2,
    kContactInfo3,
    kPowerType,
    kUpsPowerType,
    kMainPowerType,
    kSelfPowerType,
    kUpsCtrlByPc,
    kUpsInterval1,
    kUpsInterval2,
    kBootInterval,
    kPeriodicSave,
    kOpdWaitTime,
    kOptionEmgstop,
    kOptionSetback,
    kOptionLayout,
    kOptionWatly,
    kOptionLeakagecheck,
    kOptionWago,
    kOptionBacnetclient,
    kOptionQdx,
    kQdxDailyCalc,
    kQdxYearlyData,
    kQdxEhpAvailable,
    kQdxTscAvailable,
    kQdxGhpAvailable,
    kOptionChangeOver,
    kOptionHmo,
    kOptionTempLimit,
    kOptionSlidingTemp,
    kOptionTimerExtention,
    kOptionWeb,
    kWebPortNo,
    kOptionEmail,
    kOptionInterlock,
    kOptionDemand,
    kOptionEcoCtrl,
    kOptionDailyEco,
    kOptionTsCtrl,
    kOptionLnGateway,
    kOptionVistranavi,
    kOptionHws,
    kLangAlreadySet,
    kLocaleAlreadySet,
    kTimeAlreadySet,
    kTeDuration,
    kMemInterval,
    kLeakcheckStartTime,
    kLeakcheckEndTime,
    kHwsControlInfo,
};
inline constexpr int32_t kAppConfigKeyCount = 65;

class CSysInitAppConfig final : public CSysInitReader {
public:
    static constexpr int32_t kContactInfoCount = 3;
    static constexpr int32_t kPeriodicSaveCount = 4;

    // The defaults, then "/appConfig.xml".
    CSysInitAppConfig();
    ~CSysInitAppConfig() override = default;

    // The value of an integer or flag key (a flag reads 0 or 1); 0 for the
    // text, time-pair and per-unit keys and for any other number.
    int32_t GetValue(AppConfigKey key) const;
    bool IsSet(AppConfigKey key) const { return GetValue(key) != 0; }
    // Contact text 0..2; an empty text for any other index.
    const CBasicStr<char16_t>& GetContactInfo(int32_t index) const;
    // Periodic save time 0..3 as (hour, minute), (-1, -1) when unset or for
    // any other index.
    void GetPeriodicSave(int32_t index, int32_t* hour, int32_t* minute) const;
    // The "option-qdx" flag of unit 0..5; false for any other unit.
    bool IsQdxUnit(int32_t unit) const;

    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;

private:
    struct TimePair {
        int32_t hour = -1;
        int32_t minute = -1;
    };

    void ClearParseState() override;
    void SetDefaults();
    void Store(const CBasicStr<char>& value);

    int32_t m_Values[kAppConfigKeyCount + 1] = {};
    CBasicStr<char16_t> m_ContactInfo[kContactInfoCount];
    TimePair m_PeriodicSave[kPeriodicSaveCount];
    bool m_Qdx[kConfigUnitCount] = {};

    AppConfigKey m_Key = AppConfigKey::kNone;
    int32_t m_nLevel = 0;
    int32_t m_nPeriodicIndex = 0;
    int32_t m_nCurrentUnit = 0;
    int32_t m_nUnitCount = 0;
};
