#include "app/site_hold.h"

#include <cstdint>
#include <new>
#include <string>

#include "platform/console.h"
#include "platform/host_file.h"
#include "platform/host_folder.h"
#include "platform/site_lock.h"

namespace {

// Never destroyed, and reachable until the end: the lock goes only with the
// process, after every exit-time step.
platform::SiteLock* g_site_lock = nullptr;

// The line said before the wait; a process id of 0: the host cannot tell
// which process holds the site.
std::string SiteWaitLine(uint64_t holder) {
    const std::string holder_text =
        holder == 0 ? std::string() : " (process " + std::to_string(holder) + ")";
    return platform::Utf16ToUtf8(kSiteLockFile) + ": held by another run" + holder_text +
           "; waiting until it ends\n";
}

}  // namespace

void HoldTheSite() {
    if (g_site_lock != nullptr) {
        return;
    }
    g_site_lock = new (std::nothrow) platform::SiteLock();
    platform::SiteLock* const lock = g_site_lock;
    if (lock == nullptr) {
        return;  // without memory at the very start, the run goes on alone
    }
    // A DBdata/ that leads outside the working directory (a link) gets no
    // lock file: nothing is made outside, and the start restores no backup
    // there, so there is nothing for two runs to lose.
    {
        const platform::HostHeldFolder input(
            platform::HostOpenFolder(u"DBdata", platform::HostFolderPlace::kInWorkingDir));
        if (input.get() == platform::kHostOutsideWorkingDir) {
            return;
        }
    }
    if (lock->Take(kSiteLockFile) != platform::SiteLockState::kBusy) {
        return;
    }
    platform::WriteStderr(SiteWaitLine(lock->holder()));
    (void)lock->Wait();  // a wait that fails leaves the run alone, as no lock does
}
