// Feeds arbitrary bytes to every configuration reader and asks every lookup
// afterwards, so that an index taken from the text that leaves its table
// shows up under the address sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "managers/config/net_user_passwd.h"
#include "managers/config/sys_init_app_config.h"
#include "managers/config/sys_init_bacnet_config.h"
#include "managers/config/sys_init_calib_config.h"
#include "managers/config/sys_init_net_config.h"
#include "managers/config/sys_init_sys_config.h"
#include "managers/config/sys_init_time_zone_config.h"
#include "managers/config/sys_init_xr_config.h"

// Runs one fuzz input through readers built afresh on each call, so nothing carries over from one
// input to the next. A failure shows either as a sanitizer report during a read or lookup, or as
// an abort when an answer breaks one of the ranges checked below.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Shift binds tighter than comparison, so the limit is 1 << 20 = 1048576 bytes. It also keeps
    // the cast of size to int32_t below in range.
    if (size > 1 << 20) {
        return 0;
    }
    CBasicStr<char> text(0);
    text.Append(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    CSysInitAppConfig app;
    CSysInitNetConfig net;
    CNetUserPasswd login;
    CSysInitSysConfig sys;
    CSysInitXrConfig xr;
    CSysInitTimeZoneConfig zone;
    CSysInitCalibConfig calib;
    CSysInitBACnetConfig bacnet;
    CSysInitReader* readers[] = {&app, &net, &login, &sys, &xr, &zone, &calib, &bacnet};
    for (CSysInitReader* reader : readers) {
        reader->Read(text);
    }
    unsigned sum = 0;
    // Starts one below the first unit and ends one past the last, so both out-of-range neighbours
    // are asked as well.
    for (int32_t i = -1; i <= kConfigUnitCount; ++i) {
        int32_t hour = 0;
        int32_t minute = 0;
        app.GetPeriodicSave(i, &hour, &minute);
        sum += static_cast<unsigned>(hour + minute) + app.IsQdxUnit(i);
        for (int32_t f = 0; f < kNetConfigFieldCount; ++f) {
            const char* field = net.GetField(i, static_cast<NetConfigField>(f));
            // Walks to the terminator, so a field that is null or not terminated inside its
            // storage is caught here.
            while (*field != 0) {
                sum += static_cast<unsigned char>(*field++);
            }
        }
        for (int32_t port = -1; port <= CSysInitXrConfig::kPortCount; ++port) {
            const int32_t address = xr.GetPortAddress(i, port);
            // A port address is -1 or a byte value 0..255, also for a unit or port outside the
            // tables.
            if (address < -1 || address > 255) {
                std::abort();
            }
            sum += static_cast<unsigned>(xr.GetPortType(i, port));
        }
    }
    // The login reader must report 2 entries whatever the text held.
    if (xr.GetUnitCount() < 0 || xr.GetUnitCount() > kConfigUnitCount || login.GetCount() != 2) {
        std::abort();
    }
    // Masking with 0 makes the result 0 for every input while still using sum.
    return static_cast<int>(sum & 0);
}
