// The row builder of the history CSV export: the eleven texts of one data
// row (after the running number), in the language and display preferences of
// the exporting user.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/containers/keyed_slots.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "foundation/strings/utl_name.h"
#include "foundation/time/utl_time.h"
#include "history/event_details.h"
#include "history/history_info.h"
#include "history/history_names.h"
#include "history/history_texts.h"

// The cells in the order of the header's columns after "No.".
enum HistoryRowCell : int32_t {
    kHistoryCellDate,
    kHistoryCellTime,
    kHistoryCellType,
    kHistoryCellNumber,
    kHistoryCellContents,
    kHistoryCellName,
    kHistoryCellSource,
    kHistoryCellPort,
    kHistoryCellAddress,
    kHistoryCellId,
    kHistoryCellCode,
    kHistoryCellCount,
};

struct HistoryRow_t {
    CBasicStr<char16_t> cells[kHistoryCellCount];
};

// True when all eleven texts were made; false with all eleven empty
// otherwise (no single valid category, an event number of 5000 or more, an
// object kind outside 0..5, a source kind outside 0..21, an event code the
// event table does not know or whose formatter fails).
bool FormatHistoryRow(const CKroHistoryInfo& record, const UserPrefs_t& prefs, HistoryRow_t& row);

// The texts of one row's cells as a row builder made them, valid until its
// next row.  A text the export makes once (a date, a time of day, a
// category, an event number, the source's text up to the user's name, a
// Contents text that is a message alone, a Name that is a message) has a
// slot that names it among the texts of its cell for as long as the builder
// lives, so that a writer can keep it converted, and is given by the
// builder's MadeText only when asked for; the row's own texts have slot -1
// and are in cells.  The Source cell is its text followed by source_name.
struct HistoryRowTexts {
    std::u16string_view cells[kHistoryCellCount];
    int64_t slots[kHistoryCellCount];
    std::u16string_view source_name;  // empty: nothing follows
};

// Texts of a builder made at their first use, by index, in pages of a few
// made as the indexes asked for come to them: a builder of a few rows makes
// a few strings and a few pages, one of many rows every text it uses once.
// A text stays where it was made for as long as the builder lives.
class CHistoryMadeTexts {
public:
    explicit CHistoryMadeTexts(size_t count) : page_count_((count + kPageTexts - 1) / kPageTexts) {}

    // The text at index (< the count), filled by make the first time.
    template <class Make>
    CBasicStr<char16_t>& Get(size_t index, Make make) {
        const size_t at = index / kPageTexts;
        if (at < pages_.size() && pages_[at] != nullptr) {
            if (CBasicStr<char16_t>* text = (*pages_[at])[index % kPageTexts].get()) {
                return *text;
            }
        }
        CBasicStr<char16_t>& text = NewText(index);
        make(text);
        return text;
    }

private:
    static constexpr size_t kPageTexts = 32;
    using Page = std::array<std::unique_ptr<CBasicStr<char16_t>>, kPageTexts>;

    // An empty text made at index, with its page where it has none.
    CBasicStr<char16_t>& NewText(size_t index);

    size_t page_count_;
    std::vector<std::unique_ptr<Page>> pages_;
};

// The row builder of one export: every row in the same preferences and the
// settings zone of its making, so the texts that depend on nothing else (the
// date of a day, the time of a minute, the category's, the event number's
// and the source kind's texts), the breakdown of each hour and the current
// name of each user, area, point and group are made once, and the strings of
// one row serve the next.  A builder serves one thread.
class CHistoryRowFormatter {
public:
    // The builders of one export's threads may share the hours' breakdowns.
    explicit CHistoryRowFormatter(const UserPrefs_t& prefs, CSharedHourTimes* hours = nullptr);

    // FormatHistoryRow into the eleven strings at cells.
    bool Format(const CKroHistoryInfo& record, CBasicStr<char16_t>* cells);
    // The same texts, left where the builder made them; false as Format.
    bool Make(const CKroHistoryInfo& record, HistoryRowTexts* row);
    // The text of a cell's slot (>= 0) in the row Make made last, valid
    // until the next call or row: a writer keeps it converted.
    const CBasicStr<char16_t>& MadeText(int32_t cell, int64_t slot);

private:
    // The slot of a date, its text made at its first row.
    int64_t DateSlot(int32_t year, int32_t month, int32_t day);
    // The slot of the source kind and the source user's name that follows
    // its text, as MakeSourceText makes them; false for a kind outside 0..21.
    bool SourceCell(const CKroHistoryInfo& record, int64_t* slot, std::u16string_view* name);

    UserPrefs_t prefs_;
    HistoryTexts_t texts_;
    MailFailureTexts_t mail_texts_;
    // A date's slot: dates met one after the other get slots counted up,
    // never used again.  Kept by day (consecutive days take consecutive
    // places), a date taking the place of the one of its day some years
    // before.
    struct MadeDate {
        static constexpr int64_t kNoKey = -1;
        int64_t key = kNoKey;  // the day's number
        int64_t date = -1;     // year, month and day
        int64_t slot = -1;
    };
    CKeyedSlots<MadeDate> dates_;
    int64_t next_date_slot_ = 0;
    int64_t last_date_key_ = -1;
    const MadeDate* last_date_ = nullptr;  // the place of the last call of dates_
    CBasicStr<char16_t> time_other_;
    CUtlHourTimes hours_;  // the rows' times, broken down once per hour
    // By category, made at the start; by source kind, made at the first row
    // that has them (a source that names a user keeps the text before the
    // name).
    std::vector<CBasicStr<char16_t>> category_texts_;
    CHistoryMadeTexts source_texts_;
    // The text MadeText made last (a date, a time of day, an event number or
    // a message): its writer keeps what it needs of it.
    CBasicStr<char16_t> made_text_;
    CBasicStr<char16_t> source_user_;  // the user's name read into
    CBasicStr<char16_t> source_name_;  // what follows the source's text
    const CBasicStr<char16_t> no_text_;
    CBasicStr<char16_t> number_other_;  // an event number beyond the table
    CHistoryNameMemo names_;
};

// Empties the eleven texts at cells (their capacity stays).
void ClearHistoryRow(CBasicStr<char16_t>* cells);

// The category's text; false for no single valid category.
bool MakeCategoryText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                      CBasicStr<char16_t>& text);
// The source text (possibly empty); false for a source kind outside 0..21.
bool MakeSourceText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                    CBasicStr<char16_t>& text);
