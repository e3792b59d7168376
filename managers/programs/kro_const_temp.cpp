/*
 * Builds a table of seven whole-degree temperatures and hands out references to its entries.
 */
#include "managers/programs/kro_const_temp.h"

#include <array>
#include <cstddef>

namespace {

// The order follows KroConstTemp, whose value is the index: k16 is 5, giving 16.
constexpr std::array<int32_t, 7> kDegrees = {25, 70, -30, -30, 70, 16, 32};

std::array<TempValue_t, kDegrees.size()> MakeConstTemps() {
    std::array<TempValue_t, kDegrees.size()> temps{};
    for (size_t i = 0; i < kDegrees.size(); ++i) {
        temps[i].SetInt(kDegrees[i]);
    }
    return temps;
}

}  // namespace

const TempValue_t& GetKroConstTemp(KroConstTemp which) {
    static const std::array<TempValue_t, kDegrees.size()> temps = MakeConstTemps();
    return temps[static_cast<size_t>(which)];
}
