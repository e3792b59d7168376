// The events of the refrigerated showcases (and of the network defrost
// points): 16 bytes, four little-endian 32-bit fields {time (seconds since
// 1970), point identifier, kind, value}, appended to the showcase event
// store's ring.  The store is a controller object that this system does
// not make: a post without it ends the process through fatalError, before
// anything is posted; nothing that the exports run posts an event.
#pragma once

#include <cstdint>

inline constexpr int32_t kShowcaseEventSize = 16;

// Event kinds and their values.
inline constexpr int32_t kShowcaseEventComm = 0;     // 1 lost, 0 restored
inline constexpr int32_t kShowcaseEventHigh = 1;     // high temperature: 1 on, 0 off
inline constexpr int32_t kShowcaseEventLow = 2;      // low temperature: 1 on, 0 off
inline constexpr int32_t kShowcaseEventDefrost = 3;  // defrost alarm: 1 on, 0 off

struct ShowcaseEvent_t {
    int32_t time = 0;
    int32_t point_id = 0;
    int32_t kind = 0;
    int32_t value = 0;
};

// Nothing for a null record; else the record to the showcase store.
void PostShowcaseEvent(const ShowcaseEvent_t* record);
