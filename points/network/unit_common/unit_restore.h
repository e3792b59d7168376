// The after-load restore of the indoor-type units (indoor unit, ventilator,
// air-handling unit, chiller, desiccant ventilator): by the Wat restore mode
// of its record, what the unit applies when it starts is taken from the
// stored operation or set to on or off, and the restore request is raised.
// One table serves every indoor-type kind.
#pragma once

#include <cstdint>

#include "points/core/requests/unit_operation.h"
#include "points/network/inner/inner_unit_records.h"

// The restore request that the point then sets (SetRestoreRequest), or
// kNoRestoreRequest when the mode asks for none.
inline constexpr int32_t kNoRestoreRequest = -1;

// Applies the restore mode to the restore operation:
//   0: the stored operation is copied; request 1, or 255 when the stored
//      operation knows no state (its on/off-given byte is 255);
//   1, 4: request 1;
//   2, 3: the on/off given with 1 (on) or 0 (off); request 1;
//   any other mode: nothing.
int32_t ApplyWatRestoreMode(int32_t mode, const XrInnerOperation_t& stored,
                            XrInnerOperation_t& restore);

// Takes every item of the operation whose given byte is 1 (with its given
// byte) into the restore operation, and a keep-values request; the wind
// direction only where the kind has one.
void MergeRestoreOperation(const XrInnerOperation_t& operation, XrInnerOperation_t& restore,
                           bool with_direction);

// The stored operation of the restore from what the unit reports: the
// on/off (0 or 1; given 1, or 255 while the poll is not valid), the mode and
// the set point of its status record and the three rkk values, each given.
// The kind fills the items it keeps beyond these.
void StoreReportedOperation(XrInnerOperation_t& stored, int32_t on_off, bool poll_valid,
                            const XrInnerStatus_t& status, const uint8_t (&rkk)[3]);
