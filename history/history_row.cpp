#include "history/history_row.h"

#include "app/format/date_time_format.h"
#include "foundation/messages/string_manager.h"
#include "foundation/messages/string_row.h"
#include "history/event_dispatch.h"

namespace {

constexpr int32_t kMessageColon = 49;

struct CategoryText {
    uint32_t category;
    int32_t message;
};

constexpr CategoryText kCategoryTexts[] = {
    {kHistoryCategoryError, 106},      // "Error"
    {kHistoryCategoryRelease, 79},     // "Release"
    {kHistoryCategoryControl, 3276},   // "Control"
    {kHistoryCategorySettings, 78},    // "Settings"
    {kHistoryCategoryStatus, 3277},    // "Status"
};

// The source text of a source kind: a message, followed by ":" and the
// source user's name where it names a user; some are always in the system
// default user's language.
struct SourceText {
    int32_t message;  // -1: an empty text
    bool with_name;
    bool system_default_language;
};

constexpr SourceText kSourceTexts[] = {
    {-1, false, false},    // 0: nobody named
    {3367, false, false},  // 1 "Lumeira"
    {3368, true, false},   // 2 "Web"
    {3957, false, false},  // 3 "Kro integrator"
    {3957, true, false},   // 4 "Kro integrator"
    {1523, false, false},  // 5 "Schedule"
    {2194, false, false},  // 6 "Interlocking Control"
    {3369, false, false},  // 7 "Pre cl/ht"
    {1756, false, false},  // 8 "Emergency Stop"
    {3370, false, false},  // 9 "Auto Change"
    {3371, false, false},  // 10 "Heat Opt Stop"
    {1196, false, true},   // 11 "Timer Extension Settings"
    {3372, false, false},  // 12 "Temp Limit "
    {2632, false, false},  // 13 "Sliding Temperature Settings"
    {646, false, false},   // 14 "Setpoint Range"
    {3373, false, false},  // 15 "Unification adptr"
    {3844, false, false},  // 16 "Setback"
    {3850, false, true},   // 17 "Leakage Check"
    {3374, false, false},  // 18 "QUELOR Center"
    {2884, false, false},  // 19 "Energy Saving"
    {179, false, false},   // 20 "Auto Ctrl"
    {1561, false, false},  // 21 "Power Limit control"
};
constexpr int32_t kSourceKindCount = sizeof(kSourceTexts) / sizeof(kSourceTexts[0]);

// The Name cell of a name: a message number gives its text (a number the
// catalogue does not hold gives an empty text).
void NameCell(const CUtlName& name, const UserPrefs_t& prefs, CBasicStr<char16_t>& cell) {
    if (!name.IsFromCatalogue()) {
        cell = name.GetName();
        return;
    }
    const int32_t number = name.GetStringId();
    if (number >= 0 && number < kMessageCount) {
        cell = CStringManager::GetString(prefs, number);
    } else {
        cell.Empty();
    }
}

}  // namespace

void ClearHistoryRow(HistoryRow_t& row) {
    for (CBasicStr<char16_t>& cell : row.cells) {
        cell.Empty();
    }
}

void CopyHistoryTexts(const HistoryTexts_t& texts, HistoryRow_t& row) {
    row.cells[kHistoryCellContents] = texts.contentsText;
    row.cells[kHistoryCellPort] = texts.portText;
    row.cells[kHistoryCellAddress] = texts.addressText;
    row.cells[kHistoryCellId] = texts.idText;
    row.cells[kHistoryCellCode] = texts.codeText;
}

bool MakeCategoryText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                      CBasicStr<char16_t>& text) {
    const uint32_t category = record.GetCategory();
    for (const CategoryText& entry : kCategoryTexts) {
        if (entry.category == category) {
            text = CStringManager::GetString(prefs, entry.message);
            return true;
        }
    }
    return false;
}

bool MakeSourceText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                    CBasicStr<char16_t>& text) {
    text.Empty();
    const int32_t kind = record.sourceKind;
    if (kind < 0 || kind >= kSourceKindCount) {
        return false;
    }
    const SourceText& source = kSourceTexts[kind];
    if (source.message < 0) {
        return true;
    }
    text = source.system_default_language ? CStringManager::GetUserString(source.message)
                                          : CStringManager::GetString(prefs, source.message);
    if (source.with_name) {
        CBasicStr<char16_t> name;
        record.GetSourceUserName(name);
        text += CStringManager::GetString(prefs, kMessageColon);
        text += name;
    }
    return true;
}

bool FormatHistoryRow(const CKroHistoryInfo& record, const UserPrefs_t& prefs, HistoryRow_t& row) {
    ClearHistoryRow(row);
    row.cells[kHistoryCellDate] = FormatDateOf(record.time, prefs);
    row.cells[kHistoryCellTime] = FormatTimeSpacedOf(record.time, prefs);
    bool made = MakeCategoryText(record, prefs, row.cells[kHistoryCellType]) &&
                record.GetEventNoText(row.cells[kHistoryCellNumber]);
    CUtlName name;
    made = made && record.GetObjectName(name);
    if (made) {
        NameCell(name, prefs, row.cells[kHistoryCellName]);
    }
    made = made && MakeSourceText(record, prefs, row.cells[kHistoryCellSource]);
    HistoryTexts_t texts;
    made = made && FormatHistoryEvent(texts, record, prefs);
    if (!made) {
        ClearHistoryRow(row);
        return false;
    }
    CopyHistoryTexts(texts, row);
    return true;
}
