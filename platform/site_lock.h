// The lock that keeps two runs in one site apart: the host's own file lock
// on a lock file of the program's own, which the system releases when the
// process ends, however it ends, so a killed run leaves no lock behind.
//
// The lock file is made empty where it is missing and stays empty; nothing
// of it is ever read or written.  On Linux the lock is flock(2) on the whole
// file (advisory: no other program is kept from the file), and the holder
// adds a POSIX read lock on its first byte, whose owner the host tells a
// waiter (F_GETLK), so that the waiter can name the run it waits for.  On
// Windows it is LockFileEx on one byte far beyond the end of the file, so no
// read or write of the file itself is ever refused; the file is hidden, and
// while it is held it can be neither removed nor replaced.  Windows cannot
// tell a waiter which process holds a lock.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

enum class SiteLockState {
    kHeld,  // this lock holds it
    kBusy,  // another holds it: holder() names it where the host can tell
    // No lock can be had there: the folder is missing or read-only (and
    // the lock file missing), the name is taken by a folder, a link or
    // anything but a regular file, or the file system has no locks.
    kNone,
};

class SiteLock {
public:
    SiteLock() = default;
    // Releases the lock, if held, and closes the lock file.
    ~SiteLock();
    SiteLock(const SiteLock&) = delete;
    SiteLock& operator=(const SiteLock&) = delete;

    // Opens the lock file (a link of its name is not followed), making it
    // where it is missing, and takes the lock where it is free; at once, in
    // every case.  Once per object.
    SiteLockState Take(std::u16string_view lock_file);

    // After kBusy: the process id of the holder, or 0 when the host cannot
    // tell (Windows; a holder that does not name itself; a holder in this
    // process).
    uint64_t holder() const { return holder_; }

    // After kBusy: waits, without end, until the lock is free, and takes
    // it; false when the wait failed (the lock is then not held).  The
    // signals keep their actions meanwhile, so one that ends the process
    // ends it while it waits.
    bool Wait();

private:
    intptr_t handle_ = -1;
    uint64_t holder_ = 0;
};

}  // namespace platform
