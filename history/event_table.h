// The event table: every event code the history texts know, compared whole
// (category and record-class bits included), with its event number text,
// its category and the handler that makes its texts.
#pragma once

#include <cstdint>

#include "history/history_info.h"

// How the texts of a code are made.
enum class EventHandlerKind : uint8_t {
    kMessage,                 // Contents = the message
    kMessagePort,             // ... and Port = the record's port text
    kMessagePoint,            // ... and FillPointDetails
    kMessagePointRawAddress,  // ... and FillPointDetailsRawAddress
    kMessagePointCode,        // ... and FillPointDetailsWithCode
    kMessageMail,             // ... and AppendMailFailureDetails
    kFormatter,               // the formatter of a slot makes every text
};

struct EventHandler_t {
    EventHandlerKind kind;
    int16_t message;  // the Contents message of the message kinds, else -1
    int16_t slot;     // the formatter slot of kFormatter, else -1
};

struct EventTableEntry_t {
    uint32_t code;
    const char16_t* number;  // the event number text
    uint32_t category;       // one of the kHistoryCategory values
    EventHandler_t handler;
};

inline constexpr int32_t kEventTableSize = 249;
// In ascending order of the code.
extern const EventTableEntry_t kEventTable[kEventTableSize];

// The entry of a code, or null when the table does not list it.
const EventTableEntry_t* FindEventEntry(uint32_t code);
