// The row builder of the history CSV export: the eleven texts of one data
// row (after the running number), in the language and display preferences of
// the exporting user.
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "history/history_info.h"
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

// Empties the eleven texts (their capacity stays).
void ClearHistoryRow(HistoryRow_t& row);
// The event texts into the cells Contents, Port, Address, ID and Code.
void CopyHistoryTexts(const HistoryTexts_t& texts, HistoryRow_t& row);

// The category's text; false for no single valid category.
bool MakeCategoryText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                      CBasicStr<char16_t>& text);
// The source text (possibly empty); false for a source kind outside 0..21.
bool MakeSourceText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                    CBasicStr<char16_t>& text);
