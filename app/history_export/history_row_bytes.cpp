#include "app/history_export/history_row_bytes.h"

#include <cstring>
#include <utility>

#include "foundation/strings/text_helpers.h"
#include "resources/messages/message_tables.h"

namespace {

// The most made texts kept converted, by cell (powers of two): every
// category, event number, time of day, source kind and message of Contents
// and Name, and the dates of almost three years (a date beyond takes the
// place of its remainder).  Each worker keeps its own, and the room grows
// only as the rows use it.
constexpr size_t kMadeSlots[kHistoryCellCount] = {
    1024,  // Date
    2048,  // Time
    8,     // Type
    8192,  // History No.
    8192,  // Contents: its message
    8192,  // Name: its message
    32,    // Instructed by
};
static_assert(kMessageCount <= 8192, "every message has a place of its own");

// A cache for each cell, each of its own largest size.
template <class Entry, size_t... kCell>
std::array<CKeyedSlots<Entry>, sizeof...(kCell)> MadeCaches(std::index_sequence<kCell...>) {
    return {CKeyedSlots<Entry>(kMadeSlots[kCell])...};
}

}  // namespace

HistoryRowBytes::HistoryRowBytes(const UserPrefs_t& prefs, CSharedHourTimes* hours)
    : formatter_(prefs, hours),
      row_(prefs),
      made_(MadeCaches<Made>(std::make_index_sequence<kHistoryCellCount>())) {}

void HistoryRowBytes::Make(int32_t cell, int64_t slot, Made* entry) {
    entry->key = slot;
    std::string bytes = row_.BytesOf(formatter_.MadeText(cell, slot));
    entry->size = static_cast<uint32_t>(bytes.size());
    if (bytes.size() <= Made::kInline) {
        std::memcpy(entry->bytes, bytes.data(), bytes.size());
        entry->longer.reset();
    } else {
        entry->longer = std::make_unique<std::string>(std::move(bytes));
    }
}

bool HistoryRowBytes::Append(int32_t number, const CKroHistoryInfo& record) {
    HistoryRowTexts& texts = texts_;
    if (!formatter_.Make(record, &texts)) {
        return false;
    }
    row_.Begin();
    char* cell = row_.CellRoom(kZeroPaddedMaxChars);
    row_.Commit(static_cast<size_t>(WholeNumberBytes(number, cell)));
    for (const int32_t i : {kHistoryCellDate, kHistoryCellTime, kHistoryCellType,
                            kHistoryCellNumber, kHistoryCellContents, kHistoryCellName}) {
        if (const int64_t slot = texts.slots[i]; slot >= 0) {
            AddMade(MadeBytes(i, slot));
        } else {
            row_.AddConverted(nullptr, 0, texts.cells[i]);
        }
    }
    // The source's text made once, then the user's name it may name.
    if (const int64_t slot = texts.slots[kHistoryCellSource]; slot < 0) {
        row_.AddConverted(nullptr, 0, texts.source_name);
    } else if (const Made& before = MadeBytes(kHistoryCellSource, slot);
               texts.source_name.empty()) {
        AddMade(before);
    } else if (before.size <= Made::kInline) {
        row_.AddConverted(before.bytes, before.size, texts.source_name);
    } else {
        row_.AddConverted(before.longer->data(), before.longer->size(), texts.source_name);
    }
    // The point's details are the row's own texts.
    for (const int32_t own :
         {kHistoryCellPort, kHistoryCellAddress, kHistoryCellId, kHistoryCellCode}) {
        row_.AddConverted(nullptr, 0, texts.cells[own]);
    }
    return row_.End();
}
