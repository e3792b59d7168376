// How a history dump's line is searched and cut into its twenty fields: a
// short line walked in place, a line of any length in slices between which
// the cancel is asked; both by the same rule, fields 1 to 6 first, then the
// include rule on the event code, then the rest.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "app/byte_find.h"
#include "app/history_export/dump_numbers.h"
#include "history/history_info.h"

inline constexpr char kDumpTab = '\t';
inline constexpr int kDumpFieldCount = 20;

// What reading a dump line gives.
enum class DumpLineResult {
    kRecord,   // the fields are filled
    kDropped,  // left out by the include rule
    kInvalid,  // fewer or more than 20 fields
};

// The searches of a line's bytes: a short line is walked in place, as fields
// are short and a library call per field costs more than the walk.
struct LineWalk {
    bool Find(char c, std::string_view text, size_t* at) {
        const char* end = text.data() + text.size();
        *at = static_cast<size_t>(FindByte(text.data(), end, c) - text.data());
        return true;
    }
    // The number of bytes c in the text, or limit + 1 when there are more.
    bool Count(char c, std::string_view text, size_t limit, size_t* n) {
        *n = 0;
        for (size_t i = 0; i < text.size() && *n <= limit; ++i) {
            *n += text[i] == c ? 1 : 0;
        }
        return true;
    }
    bool SkipBlanks(std::string_view text, size_t* at) {
        size_t i = 0;
        while (i < text.size() && IsDumpBlank(text[i])) {
            ++i;
        }
        *at = i;
        return true;
    }
};

// The searches of a line of any length: the text is taken in slices and the
// cancel asked between them, so that a dump of one huge line (no LF at all,
// or CR line ends) is read in one pass and a cancel reaches it.  Each search
// gives false once cancelled.
class SlicedSearch {
public:
    explicit SlicedSearch(const std::function<bool()>& cancelled) : cancelled_(cancelled) {}

    bool Cancelled() const { return cancelled_now_; }

    // In line: every line's end is sought here.
    bool Find(char c, std::string_view text, size_t* at);
    bool Count(char c, std::string_view text, size_t limit, size_t* n);
    bool SkipBlanks(std::string_view text, size_t* at);

private:
    // About a millisecond of searching at most between two asks.
    static constexpr size_t kSlice = size_t{1} << 20;

    // True while no cancel was asked for: asked before a search once a
    // slice's worth of bytes was searched since the last time.
    bool Ask();

    const std::function<bool()>& cancelled_;
    size_t unasked_ = 0;
    bool cancelled_now_ = false;
};

inline bool SlicedSearch::Find(char c, std::string_view text, size_t* at) {
    for (size_t from = 0; from < text.size(); from += kSlice) {
        if (!Ask()) {
            return false;
        }
        const size_t n = std::min(kSlice, text.size() - from);
        if (const void* found = std::memchr(text.data() + from, c, n)) {
            *at = static_cast<size_t>(static_cast<const char*>(found) - text.data());
            unasked_ += *at - from + 1;
            return true;
        }
        unasked_ += n;
    }
    *at = text.size();
    return true;
}

inline bool SlicedSearch::Ask() {
    if (cancelled_now_) {
        return false;
    }
    if (unasked_ < kSlice) {
        return true;
    }
    unasked_ = 0;
    if (cancelled_ != nullptr && cancelled_()) {
        cancelled_now_ = true;
        return false;
    }
    return true;
}

// Cuts the text before the first separator out of the line: the field is
// that text, the line what follows the separator, the search made by the
// walk given; false, nothing changed, when the line holds no separator or
// the search was cancelled.
template <class Search>
bool CutField(Search& search, char separator, std::string_view* field, std::string_view* line) {
    size_t at = 0;
    if (!search.Find(separator, *line, &at) || at == line->size()) {
        return false;
    }
    *field = line->substr(0, at);
    line->remove_prefix(at + 1);
    return true;
}

// A number field's text from its first byte that is not blank (the number
// reads the same, its blanks skipped by the search given).
template <class Search>
std::string_view NumberText(Search& search, std::string_view field) {
    size_t at = 0;
    search.SkipBlanks(field, &at);
    return field.substr(at);
}

// Cuts the line into its twenty fields as the reading rule goes: fields 1 to
// 6 first, then the include rule on the event code, then the rest; the
// event code is handed out for the rule.  Without cut_rest the fields after
// the sixth are only counted.  With a search that can be cancelled, the
// result of a cancelled search is kInvalid and the search says so.
template <class Search>
DumpLineResult SplitDumpLine(Search& search, std::string_view line, bool include_optional,
                             bool cut_rest, std::string_view (&fields)[kDumpFieldCount],
                             uint32_t* event_code) {
    int cut = 0;
    for (; cut < 6; ++cut) {
        if (!CutField(search, kDumpTab, &fields[cut], &line)) {
            return DumpLineResult::kInvalid;
        }
    }
    *event_code = ReadDumpUInt32(NumberText(search, fields[5]));
    if (!include_optional && (*event_code & kHistoryOptionalClass) != 0) {
        return DumpLineResult::kDropped;
    }
    if (!cut_rest) {
        // Fields 7 to 19 each end in a TAB, field 20 holds none.
        const auto wanted = static_cast<size_t>(kDumpFieldCount - 1 - cut);
        size_t tabs = 0;
        return search.Count(kDumpTab, line, wanted, &tabs) && tabs == wanted
                   ? DumpLineResult::kRecord
                   : DumpLineResult::kInvalid;
    }
    for (; cut < kDumpFieldCount - 1; ++cut) {
        if (!CutField(search, kDumpTab, &fields[cut], &line)) {
            return DumpLineResult::kInvalid;
        }
    }
    size_t at = 0;
    if (!search.Find(kDumpTab, line, &at) || at != line.size()) {
        return DumpLineResult::kInvalid;
    }
    fields[kDumpFieldCount - 1] = line;
    return DumpLineResult::kRecord;
}
