#include "points/core/textblock/section_layout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Fields of each size, packed but for the end.
struct Record {
    int32_t a;
    int16_t b;
    int8_t c, f;
    float d;
    int32_t e[3];
    char16_t text[3];  // two bytes of padding after it
};
static_assert(sizeof(Record) == 32);

// Padding between fields and at the end, and a byte field that sits where
// padding could be.
struct Padded {
    int8_t a;
    int32_t b;
    int8_t c;
};
struct Hidden {
    int8_t a, hidden;
    int32_t b;
};

constexpr LineStep kA = TB_STEP(Record, a, kInt32, 0);
constexpr LineStep kB = TB_STEP(Record, b, kInt16, 0);
constexpr LineStep kC = TB_STEP(Record, c, kInt8, 0);
constexpr LineStep kF = TB_STEP(Record, f, kFlag8, 0);
constexpr LineStep kD = TB_STEP(Record, d, kFloat, 1);
constexpr LineStep kE0 = TB_STEP_AT(Record, e, 0, kInt32, 0);
constexpr LineStep kE1 = TB_STEP_AT(Record, e, 1, kInt32, 0);
constexpr LineStep kE2 = TB_STEP_AT(Record, e, 2, kInt32, 0);
constexpr LineStep kText = TB_STEP(Record, text, kHex, 3);

size_t FirstOf(const std::vector<LineStep>& steps) {
    return FirstByteWithoutStep(steps.data(), static_cast<int32_t>(steps.size()), sizeof(Record),
                                alignof(Record));
}

// A field that no step holds is found, wherever it stands and in whatever
// order the lines come; padding is no field.
TEST(SectionLayout, TheFirstFieldWithoutAStepIsNamedByItsOffset) {
    const struct {
        const char* what;
        std::vector<LineStep> steps;
        size_t first;
    } cases[] = {
        {"every field", {kA, kB, kC, kF, kD, kE0, kE1, kE2, kText}, kEveryByteStepped},
        {"in another order", {kText, kD, kA, kE2, kF, kC, kE0, kB, kE1}, kEveryByteStepped},
        {"the first", {kB, kC, kF, kD, kE0, kE1, kE2, kText}, offsetof(Record, a)},
        {"a 16-bit one", {kA, kC, kF, kD, kE0, kE1, kE2, kText}, offsetof(Record, b)},
        {"a byte", {kA, kB, kF, kD, kE0, kE1, kE2, kText}, offsetof(Record, c)},
        {"a float", {kA, kB, kC, kF, kE0, kE1, kE2, kText}, offsetof(Record, d)},
        {"an element", {kA, kB, kC, kF, kD, kE0, kE2, kText}, offsetof(Record, e[1])},
        {"the last", {kA, kB, kC, kF, kD, kE0, kE1, kE2}, offsetof(Record, text)},
        {"none", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstOf(c.steps), c.first) << c.what;
    }
    constexpr LineStep kPadded[] = {TB_STEP(Padded, a, kInt8, 0), TB_STEP(Padded, b, kInt32, 0),
                                    TB_STEP(Padded, c, kInt8, 0)};
    EXPECT_EQ(FirstByteWithoutStep<Padded>(kPadded), kEveryByteStepped);
    constexpr LineStep kPaddedLast[] = {TB_STEP(Padded, a, kInt8, 0),
                                        TB_STEP(Padded, b, kInt32, 0)};
    EXPECT_EQ(FirstByteWithoutStep<Padded>(kPaddedLast), offsetof(Padded, c));
    // A byte field where padding could stand is not seen.
    constexpr LineStep kHidden[] = {TB_STEP(Hidden, a, kInt8, 0), TB_STEP(Hidden, b, kInt32, 0)};
    EXPECT_EQ(FirstByteWithoutStep<Hidden>(kHidden), kEveryByteStepped);
}

}  // namespace
