/*
 * Holds the installed CSV row writer in one atomic pointer for the whole process and forwards each
 * row to it.
 */
#include "managers/programs/program_csv_row.h"

#include <atomic>

namespace {

std::atomic<ProgramCsvRowWriter> g_writer{nullptr};

}  // namespace

void SetProgramCsvRowWriter(ProgramCsvRowWriter writer) {
    g_writer.store(writer);
}

bool WriteProgramCsvRow(CUtlLFSStream& stream, const ProgramCsvRow& row, const UserPrefs_t& prefs) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // installs a different writer in between.
    const ProgramCsvRowWriter writer = g_writer.load();
    return writer != nullptr && writer(stream, row, prefs);
}
