// What the point model asks of the system configuration while it loads:
// this unit's number (0 the main unit), the system type, this controller's
// address on a network port, the set-point-limit setting, the error-detect
// level and whether BACnet devices without points are cleaned up.  One
// narrow place, so the loader, the ports and the network points read the
// configuration the same way.
#pragma once

#include <cstdint>

int32_t PointZorNo();
// 5 when not configured.
int32_t PointSystemType();
bool PointAllowsBACnetDevCleanup();
int32_t PointXrPortAddr(int32_t port);
bool PointIsSetPointLimit();
// True when the error-detect level is 3 (the default).
bool PointIsErrorDetectLevel3();
// True when the demand or the eco-control option is set (the outdoor
// units' capacity levels).
bool PointHasLevelOption();

// Whether this unit is the main unit.
inline bool IsMainUnit() {
    return PointZorNo() == 0;
}

// Tests and fuzz targets stand in for the configuration with fixed answers;
// null restores it.
struct PointConfigAnswers {
    int32_t zor_no = 0;
    int32_t system_type = 5;
    bool allows_bacnet_cleanup = true;
    int32_t xr_port_addr = 10;
    bool set_point_limit = false;
    bool error_detect_level3 = true;
    bool level_option = false;
};
void SetPointConfigAnswers(const PointConfigAnswers* answers);
