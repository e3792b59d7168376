// The computed analog point's own section in its record: the link to a
// network unit's data ("ANLinkP"), a block of version 0 that the record
// holds only for the linked subtype (kLinkedSubtype).
#pragma once

#include <cstdint>

#include "points/kind/point_record.h"

// The link of the computed analog point ("ANLinkP").
struct ANLinkP_t {
    int32_t source_kind = 0;
    char first_name[16] = {};
    char source_name[16] = {};

    bool operator==(const ANLinkP_t&) const = default;
};

// The source kind and two 16-byte names.
inline constexpr LineStep kANLinkPSteps[] = {
    TB_STEP(ANLinkP_t, source_kind, kInt32, 0),
    TB_STEP(ANLinkP_t, first_name, kName16, 0),
    TB_STEP(ANLinkP_t, source_name, kName16, 0),
};
IO_SECTION(kANLinkP, ANLinkP_t, "ANLinkP", kANLinkPSteps);
