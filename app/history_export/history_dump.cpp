#include "app/history_export/history_dump.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/history_export/dump_causes.h"
#include "app/history_export/dump_first_line.h"
#include "app/history_export/dump_line_search.h"
#include "app/history_export/dump_order.h"
#include "app/history_export/dump_split.h"
#include "app/ordered_chunks.h"
#include "app/run_causes.h"
#include "app/text_content.h"
#include "platform/text_file.h"

namespace {

// What the export did when the memory ran out here.
constexpr char kReadingDump[] = "the history dump was read and sorted";

// The check of the dump's first bytes, as they arrive: a first line that
// holds no line end among its first bytes but already more TABs than twenty
// fields have, and is not dropped, makes the dump invalid wherever the line
// ends, so the rest is not read (a dump with CR line ends is such a line).
DumpFirstBytes FirstLineCheck(std::u16string_view host_path, bool include_optional) {
    return [host_path, include_optional, checked = false](std::string_view from_start) mutable {
        if (checked) {
            return kJobDone;
        }
        checked = true;
        constexpr size_t kFirstBytes = size_t{1} << 16;
        std::string_view line = from_start.substr(0, kFirstBytes);
        line.remove_prefix(platform::ByteOrderMarkSize(line));
        LineWalk walk;
        size_t lf = 0;
        size_t tabs = 0;
        if (walk.Find('\n', line, &lf) && lf < line.size()) {
            return kJobDone;  // the first line ends: the lines are read as usual
        }
        walk.Count(kDumpTab, line, kDumpFieldCount - 1, &tabs);
        if (tabs < kDumpFieldCount) {
            return kJobDone;
        }
        std::string_view fields[kDumpFieldCount];
        uint32_t event_code = 0;
        if (SplitDumpLine(walk, line, include_optional, false, fields, &event_code) ==
            DumpLineResult::kDropped) {
            return kJobDone;
        }
        NoteLineCause(host_path, 1, DumpTooManyFieldsText());
        return kJobInvalidData;
    };
}

}  // namespace

// Whatever throws (memory that ran out) ends the reading with an output
// error, the lines cleared.
int32_t ReadHistoryDump(std::u16string_view host_path, bool include_optional,
                        bool (*is_cancelled)(void* context), void* context,
                        CHistoryDumpLines* lines) try {
    lines->Clear();
    // A refusal's own cause is noted where it is found; an output error
    // without one is memory that ran out.
    auto fail = [lines](int32_t code) {
        lines->Clear();
        if (code == kJobOutputError) {
            NoteMemoryCause(kReadingDump);
        }
        return code;
    };
    const std::function<bool()> cancelled = [is_cancelled, context] {
        return is_cancelled != nullptr && is_cancelled(context);
    };
    int32_t code = CheckDumpWithoutLineFeed(host_path, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    // Every line checked, the kept ones packed and noted part by part in
    // file order.  A dump that is no UTF-8 text (UTF-16 of either byte
    // order, gzip) is refused by its first bytes for what it is, whatever
    // its bytes would give as lines.
    DumpFirstBytes first_line_check = FirstLineCheck(host_path, include_optional);
    DumpSplit split;
    code = SplitDumpFile(
        host_path, include_optional, cancelled,
        [&first_line_check, host_path](std::string_view from_start) {
            if (const char* kind = NotTextKind(from_start)) {
                NoteFileCause(host_path, NotTextRule(kind));
                return kJobInvalidData;
            }
            return first_line_check(from_start);
        },
        &split);
    if (code == kJobInvalidData) {
        if (split.error.reason != platform::HostReason::kNone) {
            NoteInputCause(host_path, split.error);  // after the first line's own cause
        } else if (!split.lines.empty()) {
            const InvalidLine invalid = InvalidDumpLine(split);
            NoteLineCause(host_path, invalid.number,
                          DumpLineFieldsText(host_path, invalid.number, invalid.fields));
        }
    }
    if (code == kJobOutputError && split.read_failed) {
        NoteInputCause(host_path, split.error);
    }
    if (code != kJobDone) {
        return fail(code);
    }
    // Where each part lay, to find a line again (LineNumberOf).
    lines->part_starts_ = split.starts;
    lines->part_lines_ = split.lines;
    lines->part_kept_.reserve(split.runs->Parts());
    for (size_t part = 0; part < split.runs->Parts(); ++part) {
        lines->part_kept_.push_back(split.runs->Size(part));
    }
    const size_t kept = split.runs->Count();
    if (kept > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        // More records than an array can count.
        NoteFileCause(
            host_path,
            "more than " + std::to_string(std::numeric_limits<int32_t>::max()) + " records");
        return fail(kJobOutputError);
    }
    // Key order, so the records are made in their sorted places and never
    // moved.  From here on only where each line lies is asked: the keys go,
    // and the rows are made beside half the memory.
    size_t count = 0;
    code = OrderDumpLines(split.runs.get(), &lines->kept_, &count, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    lines->count_ = count;
    lines->held_ = std::move(split.packed);
    // A dump cannot have more hours than lines.
    lines->hour_starts_ = std::make_unique<CHourStarts>(count);
    return kJobDone;
} catch (const std::exception&) {
    lines->Clear();
    NoteMemoryCause(kReadingDump);
    return kJobOutputError;
}
