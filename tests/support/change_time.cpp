/*
 * Rewrites a probe file in the same folder, so on the same clock, until its change time is
 * strictly later than the one read from the given file at the start.
 */
#include "tests/support/change_time.h"

#include <fstream>
#include <system_error>

#include "platform/host_file.h"

namespace {

bool ChangeTicksOf(const std::filesystem::path& file, int64_t* ticks) {
    platform::HostFileStatus status;
    if (!platform::HostStat(platform::Utf8ToUtf16(file.string()), &status)) {
        return false;
    }
    *ticks = status.changed_ticks;
    return true;
}

}  // namespace

bool WaitUntilChangeTimeMovesOn(const std::filesystem::path& file) {
    int64_t of_file = 0;
    if (!ChangeTicksOf(file, &of_file)) {
        return false;
    }
    const std::filesystem::path probe = file.parent_path() / ".change-time-probe";
    bool moved_on = false;
    // A step of the clock is a few milliseconds: far fewer writes than these.
    for (int attempt = 0; attempt < 1000000 && !moved_on; ++attempt) {
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the status is read. A failed status just counts as not yet moved on.
        std::ofstream(probe) << attempt;
        int64_t of_probe = 0;
        moved_on = ChangeTicksOf(probe, &of_probe) && of_probe > of_file;
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return moved_on;
}
