/*
 * Fills the table with zero entries row by row; the range test precedes the cast to an index.
 */
#include "managers/programs/mail/leak_check_state_db.h"

CLeakCheckOuterProgramStateDB::CLeakCheckOuterProgramStateDB() {
    for (int32_t n = 0; n < kRows; ++n) {
        ClearRow(n);
    }
}

void CLeakCheckOuterProgramStateDB::ClearRow(int32_t n) {
    if (n < 0 || n >= kRows) {
        return;
    }
    m_Rows[static_cast<size_t>(n)].fill(Entry{});
    m_nFlag = 0;
}
