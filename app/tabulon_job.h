// The tool's export job: by the settings file's mode the history CSV export
// (1), the energy-data CSV export (2) or, for any other mode, the copy of one
// data file from the input folder into the working directory.  What a road
// read (the dump's lines, the energy dumps' table) is held by the job and
// freed with it, so the job's end is reported as soon as its file is in
// place.
#pragma once

#include <cstdint>
#include <string>

#include "app/abst_job.h"
#include "app/conv_conf.h"
#include "app/energy_export/table_store.h"
#include "app/energy_export/watly_output_csv.h"
#include "app/history_export/history_dump.h"
#include "app/history_export/job_history_output_csv.h"
#include "foundation/containers/obj_array.h"
#include "history/history_info.h"
#include "history/history_search.h"
#include "points/point_model.h"

class CTabulonJob : public CAbstJob {
public:
    // The record outlives the job.
    explicit CTabulonJob(const ConvConf_t& conf);
    explicit CTabulonJob(ConvConf_t&&) = delete;  // a record that would not outlive it
    ~CTabulonJob() override;

    int32_t GetProgress() override;
    JobResult_t Run() override;
    void RequestCancel() override;
    // False for the file copy, which runs to its end whatever is asked:
    // RequestCancel leaves it alone, and a cancel the user gave stays the
    // run's outcome.
    bool TakesCancel() const { return road_ != ConvRoad::kFileCopy; }

    // The status of each road (1 done, 2 cancelled, 3 invalid data, 4 output
    // error); *text receives the name of the file written.
    [[nodiscard]] int32_t CopyDataFile(std::u16string* text);
    [[nodiscard]] int32_t ExportHistory(std::u16string* text);
    [[nodiscard]] int32_t ExportPointData(std::u16string* text);

private:
    void RunRoad(JobResult_t* result);

    const ConvConf_t& conf_;
    const ConvRoad road_;  // picked once, from the record's mode
    // The energy-data road: the dump lines and the export over them.
    CEnergyTableStore energy_store_;
    CJobWatlyOutputCsvForPntData energy_export_{SystemPointModel()};
    // The history export: the export object, the search condition the job
    // holds and the dump's lines.
    CJobHistoryOutputCsv history_output_;
    CKroHistorySearchCondition history_condition_;
    CHistoryDumpLines history_lines_;
};
