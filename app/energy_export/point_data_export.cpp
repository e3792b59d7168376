#include "app/energy_export/point_data_export.h"

#include <exception>
#include <string>
#include <vector>

#include "app/abst_job.h"
#include "app/count_text.h"
#include "app/energy_export/dump_prefetch.h"
#include "app/first_line_where.h"
#include "app/input_path.h"
#include "app/ordered_chunks.h"
#include "app/period_rows.h"
#include "app/run_causes.h"
#include "app/shown_text.h"
#include "app/text_content.h"
#include "foundation/base/run_notes.h"
#include "platform/host_file.h"

namespace {

constexpr char kReadingDumps[] = "the energy dumps were read and sorted";

CBasicStr<char16_t> TextOf(const std::u16string& text) {
    return CBasicStr<char16_t>(text.c_str(), static_cast<int32_t>(text.size()));
}

// Reads the dump files on the worker threads, each file once, whole and its
// lines sorted (or takes them from the run's read-ahead), and files them in
// the store in the order of the list; the cancel is asked once before each
// file is filed.  kJobDone, kJobCancelled, kJobInvalidData (a name that leaves
// the input folder, or a dump that cannot be read whole: the files before it
// stay filed) or kJobOutputError (memory ran out).
int32_t LoadDumpsInOrder(const std::vector<std::u16string>& names,
                         const std::function<bool()>& cancel_requested, CEnergyTableStore& store,
                         std::vector<CEnergyDump>& dumps, std::vector<int32_t>& statuses) {
    const auto n = static_cast<int32_t>(names.size());
    CEnergyDumpPrefetch* const ahead = GetEnergyDumpPrefetch();
    auto read_dump = [&names, &dumps, ahead](int32_t i) {
        const std::u16string& name = names[static_cast<size_t>(i)];
        CEnergyDump& dump = dumps[static_cast<size_t>(i)];
        switch (ahead != nullptr ? ahead->Take(i, name, &dump)
                                 : CEnergyDumpPrefetch::Taken::kNotHeld) {
            case CEnergyDumpPrefetch::Taken::kRead:
                return kJobDone;
            case CEnergyDumpPrefetch::Taken::kFailed:
                return kJobInvalidData;
            case CEnergyDumpPrefetch::Taken::kNoMemory:
                return kJobOutputError;
            case CEnergyDumpPrefetch::Taken::kNotHeld:
                break;
        }
        switch (ReadEnergyDump(name, &dump)) {
            case EnergyDumpRead::kRead:
                return kJobDone;
            case EnergyDumpRead::kNoMemory:
                return kJobOutputError;
            case EnergyDumpRead::kUnreadable:
                break;
        }
        return kJobInvalidData;
    };
    auto read = [&read_dump, &statuses](int32_t i) {
        const int32_t status = read_dump(i);
        statuses[static_cast<size_t>(i)] = status;
        return status;
    };
    int32_t filed = 0;
    auto file = [&](int32_t i) {
        store.AddDump(std::move(dumps[static_cast<size_t>(i)]));
        ++filed;
        return kJobDone;
    };
    // Asked again while a file is being read, the answer given before it
    // stands: the cancel is seen before each file, as when they were read
    // one after the other.
    int32_t asked_before = -1;
    bool answer = false;
    auto cancelled = [&] {
        if (asked_before != filed) {
            asked_before = filed;
            answer = cancel_requested();
        }
        return answer;
    };
    if (ahead != nullptr && ahead->AllStarted(names.size())) {
        // Every dump is with the read-ahead's readers already: they are filed
        // here as each is ready, without workers that would only wait too.
        for (int32_t i = 0; i < n; ++i) {
            if (cancel_requested()) {
                return kJobCancelled;
            }
            if (const int32_t status = read(i); status != kJobDone) {
                return status;
            }
            file(i);
        }
        return kJobDone;
    }
    return RunJobParts(n, read, file, cancelled);
}

// The dumps of a run: each file once, at its first place in the run's list.
struct DistinctDumps {
    std::vector<size_t> places;         // in the run's list of files
    std::vector<std::u16string> names;  // the names at those places
};

// The same, and the cause of a failure noted: of the first dump in the
// list's order that could not be read.
int32_t LoadDumps(const ConvConf_t& conf, const DistinctDumps& distinct,
                  const std::function<bool()>& cancel_requested, CEnergyTableStore& store) {
    const std::vector<size_t>& places = distinct.places;
    const std::vector<std::u16string>& names = distinct.names;
    std::vector<CEnergyDump> dumps(names.size());
    std::vector<int32_t> statuses(names.size(), kJobDone);
    const int32_t loaded = LoadDumpsInOrder(names, cancel_requested, store, dumps, statuses);
    if (loaded == kJobDone || loaded == kJobCancelled) {
        return loaded;
    }
    for (size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i] == kJobInvalidData) {
            if (AcceptConvName(conf, places[i]) && !NoteEmptyConvName(conf, places[i])) {
                NoteInputCause(HostPath(InputFilePath(names[i])), dumps[i].LoadError());
            }
            break;
        }
        if (statuses[i] != kJobDone) {
            break;
        }
    }
    NoteMemoryCause(kReadingDumps);  // when no dump's own cause was noted
    return loaded;
}

// "3 without a TAB" and the like, joined by ", ".
void AddReason(std::string* reasons, size_t count, const char* reason) {
    if (count == 0) {
        return;
    }
    if (!reasons->empty()) {
        *reasons += ", ";
    }
    *reasons += std::to_string(count) + " " + reason;
}

// Notes the dump's lines whose time stamp is not fourteen digits and its
// values read only in part, each with the first line of the file that has
// one: what they read as stays, but a day of dashed stamps is one row a
// point, dated far outside the day.
void NoteOddTexts(const std::string& name, std::u16string_view host_path,
                  const EnergyDumpTally& tally) {
    if (tally.odd_stamps != 0) {
        const DumpLineFound first = FirstOddStampLine(host_path, tally.odd_stamp_keys);
        run_notes::NoteLeftOut(name + ": " + std::to_string(tally.odd_stamps) + " of " +
                               CountText(static_cast<int64_t>(tally.lines), "line", "lines") +
                               (tally.odd_stamps == 1 ? " has" : " have") +
                               " a time stamp not written as 14 digits" +
                               FoundLineText(first.number, first.text));
    }
    if (tally.values_in_part != 0) {
        const DumpLineFound first =
            FirstValueInPartLine(host_path, tally.value_in_part_keys, tally.value_in_part_readers);
        run_notes::NoteLeftOut(
            name + ": " + CountText(static_cast<int64_t>(tally.values_in_part), "value", "values") +
            (tally.values_in_part == 1 ? " does not read in full as a number"
                                       : " do not read in full as numbers") +
            FoundLineText(first.number, first.text));
    }
}

// Notes each dump whose lines gave no row, each that holds no line of a
// managed point (when some point is managed), and each whose values were
// read only up to a decimal comma.
void NoteLeftOutLines(const std::vector<std::u16string>& names, const CEnergyTableStore& store,
                      std::u16string_view file_name) {
    // The store holds each file once, as the dumps were filed.
    const std::vector<EnergyDumpTally> tallies = store.Tallies();
    for (size_t i = 0; i < tallies.size() && i < names.size(); ++i) {
        const EnergyDumpTally& tally = tallies[i];
        const std::u16string host_path = HostPath(InputFilePath(names[i]));
        const std::string name = ShownName(host_path);
        if (const size_t no_row = tally.NoRow(); no_row != 0 || tally.binary_kind != nullptr) {
            std::string reasons;
            AddReason(&reasons, tally.without_tab, "without a TAB");
            AddReason(&reasons, tally.not_text, "with a NUL byte before the first TAB");
            AddReason(&reasons, tally.without_stamp, "without a time stamp");
            AddReason(&reasons, tally.wrong_values, "with the wrong number of values");
            std::string line = name + ": " + std::to_string(no_row) + " of " +
                               CountText(static_cast<int64_t>(tally.lines), "line", "lines") +
                               " gave no row";
            if (!reasons.empty()) {
                line += " (" + reasons + ")";
            }
            if (tally.binary_kind != nullptr) {
                line += "; " + NotTextRule(tally.binary_kind);
            }
            run_notes::NoteLeftOut(line);
        } else if (store.AnyQueried() && !tally.of_queried_point) {
            // A dump of no line, or of lines of no managed point alone (a
            // heading line reads as point 0): a day without a row.
            run_notes::NoteLeftOut(
                name + ": " +
                (tally.lines == 0 ? std::string("no line")
                                  : CountText(static_cast<int64_t>(tally.lines), "line", "lines") +
                                        ", none of a managed point") +
                ", so it gave no row");
        }
        NoteOddTexts(name, host_path, tally);
        if (tally.no_row_in_period) {
            NoteNoRowInPeriod(host_path, file_name);
        }
        if (tally.decimal_commas != 0) {
            std::string line =
                name + ": " +
                CountText(static_cast<int64_t>(tally.decimal_commas), "value", "values") +
                " read only up to a decimal comma (22,5 reads as 22)";
            if (const int64_t first = FirstDecimalCommaLine(host_path); first != 0) {
                line += ", the first on line " + std::to_string(first);
            }
            run_notes::NoteLeftOut(line);
        }
    }
}

}  // namespace

int32_t ExportEnergyPointData(const ConvConf_t& conf, const std::function<bool()>& cancel_requested,
                              CEnergyTableStore& store, CJobWatlyOutputCsvForPntData& csv_export,
                              std::u16string* text) {
    // The model is built: its managed points are collected while the
    // read-ahead still reads the last dumps.
    csv_export.CollectPointsAhead(conf.user_no);
    int32_t loaded = kJobOutputError;
    DistinctDumps distinct;
    try {
        distinct.places = DistinctDumpPlaces(conf.files);
        distinct.names = NamesAt(conf.files, distinct.places);
        loaded = LoadDumps(conf, distinct, cancel_requested, store);
    } catch (const std::exception&) {
        // The store could not file a dump: memory ran out.
        NoteMemoryCause(kReadingDumps);
    }
    if (loaded != kJobDone) {
        return loaded;
    }
    store.WatchPeriod(conf.period_start, conf.period_end);
    CBasicStr<char16_t> file_name;
    const int32_t result = csv_export.Execute(conf.export_time, conf.period_start, conf.period_end,
                                              TextOf(conf.controller_name), TextOf(conf.version),
                                              conf.user_no, &store, &file_name);
    const std::u16string saved_name(file_name.GetString() != nullptr ? file_name.GetString() : u"",
                                    static_cast<size_t>(file_name.GetLength()));
    if (text != nullptr) {
        *text = saved_name;
    }
    switch (result) {
        case kEnergyCsvDone:
            try {
                NoteLeftOutLines(distinct.names, store, saved_name);
            } catch (const std::exception&) {
                // Without the memory for them the notes are not said.
            }
            return kJobDone;
        case kEnergyCsvCancelled:
            return kJobCancelled;
        default:
            return kJobOutputError;
    }
}
