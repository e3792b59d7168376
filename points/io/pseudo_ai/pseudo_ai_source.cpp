/*
 * Turns a linked point's source name into a number in two steps: one function picks the unit from
 * a device list, the other finds the name in a fixed table and scales one element of that unit's
 * status arrays. Both work on their arguments alone. The driver that supplies the list is held in
 * one program-wide atomic pointer, which this code neither owns nor deletes.
 */
#include "points/io/pseudo_ai/pseudo_ai_source.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

namespace {

enum class StatusArray { kMain, kSub1, kSub2 };

struct SourceRow {
    const char* name;
    StatusArray array;
    int32_t element;
    float scale;
};

// Raw temperatures count sixteenths: -80 gives -5.0. DMODE has scale 1 and passes through
// unchanged.
constexpr float kSixteenth = 1.0f / 16.0f;

constexpr SourceRow kSources[] = {
    {"TMPC", StatusArray::kMain, 1, kSixteenth}, {"TMPH", StatusArray::kMain, 2, kSixteenth},
    {"R3T", StatusArray::kMain, 3, kSixteenth},  {"R1T", StatusArray::kMain, 4, kSixteenth},
    {"R2T", StatusArray::kMain, 5, kSixteenth},  {"DMODE", StatusArray::kMain, 6, 1.0f},
    {"R11T", StatusArray::kSub1, 6, kSixteenth}, {"R12T", StatusArray::kSub1, 7, kSixteenth},
    {"R21T", StatusArray::kSub2, 6, kSixteenth}, {"R22T", StatusArray::kSub2, 7, kSixteenth},
};

constexpr int32_t kSourceDeviceTypes[] = {22, 26, 32, 33, 34, 38, 39, 41};
constexpr uint32_t kDataInvalid = 0x80;

std::atomic<CPseudoAiNetwork*> g_network{nullptr};

}  // namespace

void SetPseudoAiNetwork(CPseudoAiNetwork* network) {
    g_network.store(network);
}

CPseudoAiNetwork* PseudoAiNetwork() {
    return g_network.load();
}

bool LookupPseudoAiSource(const PseudoAiSourceUnit_t& unit, const char* source_name, float& out) {
    for (const SourceRow& row : kSources) {
        // Sixteen is the size of the name field, which may be full and without a terminator.
        // Shorter names must match whole: "TMP" does not find "TMPC".
        if (std::strncmp(source_name, row.name, 16) != 0) {
            continue;
        }
        const int16_t* values = unit.main_status;
        if (row.array == StatusArray::kSub1) {
            values = unit.sub_status1;
        } else if (row.array == StatusArray::kSub2) {
            // Tested before the write below, so the caller's value survives.
            if (!unit.has_sub_status2) {
                return false;
            }
            values = unit.sub_status2;
        }
        out = values[row.element] * row.scale;
        return (unit.data_flags & kDataInvalid) == 0;
    }
    return false;
}

const PseudoAiSourceUnit_t* FindPseudoAiSourceUnit(const std::vector<PseudoAiSourceUnit_t>& units,
                                                   int32_t concent_addr) {
    for (const PseudoAiSourceUnit_t& unit : units) {
        const bool source_type =
            std::find(std::begin(kSourceDeviceTypes), std::end(kSourceDeviceTypes),
                      unit.device_type) != std::end(kSourceDeviceTypes);
        // Both sides are cut to their low byte, so address 273 matches 17.
        if (source_type &&
            static_cast<uint8_t>(unit.address) == static_cast<uint8_t>(concent_addr)) {
            return &unit;
        }
    }
    return nullptr;
}
