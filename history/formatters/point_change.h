// The event texts of a change made on one point: the hot-water-supply
// settings of a group (lower limit level, water temperature, supply power,
// main tank) and the operation of an air-conditioning unit (start and stop,
// mode, set point, fan speed, airflow direction, remote-controller
// permissions), each followed by the point's Port, Address and ID.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Fills the texts of the record's code; true for every code of the family
// (a value outside its list adds no text), false for a code it does not
// serve.
bool FormatPointChange(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                       const UserPrefs_t& prefs);
