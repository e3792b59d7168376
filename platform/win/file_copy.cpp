#include "platform/file_copy.h"

#include <windows.h>

#include "platform/atomic_file.h"
#include "platform/host_file.h"
#include "platform/win/wide_path.h"

namespace platform {

namespace {

constexpr int kNameTries = 64;

}  // namespace

bool CopyFileReplacing(std::u16string_view source, std::u16string_view target) {
    // Only a regular file has an end to copy up to: a device, a pipe or a
    // folder is refused before the copy starts.
    {
        HostScopedFd in(HostOpenInput(source));
        if (in.get() < 0) {
            return false;
        }
    }
    const WidePath from = HostWidePath(source);
    const std::string target_utf8 = Utf16ToUtf8(target);
    if (!from.ok || target_utf8.empty() ||
        HostBaseNameStart(target_utf8) == target_utf8.size()) {
        return false;
    }
    // The system's copy fills a fresh temporary file beside the target, which
    // then replaces the target in one rename; a failed copy leaves the target
    // as it was.  Like the system's own copy, it is not pushed to the medium
    // before the rename.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::u16string temp = Utf8ToUtf16(TemporaryNameBeside(target_utf8));
        const WidePath to = HostWidePath(temp);
        if (!to.ok || to.is_device) {
            return false;
        }
        if (!::CopyFileW(from.text.c_str(), to.text.c_str(), TRUE)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;  // the name was taken after all: another one
            }
            ::DeleteFileW(to.text.c_str());
            return false;
        }
        if (HostReplace(temp, target) != 0) {
            ::DeleteFileW(to.text.c_str());
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace platform
