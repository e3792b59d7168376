// The data rows of the history export straight as the bytes of the file:
// the running number, then the cells of the row builder.  The texts the
// export makes once are converted once into the code page of the user's
// language; the row's own texts are converted into the row in place.  The
// line is what AppendCsvRow writes for the running number and the cells of
// FormatHistoryRow.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/csv_row.h"
#include "foundation/containers/keyed_slots.h"
#include "foundation/messages/user_prefs.h"
#include "history/history_info.h"
#include "history/history_row.h"

class HistoryRowBytes {
public:
    explicit HistoryRowBytes(const UserPrefs_t& prefs);

    // Appends the numbered row of the record; false, nothing appended, when
    // the row builder refuses the record or the line is beyond a write's
    // count.
    bool Append(int32_t number, const CKroHistoryInfo& record, std::string* text);

private:
    // The bytes of a cell's text made once, by its slot.
    const std::string& MadeBytes(int32_t cell, int64_t slot, const CBasicStr<char16_t>& text);

    struct Made {
        static constexpr int64_t kNoKey = -1;
        int64_t key = kNoKey;  // the slot
        std::string bytes;
    };
    CHistoryRowFormatter formatter_;
    CsvByteRow row_;
    std::array<CKeyedSlots<Made>, kHistoryCellCount> made_;  // by slot
    const std::string no_bytes_;
};
