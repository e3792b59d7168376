#include <windows.h>

#include "platform/stale_temporaries.h"

namespace platform {

bool HostProcessHasEnded(uint64_t process) {
    if (process == 0 || process > MAXDWORD) {
        return false;
    }
    const HANDLE handle = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) {
        // No such process; any other refusal (access) means one runs.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    // A process that ended stays known while someone holds a handle to it.
    // Its exit code cannot tell (a process may end with STILL_ACTIVE's
    // value, as a restart request does); the handle is signalled then.
    const bool ended = ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    ::CloseHandle(handle);
    return ended;
}

}  // namespace platform
