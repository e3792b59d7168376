// The energy-data road of the export job (mode 2): every dump file that the
// settings file names read into the job's table store, then the CSV export
// over the managed points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/conv_conf.h"
#include "app/energy_export/table_store.h"
#include "app/energy_export/watly_output_csv.h"

// The job status: 1 done, 2 cancelled (before a dump file), 3 invalid data
// (a dump name that leaves the input folder, or a dump that cannot be read
// whole; no file is written), 4 output error.  *text receives the name of
// the CSV file.
int32_t ExportEnergyPointData(const ConvConf_t& conf, const std::function<bool()>& cancel_requested,
                              CEnergyTableStore& store, CJobWatlyOutputCsvForPntData& csv_export,
                              std::u16string* text);
