/*
 * Puts into words why a line of a history dump was refused: a wrong number of fields, bytes that
 * are not text, or a record with an unknown event code or a value out of range. Most functions
 * return the text; NoteDumpLineCause records a cause against the file or the line.
 */
#include "app/history_export/dump_causes.h"

#include <string_view>

#include "app/count_text.h"
#include "app/first_line_where.h"
#include "app/history_export/dump_line_search.h"
#include "app/run_causes.h"
#include "app/text_content.h"
#include "history/event_table.h"
#include "platform/host_file.h"

namespace {

constexpr std::string_view kExpected = " expected";

std::string Number(int64_t value) {
    return std::to_string(value);
}

// A kind field and the range the row builder takes.
struct KindRange {
    const char* what;
    int32_t field;  // counted from 1, as the page counts the fields
    int32_t last;
    int32_t CKroHistoryInfo::*value;
};
constexpr KindRange kKindRanges[] = {
    {"object kind", 7, 5, &CKroHistoryInfo::objectKind},
    {"source kind", 14, 21, &CKroHistoryInfo::sourceKind},
};

}  // namespace

std::string DumpFieldCountText(int64_t fields) {
    return CountText(fields, "field", "fields") + ", " + Number(kDumpFieldCount) +
           std::string(kExpected);
}

std::string DumpLineFieldsText(std::u16string_view host_path, int64_t line, int64_t fields) {
    // Only a line of one field can be a lone end-of-file mark, so other counts never reread the
    // file.
    if (fields == 1) {
        int64_t at = 0;
        bool end_of_file_bytes = false;
        (void)FirstLineWhere(host_path, [line, &at, &end_of_file_bytes](std::string_view text) {
            if (++at != line) {
                return false;
            }
            // A line of several 0x1A bytes counts too, an empty one does not. If the line is not
            // reached, the flag stays false and the plain count is given.
            end_of_file_bytes = !text.empty() && text.find_first_not_of('\x1A') == text.npos;
            return true;
        });
        if (end_of_file_bytes) {
            return "a DOS end-of-file byte (0x1A), not a record";
        }
    }
    return DumpFieldCountText(fields);
}

std::string DumpTooManyFieldsText() {
    return "more than " + Number(kDumpFieldCount) + " fields, " + Number(kDumpFieldCount) +
           std::string(kExpected);
}

void NoteDumpLineCause(std::u16string_view host_path, std::string_view first_bytes, int64_t line,
                       const std::string& rule) noexcept {
    const char* const kind = NotTextKind(first_bytes);
    if (kind == nullptr) {
        NoteLineCause(host_path, line, rule);
        return;
    }
    // Building the text may throw, and this function is noexcept; the fallback uses the rule
    // already made.
    try {
        NoteFileCause(host_path, NotTextRule(kind));
    } catch (...) {
        NoteLineCause(host_path, line, rule);
    }
}

std::string RefusedRecordText(const CKroHistoryInfo& record) {
    const EventTableEntry_t* entry = FindEventEntry(record.eventCode);
    if (entry == nullptr) {
        return "unknown event code " + Number(record.eventCode);
    }
    // Object kind 6 gives "object kind 6 (field 7) is outside 0..5".
    for (const KindRange& range : kKindRanges) {
        const int32_t value = record.*range.value;
        if (value < 0 || value > range.last) {
            return std::string(range.what) + " " + Number(value) + " (field " +
                   Number(range.field) + ") is outside 0.." + Number(range.last);
        }
    }
    // Reached only with a known event and both kinds in range, so the two values are what is left
    // to name.
    return "event " + platform::Utf16ToUtf8(entry->number) +
           ": a value outside its list (field 10 " + Number(record.value1) + ", field 11 " +
           Number(record.value2) + ")";
}
