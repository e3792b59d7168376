#include "app/gui/screen_output.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/strings/hex_digits.h"

bool CPlumeGUIScreenOut::WriteValue(uint32_t value) {
    const size_t left = m_nSize - m_nPos;
    if (m_bBinary && left >= 4 && reinterpret_cast<uintptr_t>(m_pStart + m_nPos) % 4 == 0) {
        std::memcpy(m_pStart + m_nPos, &value, 4);
        m_nPos += 4;
    } else if (left >= 8) {
        for (int i = 0; i < 8; ++i) {
            m_pStart[m_nPos + static_cast<size_t>(i)] =
                static_cast<uint8_t>(LowerHexDigit(value >> (28 - 4 * i)));
        }
        m_nPos += 8;
    } else {
        return false;
    }
    m_nHighWater = std::max(m_nHighWater, m_nPos);
    return true;
}
