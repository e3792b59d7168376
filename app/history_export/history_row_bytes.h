// The data rows of the history export straight as the bytes of the file:
// the running number, then the cells of the row builder.  The texts the
// export makes once are converted once into the code page of the user's
// language; the row's own texts are converted into the row in place.  The
// line is what AppendCsvRow writes for the running number and the cells of
// FormatHistoryRow.
#pragma once

#include <array>
#include <bitset>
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

    // The messages a Name may be (its slots).
    static constexpr size_t kNameMessages = 8192;

private:
    // Where a cell's text converted once lies in made_bytes_, kept by its
    // slot: small entries, so that the places the rows use stay in the
    // processor's caches, and an empty text touches nothing more.
    struct Made {
        static constexpr int64_t kNoKey = -1;
        int64_t key = kNoKey;  // the slot
        uint32_t at = 0;
        uint32_t size = 0;
    };
    // made_bytes_ holds this many bytes past the last text, so that a text
    // of at most as many is copied as one block of fixed size.
    static constexpr size_t kBlock = 32;
    // The bytes of a cell's text made once, by its slot.
    const Made& MadeBytes(int32_t cell, int64_t slot) {
        if (const Made* held = made_[cell].Held(slot)) {
            return *held;
        }
        return Make(cell, slot);
    }
    // Makes the text of the slot and gives the entry of the place of its
    // bytes (all start anew when the bytes grow beyond their bound).
    const Made& Make(int32_t cell, int64_t slot);
    const char* BytesAt(const Made& made) const { return made_bytes_.data() + made.at; }
    // Adds the made bytes as a cell.
    void AddMade(const Made& made) {
        if (made.size <= kBlock) {
            row_.AddBlock<kBlock>(BytesAt(made), made.size);
        } else {
            row_.Add(BytesAt(made), made.size);
        }
    }

    // The running number's text, counted up in place where the row follows
    // the one made last (the rows of a chunk); else made anew.
    void NumberText(int32_t number);

    CHistoryRowFormatter formatter_;
    HistoryRowTexts texts_;  // of the row being made
    CsvByteRow row_;
    std::array<CKeyedSlots<Made>, kHistoryCellCount> made_;  // by slot
    // The running number of the row made last (-1: none yet, or a
    // negative number) and its text, room for kBlock bytes.
    int64_t last_number_ = -1;
    uint32_t number_size_ = 0;
    char number_text_[kBlock] = {};
    std::bitset<kNameMessages> empty_names_;  // the Name messages whose text is empty
    std::string made_bytes_;  // the made texts one after another, then kBlock zero bytes
};
