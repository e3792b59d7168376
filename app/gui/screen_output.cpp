/*
 * Appends values to the caller's area and moves the position on by the bytes written.
 */
#include "app/gui/screen_output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/strings/hex_digits.h"

bool CPlumeGUIScreenOut::WriteValue(uint32_t value) {
    const size_t left = size_ - pos_;
    // A misaligned address in binary mode falls through to the digits, which need 8 bytes instead
    // of 4.
    if (binary_ && left >= 4 && reinterpret_cast<uintptr_t>(start_ + pos_) % 4 == 0) {
        std::memcpy(start_ + pos_, &value, 4);
        pos_ += 4;
    } else if (left >= 8) {
        for (int i = 0; i < 8; ++i) {
            start_[pos_ + static_cast<size_t>(i)] =
                static_cast<uint8_t>(LowerHexDigit(value >> (28 - 4 * i)));
        }
        pos_ += 8;
    } else {
        return false;
    }
    high_water_ = std::max(high_water_, pos_);
    return true;
}
