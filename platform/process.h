// Process ends: a normal exit that runs the exit-time destructors, and an
// immediate one that does not.  Both flush standard output first, so the
// diagnostic lines printed before the end are never lost.
#pragma once

namespace platform {

[[noreturn]] void ExitProcess(int status);
[[noreturn]] void ExitProcessNow(int status);
void FlushStdout();

}  // namespace platform
