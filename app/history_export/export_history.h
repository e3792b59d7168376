// The history road of the export job (mode 1): the history dump that the
// settings file names first read into the job's lines, then the history CSV
// export over them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/conv_conf.h"
#include "app/history_export/history_dump.h"
#include "app/history_export/job_history_output_csv.h"

// The job status: 1 done, 2 cancelled, 3 invalid data (a dump name that
// leaves the input folder, or a dump that cannot be opened or whose line
// does not hold 20 fields; no file is written), 4 output error.  The lines
// are the caller's, so they go with it after its end was reported.  *text
// receives the name of the CSV file.
int32_t ExportHistoryDump(const ConvConf_t& conf, const std::function<bool()>& cancel_requested,
                          CJobHistoryOutputCsv& csv_export, CHistoryDumpLines& lines,
                          std::u16string* text);
