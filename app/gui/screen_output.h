// The screen-output buffer a screen writes its values to: 32-bit values
// stored as 4 bytes in binary mode (when the write position is aligned to
// 4 bytes), else as 8 lower-case hexadecimal digits, most significant first.
#pragma once

#include <cstddef>
#include <cstdint>

class CPlumeGUIScreenOut {
public:
    // Writes into the area given (not owned); binary or text mode.
    CPlumeGUIScreenOut(uint8_t* start, size_t size, bool binary)
        : start_(start), size_(start == nullptr ? 0 : size), binary_(binary) {}

    // False, and nothing written, when the value does not fit.
    [[nodiscard]] bool WriteValue(uint32_t value);

    size_t GetPosition() const { return pos_; }
    size_t GetHighWater() const { return high_water_; }

private:
    uint8_t* start_;
    size_t size_;
    size_t pos_ = 0;
    size_t high_water_ = 0;
    bool binary_;
};
