// The event formatters by slot.  Every event code that the event table hands
// to a formatter names a slot here; several codes may share one.  A slot
// whose formatter is not part of the system holds null, and a record whose
// code leads there is rejected.
#pragma once

#include <cstdint>

#include "history/history_texts.h"

// The families of formatters, each a group of events of one kind.
enum class FormatterFamily : uint8_t {
    kSettingValue,   // settings with a value: a text, a number with unit, on/off
    kSettingChoice,  // settings chosen from lists, date and time
    kPortUnitComm,   // port, unit and communication errors
    kPointChange,    // point setting and operation changes
    kTwoState,       // on/off, start/stop, enabled/disabled
    kChoiceList,     // a head and the text chosen by a code
    kTemperature,    // set points, temperatures and analog values
    kPowerMetering,  // power limit, peak cut and metering
    kHotWater,       // hot-water equipment
    kManagement,     // management, network and maintenance
    kCount,
};

struct FormatterSlot_t {
    FormatterFamily family;
    uint32_t code;          // the lowest event code the formatter serves
    EventFormatter format;  // null while the formatter is missing
};

inline constexpr int32_t kEventFormatterCount = 154;
extern const FormatterSlot_t kEventFormatters[kEventFormatterCount];
