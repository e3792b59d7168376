// Mode 1 of the job: the history dump named first in the settings file
// becomes the history CSV file.  The dump's lines are kept in key order and
// made into their records as the export's workers reach them, so the records
// are never all held beside the dump.
#include "app/history_export/export_history.h"

#include <exception>
#include <string>

#include "app/abst_job.h"
#include "app/count_text.h"
#include "app/first_line_where.h"
#include "app/global_constants.h"
#include "app/history_export/dump_causes.h"
#include "app/history_export/dump_line_search.h"
#include "app/history_export/dump_packed_line.h"
#include "app/input_path.h"
#include "app/period_rows.h"
#include "app/run_causes.h"
#include "app/shown_text.h"
#include "foundation/base/run_notes.h"
#include "platform/host_file.h"

namespace {

// The reader's question whether to stop: the caller's own.
bool CancelRequested(void* cancel_requested) {
    return (*static_cast<std::function<bool()>*>(cancel_requested))();
}

// The cause of a record the row builder refused: the dump's line that held
// it, and the rule it breaks.
void NoteRefusedRecord(const CHistoryDumpLines& lines, int32_t position,
                       std::u16string_view dump_path, bool include_optional) {
    CKroHistoryInfo record;
    CHistoryDumpLines::Reader(lines).Read(position, &record);
    const std::string rule = RefusedRecordText(record);
    const int64_t line = lines.LineNumberOf(position, dump_path, include_optional);
    NoteLineCause(dump_path, line, rule);
}

// Notes the dump names after the first, which the export does not read
// (empty lines are no names): at the line of the first of them.
void NoteIgnoredNames(const ConvConf_t& conf) {
    size_t first = 0;
    size_t count = 0;
    for (size_t i = 1; i < conf.files.size(); ++i) {
        if (!conf.files[i].empty() && count++ == 0) {
            first = i;
        }
    }
    if (count == 0) {
        return;
    }
    std::string line = platform::Utf16ToUtf8(HostPath(kConvConfPath)) + ":" +
                       std::to_string(ConvNameLine(conf, first)) +
                       ": ignored, the history export reads one dump";
    if (count > 1) {
        line += " (" + std::to_string(count) + " names from this line on)";
    }
    run_notes::NoteLeftOut(line);
}

// Notes the bytes of the records' texts that were not UTF-8.
void NoteReplacedBytes(std::u16string_view host_path, const CHistoryDumpLines& lines) {
    const size_t replaced = lines.ReplacedBytes();
    if (replaced == 0) {
        return;
    }
    std::string line = ShownName(host_path) + ": " +
                       CountText(static_cast<int64_t>(replaced), "byte that is", "bytes that are") +
                       " not UTF-8 read as U+FFFD in the texts of its records";
    const int64_t first = FirstLineWhere(
        host_path, [](std::string_view bytes) { return platform::CountNonUtf8Bytes(bytes) != 0; });
    if (first != 0) {
        line += ", the first on line " + std::to_string(first);
    }
    run_notes::NoteLeftOut(line);
}

// Adds " (line N: "<text>")" to a note: the first record line of the dump
// in which pick(fields) finds a field (its number from 0, -1 for none), and
// that field's text.
template <class Pick>
void AddFirstField(std::u16string_view host_path, bool include_optional, Pick pick,
                   std::string* line) {
    std::string text;
    const int64_t first =
        FirstLineWhere(host_path, [include_optional, &pick, &text](std::string_view bytes) {
            LineWalk walk;
            std::string_view fields[kDumpFieldCount];
            uint32_t event_code = 0;
            if (SplitDumpLine(walk, bytes, include_optional, true, fields, &event_code) !=
                DumpLineResult::kRecord) {
                return false;
            }
            const int field = pick(fields);
            if (field < 0) {
                return false;
            }
            text = std::string(fields[field]);
            return true;
        });
    *line += FoundLineText(first, text);
}

// Notes the records whose time stamp was not fourteen digits, and those of
// which a number field held more than its number, each with the first line
// of the dump that held one: they still read as they read, but most such
// stamps read as one moment, and a quoted number as 0.
void NoteOddFields(std::u16string_view host_path, const CHistoryDumpLines& lines,
                   bool include_optional) {
    const std::string name = ShownName(host_path);
    const std::string of_records = " of " + CountText(lines.Count(), "record", "records");
    if (const size_t odd = lines.OddStamps(); odd != 0) {
        std::string line = name + ": " + std::to_string(odd) + of_records +
                           (odd == 1 ? " has" : " have") + " a time stamp not written as 14 digits";
        // Field 2 is the time stamp.
        AddFirstField(
            host_path, include_optional,
            [](const std::string_view(&fields)[kDumpFieldCount]) {
                return IsDigitDumpStamp(fields[1]) ? -1 : 1;
            },
            &line);
        run_notes::NoteLeftOut(line);
    }
    if (const size_t in_part = lines.NumbersInPart(); in_part != 0) {
        std::string line = name + ": " + std::to_string(in_part) + of_records +
                           (in_part == 1 ? " has" : " have") +
                           " a number that does not read in full";
        AddFirstField(host_path, include_optional, FirstNumberFieldInPart, &line);
        run_notes::NoteLeftOut(line);
    }
}

}  // namespace

int32_t ExportHistoryDump(const ConvConf_t& conf, const std::function<bool()>& cancel_requested,
                          CJobHistoryOutputCsv& csv_export, CHistoryDumpLines& lines,
                          std::u16string* text) {
    // Only the first name is read; no name at all gives a file of the
    // header alone.
    std::u16string dump_path;
    if (!conf.files.empty()) {
        if (!AcceptConvName(conf, 0)) {
            return kJobInvalidData;
        }
        // An empty name reads the input folder, which fails: its line is the
        // cause, noted before the folder's own.
        (void)NoteEmptyConvName(conf, 0);
        dump_path = HostPath(InputFilePath(conf.files.front()));
        // The reader hands its context back unchanged, to CancelRequested.
        std::function<bool()> cancel = cancel_requested;
        const int32_t read =
            ReadHistoryDump(dump_path, conf.include_flag, CancelRequested, &cancel, &lines);
        if (read != kJobDone) {
            return read;
        }
    }

    std::u16string file_name;
    const int32_t code =
        csv_export.Execute(conf.export_time, conf.period_start, conf.period_end,
                           conf.controller_name, conf.version, conf.user_no, &lines, &file_name);
    *text = file_name;
    if (const int32_t refused = csv_export.RefusedPosition(); refused >= 0) {
        NoteRefusedRecord(lines, refused, dump_path, conf.include_flag);
    }
    if (code == kHistoryExportDone) {
        if (!conf.files.empty()) {
            try {
                NoteIgnoredNames(conf);
                NoteOddFields(dump_path, lines, conf.include_flag);
                NoteReplacedBytes(dump_path, lines);
                if (lines.Count() != 0 && !csv_export.AnyRowInPeriod()) {
                    NoteNoRowInPeriod(dump_path, file_name);
                }
            } catch (const std::exception&) {
                // Without the memory for it the note is not said.
            }
        }
        return kJobDone;
    }
    return code == kHistoryExportCancelled ? kJobCancelled : kJobOutputError;
}
