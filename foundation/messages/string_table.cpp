/*
 * Turns rows in any order into an index of positions, so GetText finds a text without searching.
 */
#include "foundation/messages/string_table.h"

#include <algorithm>
#include <iterator>

const char16_t* CStringTable::GetText(int32_t number) const {
    if (rows_ == nullptr || number < 0 || number >= kMessageCount) {
        return nullptr;
    }
    return rows_[index_[number]].text;
}

void CStringTable::BuildIndex() {
    rows_ = GetTable();
    if (rows_ == nullptr) {
        return;
    }
    std::fill(std::begin(index_), std::end(index_), 0);
    // Rows numbered 5, 9, 5 leave index_[5] at 2 and index_[9] at 1; the first negative number
    // ends the table.
    for (int32_t position = 0; rows_[position].number >= 0; ++position) {
        // A number beyond the index has no entry to receive it.
        if (rows_[position].number < kMessageCount) {
            index_[rows_[position].number] = position;
        }
    }
}
