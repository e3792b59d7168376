// The one write of the standard handles a parent handed down (a file, a
// pipe, a console): standard output's diagnostic lines and standard error's
// closing text.
#pragma once

#include <windows.h>

#include <cstddef>

namespace platform {

// Writes the bytes whole; false when the handle takes no more.  Above all a
// pipe whose reader has gone ("tabulon.exe | more" closed early): its writes
// fail with ERROR_NO_DATA or ERROR_BROKEN_PIPE, and the caller drops the
// rest of its text and goes on, as nothing the run shows there is part of
// its result.
inline bool WriteWhole(HANDLE out, const char* at, size_t left) {
    while (left > 0) {
        DWORD put = 0;
        if (!::WriteFile(out, at, static_cast<DWORD>(left), &put, nullptr) || put == 0) {
            return false;
        }
        at += put;
        left -= put;
    }
    return true;
}

}  // namespace platform
