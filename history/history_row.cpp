#include "history/history_row.h"

#include "foundation/format/date_time_format.h"
#include "foundation/messages/current_user_prefs.h"
#include "foundation/time/utl_time.h"
#include "history/event_dispatch.h"
#include "history/message_text.h"
#include "resources/messages/message_tables.h"

namespace {

// The dates one builder keeps made (a power of two): more than a year.
constexpr size_t kDateSlots = 512;

struct CategoryText {
    uint32_t category;
    int32_t message;
};

constexpr CategoryText kCategoryTexts[] = {
    {kHistoryCategoryError, 106},     // "Error"
    {kHistoryCategoryRelease, 79},    // "Release"
    {kHistoryCategoryControl, 3276},  // "Control"
    {kHistoryCategorySettings, 78},   // "Settings"
    {kHistoryCategoryStatus, 3277},   // "Status"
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
constexpr int32_t kCategoryCount = sizeof(kCategoryTexts) / sizeof(kCategoryTexts[0]);
// Event numbers A000 .. E999.
constexpr int32_t kEventNumberCount = 5000;

// The entry of the record's category in kCategoryTexts, or -1.
int32_t CategoryIndex(const CKroHistoryInfo& record) {
    const uint32_t category = record.GetCategory();
    for (int32_t i = 0; i < kCategoryCount; ++i) {
        if (kCategoryTexts[i].category == category) {
            return i;
        }
    }
    return -1;
}

// The source text of a valid kind up to the user's name: the message, and
// ":" where a name follows.
void SourcePrefix(const SourceText& source, const UserPrefs_t& prefs, CBasicStr<char16_t>& text) {
    text.Empty();
    if (source.message < 0) {
        return;
    }
    if (source.system_default_language) {
        UserPrefs_t system_default;
        GetCurrentUserPrefs(system_default);
        SetMessageText(text, system_default, source.message);
    } else {
        SetMessageText(text, prefs, source.message);
    }
    if (source.with_name) {
        AppendMessageText(text, prefs, kMessageColon);
    }
}

// The source text's end: the source user's name where the kind names one.
void AppendSourceName(const SourceText& source, const CKroHistoryInfo& record,
                      CHistoryNameLookup& names, CBasicStr<char16_t>& name,
                      CBasicStr<char16_t>& text) {
    if (source.message >= 0 && source.with_name) {
        record.GetSourceUserName(name, names);
        text += name;
    }
}

// The text of a string as a row's cell.
std::u16string_view CellOf(const CBasicStr<char16_t>& text) {
    return {text.GetString(), static_cast<size_t>(text.GetLength())};
}

}  // namespace

CBasicStr<char16_t>& CHistoryMadeTexts::NewText(size_t index) {
    if (pages_.empty()) {
        pages_.resize(page_count_);
    }
    std::unique_ptr<Page>& page = pages_[index / kPageTexts];
    if (page == nullptr) {
        page = std::make_unique<Page>();
    }
    std::unique_ptr<CBasicStr<char16_t>>& text = (*page)[index % kPageTexts];
    text = std::make_unique<CBasicStr<char16_t>>();
    return *text;
}

void ClearHistoryRow(CBasicStr<char16_t>* cells) {
    for (int32_t i = 0; i < kHistoryCellCount; ++i) {
        cells[i].Empty();
    }
}

bool MakeCategoryText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                      CBasicStr<char16_t>& text) {
    const int32_t i = CategoryIndex(record);
    if (i < 0) {
        text.Empty();
        return false;
    }
    SetMessageText(text, prefs, kCategoryTexts[i].message);
    return true;
}

bool MakeSourceText(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                    CBasicStr<char16_t>& text) {
    text.Empty();
    const int32_t kind = record.sourceKind;
    if (kind < 0 || kind >= kSourceKindCount) {
        return false;
    }
    SourcePrefix(kSourceTexts[kind], prefs, text);
    CHistoryNamesNow names;
    CBasicStr<char16_t> name;
    AppendSourceName(kSourceTexts[kind], record, names, name, text);
    return true;
}

bool FormatHistoryRow(const CKroHistoryInfo& record, const UserPrefs_t& prefs, HistoryRow_t& row) {
    CHistoryRowFormatter formatter(prefs);
    return formatter.Format(record, row.cells);
}

CHistoryRowFormatter::CHistoryRowFormatter(const UserPrefs_t& prefs, CSharedHourTimes* hours)
    : prefs_(prefs),
      dates_(kDateSlots),
      hours_(hours),
      category_texts_(kCategoryCount),
      source_texts_(kSourceKindCount) {
    for (int32_t i = 0; i < kCategoryCount; ++i) {
        SetMessageText(category_texts_[static_cast<size_t>(i)], prefs_, kCategoryTexts[i].message);
    }
    MakeMailFailureTexts(prefs_, mail_texts_);
}

const CBasicStr<char16_t>& CHistoryRowFormatter::MadeText(int32_t cell, int64_t slot) {
    const auto at = static_cast<size_t>(slot);
    switch (cell) {
        case kHistoryCellDate: {
            const int64_t date = last_date_->date;  // the date of the row made last
            made_text_ =
                FormatDate(static_cast<int32_t>(date >> 16), static_cast<int32_t>(date >> 8 & 0xFF),
                           static_cast<int32_t>(date & 0xFF), prefs_, 0);
            return made_text_;
        }
        case kHistoryCellTime:
            made_text_ = FormatTime(2, static_cast<int32_t>(slot / 60),
                                    static_cast<int32_t>(slot % 60), 0, prefs_);
            return made_text_;
        case kHistoryCellType:
            return category_texts_[at];
        case kHistoryCellNumber:
            EventNumberText(static_cast<uint32_t>(slot), made_text_);
            return made_text_;
        case kHistoryCellContents:
        case kHistoryCellName:
            SetMessageText(made_text_, prefs_, static_cast<int32_t>(slot));
            return made_text_;
        case kHistoryCellSource:
            return source_texts_.Get(at, [this, slot](CBasicStr<char16_t>& text) {
                SourcePrefix(kSourceTexts[slot], prefs_, text);
            });
        default:
            return no_text_;
    }
}

bool CHistoryRowFormatter::SourceCell(const CKroHistoryInfo& record, int64_t* slot,
                                      std::u16string_view* name) {
    const int32_t kind = record.sourceKind;
    if (kind < 0 || kind >= kSourceKindCount) {
        return false;
    }
    source_name_.Empty();
    AppendSourceName(kSourceTexts[kind], record, names_, source_user_, source_name_);
    *slot = kind;
    *name = CellOf(source_name_);
    return true;
}

int64_t CHistoryRowFormatter::DateSlot(int32_t year, int32_t month, int32_t day) {
    const int64_t key = (int64_t{year} << 16) | (month << 8) | day;
    if (key != last_date_key_ || last_date_ == nullptr) {
        const int64_t day_number = (int64_t{year} * 12 + month) * 31 + day;
        MadeDate& made = dates_.Place(day_number);
        if (made.key != day_number || made.date != key) {
            made.key = day_number;
            made.date = key;
            made.slot = next_date_slot_++;
        }
        last_date_key_ = key;
        last_date_ = &made;
    }
    return last_date_->slot;
}

bool CHistoryRowFormatter::Make(const CKroHistoryInfo& record, HistoryRowTexts* row) {
    // The date and the time of day of one breakdown in the settings zone: the
    // texts of FormatDateOf and FormatTimeSpacedOf.  A text made once is
    // named by its slot alone: its writer asks for it (MadeText) only where
    // it has not kept it already.
    const CUtlTime local = hours_.Make(record.time);
    int64_t* slots = row->slots;
    std::u16string_view* cells = row->cells;
    slots[kHistoryCellDate] = DateSlot(local.GetYear(), local.GetMonth(), local.GetDay());
    const int32_t hour = local.GetHour();
    const int32_t minute = local.GetMinute();
    if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60) {
        slots[kHistoryCellTime] = hour * 60 + minute;
    } else {
        time_other_ = FormatTime(2, hour, minute, 0, prefs_);  // no breakdown gives these
        cells[kHistoryCellTime] = CellOf(time_other_);
        slots[kHistoryCellTime] = -1;
    }
    slots[kHistoryCellType] = CategoryIndex(record);
    if (slots[kHistoryCellType] < 0) {
        return false;
    }
    const uint32_t number = record.eventCode & 0xFFFF;
    if (number < kEventNumberCount) {
        slots[kHistoryCellNumber] = number;
    } else if (record.GetEventNoText(number_other_)) {
        cells[kHistoryCellNumber] = CellOf(number_other_);
        slots[kHistoryCellNumber] = -1;
    } else {
        return false;  // refused there
    }
    // The source's user is looked up first: the object's name is taken from
    // the lookup where it stands, valid until the lookup's next call.
    if (!SourceCell(record, &slots[kHistoryCellSource], &row->source_name)) {
        return false;
    }
    // The Name cell: the name's text, or the text of its message number (a
    // number the catalogue does not hold gives an empty text), as
    // GetObjectName gives them.
    const CUtlName* current = nullptr;
    bool from_catalogue = false;
    int32_t name_message = -1;
    switch (record.FindObjectName(names_, &current)) {
        case CKroHistoryInfo::NameFrom::kNone:
            return false;
        case CKroHistoryInfo::NameFrom::kMessage:
            from_catalogue = true;
            name_message = record.objectId;
            break;
        case CKroHistoryInfo::NameFrom::kStored:
            cells[kHistoryCellName] = record.StoredObjectName();
            break;
        case CKroHistoryInfo::NameFrom::kCurrent:
            from_catalogue = current->IsFromCatalogue();
            if (from_catalogue) {
                name_message = current->GetStringId();
            } else {
                cells[kHistoryCellName] = CellOf(current->GetName());
            }
            break;
    }
    slots[kHistoryCellName] = -1;
    if (from_catalogue) {
        if (name_message >= 0 && name_message < kMessageCount) {
            slots[kHistoryCellName] = name_message;
        } else {
            cells[kHistoryCellName] = CellOf(no_text_);
        }
    }
    int32_t message = -1;
    if (!FormatHistoryEventBesideMessage(texts_, record, prefs_, &message, &mail_texts_)) {
        return false;
    }
    if (message >= kMessageCount) {
        SetMessageText(texts_.contentsText, prefs_, message);  // never: the table's are known
        message = -1;
    }
    if (message < 0) {
        cells[kHistoryCellContents] = CellOf(texts_.contentsText);
    }
    slots[kHistoryCellContents] = message;
    cells[kHistoryCellPort] = CellOf(texts_.portText);
    cells[kHistoryCellAddress] = CellOf(texts_.addressText);
    cells[kHistoryCellId] = CellOf(texts_.idText);
    cells[kHistoryCellCode] = CellOf(texts_.codeText);
    for (const HistoryRowCell own :
         {kHistoryCellPort, kHistoryCellAddress, kHistoryCellId, kHistoryCellCode}) {
        slots[own] = -1;
    }
    return true;
}

bool CHistoryRowFormatter::Format(const CKroHistoryInfo& record, CBasicStr<char16_t>* cells) {
    HistoryRowTexts row;
    if (!Make(record, &row)) {
        ClearHistoryRow(cells);
        return false;
    }
    for (int32_t i = 0; i < kHistoryCellCount; ++i) {
        if (row.slots[i] >= 0) {
            cells[i] = MadeText(i, row.slots[i]);
        } else {
            cells[i].Assign(row.cells[i].data(), static_cast<int32_t>(row.cells[i].size()));
        }
    }
    if (!row.source_name.empty()) {
        cells[kHistoryCellSource].Append(row.source_name.data(),
                                         static_cast<int32_t>(row.source_name.size()));
    }
    return true;
}
