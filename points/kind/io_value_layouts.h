// The layouts of the kinds' own values that the field-bus and BACnet
// records share: the binary output's stored output and sub-type, its repeat
// output and period, and the analog output's stored value.
#pragma once

#include <cstdint>
#include <iterator>

#include "points/kind/analog_output.h"
#include "points/kind/binary_output.h"
#include "points/kind/point_record.h"

inline constexpr LineStep kBinaryOutSteps[] = {
    TB_STEP(BinaryOutValues_t, stored_output, kInt32, 0),
    TB_STEP(BinaryOutValues_t, sub_type, kInt32, 0),
};
static_assert(StepsFit(kBinaryOutSteps, sizeof(BinaryOutValues_t)));
inline constexpr SectionLayout kBinaryOutValues{{nullptr, nullptr},
                                                kBinaryOutSteps,
                                                static_cast<int32_t>(std::size(kBinaryOutSteps)),
                                                sizeof(BinaryOutValues_t)};

inline constexpr LineStep kBinaryRepeatSteps[] = {
    TB_STEP(BinaryOutValues_t, repeat_output, kInt32, 0),
    TB_STEP(BinaryOutValues_t, repeat_period, kInt32, 0),
};
static_assert(StepsFit(kBinaryRepeatSteps, sizeof(BinaryOutValues_t)));
inline constexpr SectionLayout kBinaryRepeatValues{
    {nullptr, nullptr},
    kBinaryRepeatSteps,
    static_cast<int32_t>(std::size(kBinaryRepeatSteps)),
    sizeof(BinaryOutValues_t)};

inline constexpr LineStep kAoStoredSteps[] = {
    TB_STEP(AoStored_t, stored, kFloat, 2),
};
static_assert(StepsFit(kAoStoredSteps, sizeof(AoStored_t)));
inline constexpr SectionLayout kAoStoredValue{{nullptr, nullptr},
                                              kAoStoredSteps,
                                              static_cast<int32_t>(std::size(kAoStoredSteps)),
                                              sizeof(AoStored_t)};
