// Small records of the point base: the source of an operation, the latest
// malfunction and the report state of building-automation malfunction
// reports.
#pragma once

#include <cstdint>

// Who asks for an operation.  Sources of kind 6 or 20 may operate a point
// whose data control is off; a point's own operations use {0, 0, 1}.
struct OpSource_t {
    uint8_t kind = 0;
    int32_t id = 0;
    uint8_t flag = 1;

    bool operator==(const OpSource_t&) const = default;
};

// The latest malfunction: a status bit (1 or 2, error code 0) or an error
// code (status bit 0), stamped with its time.
struct MalfuncRecord_t {
    int32_t time = 0;
    int32_t status_bit = 0;
    int32_t error_code = 0;

    bool operator==(const MalfuncRecord_t&) const = default;
};

// The one malfunction report a point keeps: pending -1 when none is kept,
// 0 once sent; the kind is the report's bit of the ba-malfunc setting.
struct BaReportState_t {
    int32_t pending = -1;
    int32_t kind = 0;
    int32_t error_code = 0;
    int32_t time = 0;

    bool operator==(const BaReportState_t&) const = default;
};
