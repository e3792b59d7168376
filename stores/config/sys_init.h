// The system configuration: made once at start from the controller's XML
// configuration files and asked afterwards for this unit's number, the
// system type, this controller's address on each network port, the model
// type and the option switches.  Its construction also sets the process
// time zone.
//
// Every getter reads the one configuration object and ends the process
// through fatalError when none was made; those that say so take the
// object's lock.
#pragma once

#include <cstdint>

#include "foundation/framework/abst_object.h"
#include "stores/config/sys_init_app_config.h"
#include "stores/config/sys_init_bacnet_config.h"
#include "stores/config/sys_init_calib_config.h"
#include "stores/config/sys_init_io_config.h"
#include "stores/config/sys_init_net_config.h"
#include "stores/config/sys_init_sys_config.h"
#include "stores/config/sys_init_time_zone_config.h"
#include "stores/config/sys_init_xr_config.h"

class CSysInit : public CFrmAbstObject {
public:
    // Reads every configuration file in turn and sets the process zone; the
    // first object made becomes the configuration object.
    CSysInit();
    ~CSysInit() override;
    CSysInit(const CSysInit&) = delete;
    CSysInit& operator=(const CSysInit&) = delete;

    // Makes the configuration object when there is none yet and sets the
    // system unit count from the Xr configuration; a later call does nothing.
    static void create();
    // The configuration object; fatalError when none was made.
    static CSysInit* getObj();

    static int32_t GetSystemType();
    static int32_t GetZorNo();
    // This controller's address 0..255 on a network port: the configured
    // address of the port (unit 0, or unit zor-no on system type 2), else
    // 15 on system type 0, 10 on 1 and 5, 4 on 2; 31 on any other type.
    static int32_t GetXrPortAddr(int32_t port);  // locked
    static bool IsType2Model2x();
    static SysInitCalibParams_t GetCalibParams();  // locked
    static int32_t GetModelType();                 // locked
    static int32_t GetScreensaverType();           // locked
    static int32_t GetScreensaverWaitTime();       // locked
    static bool IsBacklightErrorOn();              // locked
    static bool IsDryOrderable();                  // locked
    static bool IsErrorDetectLevel3();             // locked
    static bool IsSetPointLimit();                 // locked
    static int32_t GetLuminanceLevel();            // locked
    static int32_t GetBuzzerVolume();              // locked
    static int32_t GetBuzzerDuration();            // locked
    static int32_t GetTouchVolume();               // locked
    static int32_t GetOpdWaitTime();               // locked
    static bool IsOptionSetback();                 // locked
    static bool AllowsBACnetDevCleanup();          // locked; always true
    static bool IsOptionHmo();                     // locked
    static bool IsOptionTempLimit();               // locked
    static int32_t GetTeDuration();                // locked
    static bool IsOptionDemand();                  // locked
    static bool IsOptionEcoCtrl();                 // locked
    static int32_t GetOptionHws();                 // locked
    // The option-hws flag is 1 and port 0's address is 10.
    static bool IsHwsSystem();
    // The option-hws flag is set, port 0's address is 10 and a configured
    // port of unit 0 has port type 1 (the scan locked).
    static bool HasHwsPort();

    // The parts, for their own values.
    const CSysInitXrConfig& GetXrConfig() const { return m_XrConfig; }
    const CSysInitSysConfig& GetSysConfig() const { return m_SysConfig; }
    const CSysInitNetConfig& GetNetConfig() const { return m_NetConfig; }
    const CSysInitTimeZoneConfig& GetTimeZoneConfig() const { return m_TimeZoneConfig; }
    const CSysInitCalibConfig& GetCalibConfig() const { return m_CalibConfig; }
    const CSysInitAppConfig& GetAppConfig() const { return m_AppConfig; }
    const CSysInitBACnetConfig& GetBACnetConfig() const { return m_BACnetConfig; }

private:
    // The value of an application key, read under the lock.
    static int32_t AppValue(AppConfigKey key);

    CSysInitXrConfig m_XrConfig;
    CSysInitSysConfig m_SysConfig;
    CSysInitNetConfig m_NetConfig;
    CSysInitTimeZoneConfig m_TimeZoneConfig;
    CSysInitCalibConfig m_CalibConfig;
    CSysInitIoConfig m_IoConfig;
    CSysInitAppConfig m_AppConfig;
    CSysInitBACnetConfig m_BACnetConfig;
};

// This unit's number: read from the configuration object on first use and
// remembered (-1 until then); 0 is the main unit, any other a sub unit.
int32_t GetMyZorNo();

// Makes the zone configuration the process zone: UTC = local + the bias in
// minutes, with the yearly daylight-saving rule when has-dst is set.
void ApplyTimeZone(const CSysInitTimeZoneConfig& zone);
