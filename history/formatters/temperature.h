// Set-point, temperature and analog value texts: a changed set point,
// set-point limit, recovery or setback differential, analog limit or
// hot-water temperature, printed in the user's temperature unit.  Each
// formatter serves the codes of one kind; false only for a code that is not
// one of them.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Cool and heat set-point limits: enabled with their range, or disabled.
bool FormatSetTempLimitEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                             const UserPrefs_t& prefs);
// A modified setting of a point: a number with its decimals and unit text,
// or a text as the controller wrote it.
bool FormatModifiedSettingEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                const UserPrefs_t& prefs);
// Recovery and setback differentials in whole degrees.
bool FormatTempDifferentialEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                 const UserPrefs_t& prefs);
// A modified hysteresis, maximum or minimum of an analog point.
bool FormatAnalogValueEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                            const UserPrefs_t& prefs);
// The maximum heated water temperature.
bool FormatMaxHotWaterTempEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                const UserPrefs_t& prefs);
