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
        : m_pStart(start), m_nSize(start == nullptr ? 0 : size), m_bBinary(binary) {}

    // False, and nothing written, when the value does not fit.
    [[nodiscard]] bool WriteValue(uint32_t value);

    size_t GetPosition() const { return m_nPos; }
    size_t GetHighWater() const { return m_nHighWater; }

private:
    uint8_t* m_pStart;
    size_t m_nSize;
    size_t m_nPos = 0;
    size_t m_nHighWater = 0;
    bool m_bBinary;
};
