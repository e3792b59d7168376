#include "app/energy_export/point_data_export.h"

#include <exception>
#include <vector>

#include "app/abst_job.h"
#include "app/energy_export/dump_prefetch.h"
#include "app/ordered_chunks.h"

namespace {

CBasicStr<char16_t> TextOf(const std::u16string& text) {
    return CBasicStr<char16_t>(text.c_str(), static_cast<int32_t>(text.size()));
}

// Reads the dump files on the worker threads, each file once, whole and its
// lines sorted (or takes them from the run's read-ahead), and files them in
// the store in the order of the list; the cancel is asked once before each
// file is filed.  kJobDone, kJobCancelled, kJobInvalidData (a name that leaves
// the input folder, or a dump that cannot be read whole: the files before it
// stay filed) or kJobOutputError (memory ran out).
int32_t LoadDumps(const ConvConf_t& conf, const std::function<bool()>& cancel_requested,
                  CEnergyTableStore& store) {
    const std::vector<std::u16string> names = DistinctDumpNames(conf.files);
    const auto n = static_cast<int32_t>(names.size());
    std::vector<CEnergyDump> dumps(names.size());
    CEnergyDumpPrefetch* const ahead = GetEnergyDumpPrefetch();
    auto read = [&names, &dumps, ahead](int32_t i) {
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

}  // namespace

int32_t ExportEnergyPointData(const ConvConf_t& conf, const std::function<bool()>& cancel_requested,
                              CEnergyTableStore& store, CJobWatlyOutputCsvForPntData& csv_export,
                              std::u16string* text) {
    int32_t loaded = kJobOutputError;
    try {
        loaded = LoadDumps(conf, cancel_requested, store);
    } catch (const std::exception&) {
        // The store could not file a dump: memory ran out.
    }
    if (loaded != kJobDone) {
        return loaded;
    }
    CBasicStr<char16_t> file_name;
    const int32_t result = csv_export.Execute(conf.export_time, conf.period_start, conf.period_end,
                                              TextOf(conf.controller_name), TextOf(conf.version),
                                              conf.user_no, &store, &file_name);
    if (text != nullptr) {
        *text = std::u16string(file_name.GetString() != nullptr ? file_name.GetString() : u"",
                               static_cast<size_t>(file_name.GetLength()));
    }
    switch (result) {
        case kEnergyCsvDone:
            return kJobDone;
        case kEnergyCsvCancelled:
            return kJobCancelled;
        default:
            return kJobOutputError;
    }
}
