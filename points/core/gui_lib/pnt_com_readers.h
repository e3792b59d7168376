// The kinds' records that the display helpers show without knowing the
// kinds: the analog-input, analog-output and pulse common settings of a
// point, and the record of a hot-water-supply group.  The point kinds (and
// the hot-water-supply manager) are built above the point model core, so
// each installs its reader at start; a type without a reader has no such
// record, and without the group reader no group is found.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"

class CMiraPoint;

// Each reader copies the record under the point's lock and returns true.
using AiComReader = bool (*)(CMiraPoint& point, AiCom_t& record);
using AoComReader = bool (*)(CMiraPoint& point, AoCom_t& record);
using PiComReader = bool (*)(CMiraPoint& point, PiCom_t& record);

// Type codes: analog inputs 16, 29 and 33; analog outputs 28 and 34; pulse
// points 5, 24 and 30.  A reader for another type is not installed; null
// removes one.
// Hook (a lower layer calling a higher one): the kind registry installs the
// readers of the kinds.
void SetAiComReader(int32_t type, AiComReader reader);
void SetAoComReader(int32_t type, AoComReader reader);
void SetPiComReader(int32_t type, PiComReader reader);

// What a point list shows of a hot-water-supply group: the second integer of
// its record and its 32-unit name.
struct HwsGroupListInfo_t {
    int32_t common_value = 0;
    char16_t name[32] = {};
};
// True with the group's record when a group has the identifier
// (GetHwsGroupInfo of the point manager, through the hot-water-supply
// manager).
using HwsGroupReader = bool (*)(int32_t group_id, HwsGroupListInfo_t& info);
// Hook (a lower layer calling a higher one): the start-up installs it.
void SetHwsGroupReader(HwsGroupReader reader);

// The installed readers' answers: false when the point's type has no reader
// (or no group reader is installed).
bool ReadAiCom(CMiraPoint& point, AiCom_t& record);
bool ReadAoCom(CMiraPoint& point, AoCom_t& record);
bool ReadPiCom(CMiraPoint& point, PiCom_t& record);
bool ReadHwsGroup(int32_t group_id, HwsGroupListInfo_t& info);
