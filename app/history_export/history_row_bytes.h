// The data rows of the history export straight as the bytes of the file:
// the running number, then the cells of the row builder.  The texts the
// export makes once are converted once into the code page of the user's
// language; the row's own texts are converted into the row in place.  The
// line is what AppendCsvRow writes for the running number and the cells of
// FormatHistoryRow.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/csv_row.h"
#include "foundation/containers/keyed_slots.h"
#include "foundation/messages/user_prefs.h"
#include "history/history_info.h"
#include "history/history_row.h"

class HistoryRowBytes {
public:
    // The writers of one export's threads may share the hours' breakdowns.
    explicit HistoryRowBytes(const UserPrefs_t& prefs, CSharedHourTimes* hours = nullptr);

    // The rows that follow are appended to the text, which is theirs alone
    // until Close (CsvByteRow::Open).
    void Open(std::string* text) { row_.Open(text); }
    void Close() { row_.Close(); }
    // Appends the numbered row of the record; false, nothing appended, when
    // the row builder refuses the record or the line is beyond a write's
    // count.
    bool Append(int32_t number, const CKroHistoryInfo& record);

private:
    // A cell's text converted once, kept by its slot: its bytes in the entry
    // itself when they are few (a copy of a block of fixed size per row),
    // else in a string of its own.
    struct Made {
        static constexpr int64_t kNoKey = -1;
        static constexpr size_t kInline = 44;
        int64_t key = kNoKey;  // the slot
        uint32_t size = 0;
        char bytes[kInline];                  // the bytes when size <= kInline
        std::unique_ptr<std::string> longer;  // else
    };
    // The bytes of a cell's text made once, by its slot.
    const Made& MadeBytes(int32_t cell, int64_t slot) {
        Made& entry = made_[cell].Place(slot);
        if (entry.key != slot) {
            Make(cell, slot, &entry);
        }
        return entry;
    }
    // Fills the entry of the slot with the bytes of its text.
    void Make(int32_t cell, int64_t slot, Made* entry);
    // Adds the made bytes as a cell.
    void AddMade(const Made& made) {
        if (made.size <= Made::kInline) {
            row_.AddBlock(made.bytes, made.size);
        } else {
            row_.Add(*made.longer);
        }
    }

    CHistoryRowFormatter formatter_;
    HistoryRowTexts texts_;  // of the row being made
    CsvByteRow row_;
    std::array<CKeyedSlots<Made>, kHistoryCellCount> made_;  // by slot
};
