// The one whole write of a handle: the files HostWriteAll writes, and the
// standard handles a parent handed down (a file, a pipe, a console) that
// take standard output's diagnostic lines and standard error's closing text.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace platform {

// The most bytes one ReadFile or WriteFile call is handed.
inline constexpr DWORD kHandleStep = DWORD{1} << 30;

// Writes the bytes whole; false when the handle takes no more.  Above all a
// pipe whose reader has gone ("tabulon.exe | more" closed early): its writes
// fail with ERROR_NO_DATA or ERROR_BROKEN_PIPE, and the caller drops the
// rest of its text and goes on, as nothing the run shows there is part of
// its result.
inline bool WriteWhole(HANDLE out, const void* data, size_t left) {
    const auto* at = static_cast<const unsigned char*>(data);
    while (left > 0) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(left, kHandleStep));
        DWORD put = 0;
        if (!::WriteFile(out, at, want, &put, nullptr) || put == 0) {
            return false;
        }
        at += put;
        left -= put;
    }
    return true;
}

}  // namespace platform
