// One run at a time in a site.  Before the start reads or changes anything
// in the working directory, it takes the site's lock; where another run
// holds it, it says so once on standard error and waits for that run to
// end.  The lock is then held until the process ends, so every later run
// waits for this one.
//
// The lock is the host's file lock on DBdata/.tabulon.lock (platform's
// SiteLock): an empty file made by the first run that finds DBdata/, and
// left there.  Where no lock can be had (a read-only DBdata/ without the
// file, a file system without locks, no DBdata/ at all), the run goes on
// alone as runs did before the lock: a read-only copy still works, and two
// such runs at once are not kept apart.  A DBdata/ that leads outside the
// working directory gets no lock file either: nothing is made there.
#pragma once

// The lock file, relative to the working directory.
inline constexpr char16_t kSiteLockFile[] = u"DBdata/.tabulon.lock";

// Waits until no other run holds the site, and holds it until the process
// ends.  A signal while it waits ends the process as a cancel does, before
// anything was read or changed.
void HoldTheSite();
