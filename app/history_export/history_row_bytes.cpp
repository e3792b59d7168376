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
static_assert(kMessageCount <= HistoryRowBytes::kNameMessages, "every message has a mark");

// The made texts' bytes one writer keeps at most (their places count them
// in 32 bits): far more than the texts of every place.
constexpr size_t kMostMadeBytes = size_t{1} << 20;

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

const HistoryRowBytes::Made& HistoryRowBytes::Make(int32_t cell, int64_t slot) {
    const std::string bytes = row_.BytesOf(formatter_.MadeText(cell, slot));
    size_t used = made_bytes_.empty() ? 0 : made_bytes_.size() - kBlock;
    if (used > 0 && used + bytes.size() > kMostMadeBytes) {
        // Only dates take places again (a dump of many years): what the
        // places held before is dropped at once, and the texts are made
        // again as the rows ask for them.
        made_ = MadeCaches<Made>(std::make_index_sequence<kHistoryCellCount>());
        made_bytes_.clear();
        used = 0;
    }
    Made* entry = &made_[cell].Place(slot);
    made_bytes_.resize(used);
    made_bytes_ += bytes;
    made_bytes_.resize(used + bytes.size() + kBlock);
    entry->key = slot;
    entry->at = static_cast<uint32_t>(used);
    entry->size = static_cast<uint32_t>(bytes.size());
    return *entry;
}

void HistoryRowBytes::NumberText(int32_t number) {
    if (last_number_ >= 0 && number == last_number_ + 1) {
        // One more: the nines at the end become zeros, the digit before
        // them counts up, and a text of nines alone gains a 1 before its
        // zeros.
        char* const digits = number_text_;
        uint32_t at = number_size_;
        while (at > 0 && digits[at - 1] == '9') {
            digits[--at] = '0';
        }
        if (at > 0) {
            ++digits[at - 1];
        } else {
            digits[0] = '1';
            digits[number_size_++] = '0';
        }
    } else {
        number_size_ = static_cast<uint32_t>(WholeNumberBytes(number, number_text_));
    }
    last_number_ = number;
}

bool HistoryRowBytes::Append(int32_t number, const CKroHistoryInfo& record) {
    HistoryRowTexts& texts = texts_;
    if (!formatter_.Make(record, &texts)) {
        return false;
    }
    NumberText(number);
    row_.Begin();
    row_.AddBlock<kBlock>(number_text_, number_size_);
    for (const int32_t i : {kHistoryCellDate, kHistoryCellTime, kHistoryCellType,
                            kHistoryCellNumber, kHistoryCellContents}) {
        if (const int64_t slot = texts.slots[i]; slot >= 0) {
            AddMade(MadeBytes(i, slot));
        } else {
            row_.AddConverted(nullptr, 0, texts.cells[i]);
        }
    }
    // A Name that is a message whose text is empty needs no place: many
    // messages are, and their places would be looked up only now and then.
    if (const int64_t slot = texts.slots[kHistoryCellName]; slot < 0) {
        row_.AddConverted(nullptr, 0, texts.cells[kHistoryCellName]);
    } else if (const auto message = static_cast<size_t>(slot);
               message < kNameMessages && empty_names_[message]) {
        row_.CellRoom(0);
    } else if (const Made& name = MadeBytes(kHistoryCellName, slot); name.size == 0) {
        if (message < kNameMessages) {
            empty_names_[message] = true;
        }
        row_.CellRoom(0);
    } else {
        AddMade(name);
    }
    // The source's text made once, then the user's name it may name.
    if (const int64_t slot = texts.slots[kHistoryCellSource]; slot < 0) {
        row_.AddConverted(nullptr, 0, texts.source_name);
    } else if (const Made& before = MadeBytes(kHistoryCellSource, slot);
               texts.source_name.empty()) {
        AddMade(before);
    } else {
        row_.AddConverted(BytesAt(before), before.size, texts.source_name);
    }
    // The point's details are the row's own texts.
    for (const int32_t own :
         {kHistoryCellPort, kHistoryCellAddress, kHistoryCellId, kHistoryCellCode}) {
        row_.AddConverted(nullptr, 0, texts.cells[own]);
    }
    return row_.End();
}
