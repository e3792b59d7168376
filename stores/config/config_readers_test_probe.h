// Every configuration reader side by side, for the tests and the fuzz target
// that feed one text to all of them and then ask every lookup, over and
// beyond its range.
#pragma once

#include <cstdint>
#include <cstring>

#include "stores/config/net_user_passwd.h"
#include "stores/config/sys_init_app_config.h"
#include "stores/config/sys_init_bacnet_config.h"
#include "stores/config/sys_init_calib_config.h"
#include "stores/config/sys_init_net_config.h"
#include "stores/config/sys_init_sys_config.h"
#include "stores/config/sys_init_time_zone_config.h"
#include "stores/config/sys_init_xr_config.h"

// Holds one reader of each kind. The probe below asks only app, net, login and xr, because the
// other four have no tables; they are here so that Read puts the same text through their parsers
// too.
struct ConfigReaders {
    CSysInitAppConfig app;
    CSysInitNetConfig net;
    CNetUserPasswd login;
    CSysInitSysConfig sys;
    CSysInitXrConfig xr;
    CSysInitTimeZoneConfig zone;
    CSysInitCalibConfig calib;
    CSysInitBACnetConfig bacnet;

    void Read(const CBasicStr<char>& text) {
        // Pointers to the shared base let one loop feed all eight. A reader added as a member must
        // be added here as well, or it never sees the text.
        CSysInitReader* readers[] = {&app, &net, &login, &sys, &xr, &zone, &calib, &bacnet};
        for (CSysInitReader* reader : readers) {
            reader->Read(text);
        }
    }
};

// Asks every lookup of the readers that have tables; false when an answer
// lies outside its range.
inline bool ProbeConfigReaders(const CSysInitAppConfig& app, const CSysInitNetConfig& net,
                               const CNetUserPasswd& login, const CSysInitXrConfig& xr) {
    // The checks are joined with &=, which does not short-circuit, so every lookup still runs
    // after one has failed.
    bool sound = true;
    // The answers are dropped, since only the table access matters here. The keys run from -1 to
    // the count + 1, so both ends are overstepped.
    for (int32_t key = -1; key <= kAppConfigKeyCount + 1; ++key) {
        (void)app.GetValue(static_cast<AppConfigKey>(key));
    }
    // Units -1 and 6 lie just outside the valid 0..5.
    for (int32_t i = -1; i <= kConfigUnitCount; ++i) {
        int32_t hour = 0;
        int32_t minute = 0;
        app.GetPeriodicSave(i, &hour, &minute);
        // Either both parts are -1 or both form a time of day; -1 with minute 30 fails.
        sound &= (hour == -1 && minute == -1) ||
                 (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59);
        sound &= app.GetContactInfo(i).GetLength() >= 0;
        (void)app.IsQdxUnit(i);
        for (int32_t f = 0; f < kNetConfigFieldCount; ++f) {
            // The length also shows that the field is terminated within its 64 bytes.
            sound &= std::strlen(net.GetField(i, static_cast<NetConfigField>(f))) <= 63;
        }
        (void)login.GetEntry(i);
        for (int32_t port = -1; port <= CSysInitXrConfig::kPortCount; ++port) {
            const int32_t address = xr.GetPortAddress(i, port);
            sound &= address >= -1 && address <= 255;
            (void)xr.IsPortConfigured(i, port);
            (void)xr.GetPortType(i, port);
        }
    }
    sound &= xr.GetUnitCount() >= 0 && xr.GetUnitCount() <= kConfigUnitCount;
    // No text may change the number of entries, since the login file can only rewrite entry 0.
    sound &= login.GetCount() == CNetUserPasswd::kDefaultEntryCount;
    sound &=
        std::strlen(login.GetEntry(0)->name) <= 63 && std::strlen(login.GetEntry(0)->passwd) <= 63;
    return sound;
}

inline bool ProbeConfigReaders(const ConfigReaders& readers) {
    return ProbeConfigReaders(readers.app, readers.net, readers.login, readers.xr);
}
