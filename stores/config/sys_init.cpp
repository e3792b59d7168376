/*
 * Gathers the configuration readers in one process-wide object and answers questions about the
 * settings through static functions. create must run before any of them, since getObj ends in
 * fatalError without an object. Most lookups take a guard on the object for a single read, and
 * some answers combine several such reads. Building the object also sets the time zone of the
 * process.
 */
#include "stores/config/sys_init.h"

#include <atomic>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "platform/time_zone.h"

namespace {

CSysInit* g_sys_init = nullptr;
// -1 means that the number has not been fetched yet.
std::atomic<int32_t> g_my_zor_no{-1};

// The largest Xr unit count that the system unit count takes.
constexpr int32_t kLargestUnitCount = 5;
constexpr int32_t kHwsPortAddress = 10;

}  // namespace

CSysInit::CSysInit() {
    // The parts have read their files in the order of the members; the
    // zone is applied whether or not its file exists.
    ApplyTimeZone(m_TimeZoneConfig);
    // The first object publishes itself here, so create needs no assignment of its own. A later
    // object still applies its time zone but does not take the place of the first.
    if (g_sys_init == nullptr) {
        g_sys_init = this;
    }
}

CSysInit::~CSysInit() {
    // Only the published object clears the pointer; destroying another one leaves it in place.
    if (g_sys_init == this) {
        g_sys_init = nullptr;
    }
}

void CSysInit::create() {
    if (g_sys_init != nullptr) {
        return;
    }
    auto* config = new (std::nothrow) CSysInit();
    if (config == nullptr) {
        fatalError();
    }
    const int32_t count = config->m_XrConfig.GetUnitCount();
    // The system file carries no unit count, so it is taken from the Xr reader: 3 stays 3, while 0
    // or 6 becomes 1.
    config->m_SysConfig.SetUnitCount(count >= 1 && count <= kLargestUnitCount ? count : 1);
    config->m_NetConfig.SetReserved(0);
}

CSysInit* CSysInit::getObj() {
    if (g_sys_init == nullptr) {
        fatalError();
    }
    return g_sys_init;
}

int32_t CSysInit::GetSystemType() {
    return getObj()->m_SysConfig.GetSystemType();
}

int32_t CSysInit::GetZorNo() {
    return getObj()->m_SysConfig.GetZorNo();
}

// The system type picks the unit to look in and the address to answer when that port is not
// configured. Types 0, 1 and 5 look in unit 0, type 2 in the unit given by its own number, and any
// other type answers 31 without looking.
int32_t CSysInit::GetXrPortAddr(int32_t port) {
    CSysInit* config = getObj();
    CUtlSemaphore guard(config);
    const CSysInitXrConfig& xr = config->m_XrConfig;
    int32_t unit = 0;
    int32_t fallback = 31;
    switch (config->m_SysConfig.GetSystemType()) {
        case 0:
            fallback = 15;
            break;
        case 1:
        case 5:
            fallback = 10;
            break;
        case 2:
            unit = config->m_SysConfig.GetZorNo();
            fallback = 4;
            break;
        default:
            return 31;
    }
    return xr.IsPortConfigured(unit, port) ? xr.GetPortAddress(unit, port) : fallback;
}

bool CSysInit::IsType2Model2x() {
    if (GetSystemType() != 2) {
        return false;
    }
    const int32_t model = GetModelType();
    // A model of -1 is accepted along with 20 and 21.
    return model == 20 || model == 21 || model == -1;
}

SysInitCalibParams_t CSysInit::GetCalibParams() {
    CSysInit* config = getObj();
    CUtlSemaphore guard(config);
    // The result is copied while the guard is still held, so the caller gets six values that
    // belong together.
    return config->m_CalibConfig.GetParams();
}

// The guard ends with this call, so a caller that asks for two values makes two separate reads.
int32_t CSysInit::AppValue(AppConfigKey key) {
    CSysInit* config = getObj();
    CUtlSemaphore guard(config);
    return config->m_AppConfig.GetValue(key);
}

int32_t CSysInit::GetModelType() {
    return AppValue(AppConfigKey::kModelType);
}
int32_t CSysInit::GetScreensaverType() {
    return AppValue(AppConfigKey::kScreensaverType);
}
int32_t CSysInit::GetScreensaverWaitTime() {
    return AppValue(AppConfigKey::kScreensaverWaitTime);
}
bool CSysInit::IsBacklightErrorOn() {
    return AppValue(AppConfigKey::kBacklightErrorOn) != 0;
}
bool CSysInit::IsDryOrderable() {
    return AppValue(AppConfigKey::kDryOrderable) != 0;
}
bool CSysInit::IsErrorDetectLevel3() {
    return AppValue(AppConfigKey::kErrorDetectLevel) == 3;
}
bool CSysInit::IsSetPointLimit() {
    return AppValue(AppConfigKey::kSetPointLimit) != 0;
}
int32_t CSysInit::GetLuminanceLevel() {
    return AppValue(AppConfigKey::kLuminanceLevel);
}
int32_t CSysInit::GetBuzzerVolume() {
    return AppValue(AppConfigKey::kBuzzerVolume);
}
int32_t CSysInit::GetBuzzerDuration() {
    return AppValue(AppConfigKey::kBuzzerDuration);
}
int32_t CSysInit::GetTouchVolume() {
    return AppValue(AppConfigKey::kTouchVolume);
}
int32_t CSysInit::GetOpdWaitTime() {
    return AppValue(AppConfigKey::kOpdWaitTime);
}
bool CSysInit::IsOptionSetback() {
    return AppValue(AppConfigKey::kOptionSetback) != 0;
}
bool CSysInit::IsOptionHmo() {
    return AppValue(AppConfigKey::kOptionHmo) != 0;
}
bool CSysInit::IsOptionTempLimit() {
    return AppValue(AppConfigKey::kOptionTempLimit) != 0;
}
int32_t CSysInit::GetTeDuration() {
    return AppValue(AppConfigKey::kTeDuration);
}
bool CSysInit::IsOptionDemand() {
    return AppValue(AppConfigKey::kOptionDemand) != 0;
}
bool CSysInit::IsOptionEcoCtrl() {
    return AppValue(AppConfigKey::kOptionEcoCtrl) != 0;
}
int32_t CSysInit::GetOptionHws() {
    return AppValue(AppConfigKey::kOptionHws);
}

bool CSysInit::AllowsBACnetDevCleanup() {
    CSysInit* config = getObj();
    CUtlSemaphore guard(config);
    return true;
}

bool CSysInit::IsHwsSystem() {
    // For types 1 and 5 an unconfigured port 0 answers 10 and so passes the address test as well.
    return GetOptionHws() == 1 && GetXrPortAddr(0) == kHwsPortAddress;
}

// Unlike IsHwsSystem, this accepts any option value other than 0, but it also wants a configured
// port of type 1 in unit 0.
bool CSysInit::HasHwsPort() {
    if (GetOptionHws() == 0 || GetXrPortAddr(0) != kHwsPortAddress) {
        return false;
    }
    // The guard is taken only now, after both calls above have released theirs.
    CSysInit* config = getObj();
    CUtlSemaphore guard(config);
    const CSysInitXrConfig& xr = config->m_XrConfig;
    for (int32_t port = 0; port < CSysInitXrConfig::kPortCount; ++port) {
        if (xr.IsPortConfigured(0, port) && xr.GetPortType(0, port) == 1) {
            return true;
        }
    }
    return false;
}

// Remembers the number after the first call, so later calls need no object. Two threads arriving
// together may both fetch it, and each stores what it read. A configured number of -1 looks like
// "not fetched" and is read again on every call.
int32_t GetMyZorNo() {
    int32_t unit = g_my_zor_no.load(std::memory_order_relaxed);
    if (unit == -1) {
        unit = CSysInit::GetZorNo();
        g_my_zor_no.store(unit, std::memory_order_relaxed);
    }
    return unit;
}

void ApplyTimeZone(const CSysInitTimeZoneConfig& zone) {
    // The bias goes to the process zone as minutes, so a bias of less than
    // an hour keeps its sign.
    if (zone.GetHasDst() == 0) {
        // Without rules the process zone gets the bias alone.
        platform::SetProcessTimeZone(zone.GetTimeBias());
        return;
    }
    const auto rule = [](const TimeZoneRule_t& r) {
        return platform::ProcessDstRule{r.month, r.week, r.wday, r.hour};
    };
    const platform::ProcessDstRule start = rule(zone.GetStart());
    const platform::ProcessDstRule end = rule(zone.GetEnd());
    // Both rules are locals passed by address, so they have to stay alive until the call returns.
    platform::SetProcessTimeZone(zone.GetTimeBias(), &start, &end);
}
