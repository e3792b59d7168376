// The row records of the energy-data export: one record per kept dump row of
// a managed point, in the layout of the point's block.  Every record begins
// with its time, broken down in the settings file's zone (a record not yet
// filled holds time 0).
#pragma once

#include <cstdint>

#include "foundation/time/utl_time.h"

// Indoor units: 14 values a row (value 13 unused).
struct WatlyInnerCSVData_t {
    CUtlTime time{0};
    float set_point_average = 0;  // -50 .. 50
    float set_point_maximum = 0;
    float set_point_minimum = 0;
    bool suction_present = false;
    float suction_average = 0;  // -50 .. 120
    float suction_maximum = 0;
    float suction_minimum = 0;
    uint8_t first_minutes = 0;  // at most 60; shown in no column
    uint8_t cool_minutes = 0;   // at most 60
    uint8_t heat_minutes = 0;   // at most 60
    uint8_t fan_minutes = 0;    // at most 60
    uint8_t dry_minutes = 0;    // not limited
    int32_t switch_count = 0;   // 0 .. 9999
};

// Chillers: 13 values a row (value 12 unused).
struct WatlyChillerCSVData_t {
    CUtlTime time{0};
    uint8_t first_minutes = 0;  // at most 60; shown in no column
    uint8_t cool_minutes = 0;   // at most 60
    uint8_t heat_minutes = 0;   // at most 60
    int32_t switch_count = 0;   // 0 .. 9999
    bool inlet_present = false;
    float inlet_average = 0;  // -50 .. 120
    float inlet_maximum = 0;
    float inlet_minimum = 0;
    bool outlet_present = false;
    float outlet_average = 0;  // -50 .. 120
    float outlet_maximum = 0;
    float outlet_minimum = 0;
};

// Ventilators, desiccant ventilation units and digital points: 2 values a row.
struct WatlyRunCSVData_t {
    CUtlTime time{0};
    uint8_t minutes = 0;       // at most 60
    int32_t switch_count = 0;  // 0 .. 9999
};
using WatlyHRVCSVData_t = WatlyRunCSVData_t;
using WatlyArvenaCSVData_t = WatlyRunCSVData_t;
using WatlyDioCSVData_t = WatlyRunCSVData_t;

// Pulse points: 1 value a row.
struct WatlyPiCSVData_t {
    CUtlTime time{0};
    double meter_value = 0;  // 0 .. 999,999.99
};

// Analog points: 2 values a row (value 1 unused).
struct WatlyAiCSVData_t {
    CUtlTime time{0};
    float analog_average = 0;  // -100,000 .. 100,000
};
