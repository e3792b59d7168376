// CLeakCheckOuterProgramStateDB: the state table kept for the leak-check
// program of the outdoor units: 8 rows of 128 entries of two values, and one
// flag for the whole table.  Nothing in this system reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/base/root_object.h"

class CLeakCheckOuterProgramStateDB : public CFrmRootObject {
public:
    static constexpr int32_t kRows = 8;
    static constexpr int32_t kEntries = 128;

    struct Entry {
        int32_t value1 = 0;
        int32_t value2 = 0;
    };

    // Every row cleared.
    CLeakCheckOuterProgramStateDB();

    // Row n (0..7) gets entries {0, 0} and the table's flag is cleared; any
    // other n changes nothing.
    void ClearRow(int32_t n);

    std::array<std::array<Entry, kEntries>, kRows> m_Rows{};
    uint8_t m_nFlag = 0;
};
