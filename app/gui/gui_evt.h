// One event of the display task's screen model: six numbers, a display
// text and a list of numbers.
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"
#include "foundation/strings/basic_str.h"

struct _GUIEvt_ {
    static constexpr int32_t kNumCount = 6;

    _GUIEvt_() { Reset(); }

    // The numbers back to -1, -1, -1, 1, 0, -1; text and list untouched.
    void Reset() {
        static constexpr int32_t kReset[kNumCount] = {-1, -1, -1, 1, 0, -1};
        for (int32_t i = 0; i < kNumCount; ++i) {
            num_[i] = kReset[i];
        }
    }

    int32_t num_[kNumCount];
    CBasicStr<char16_t> text_;
    CLongArray numbers_;
};
