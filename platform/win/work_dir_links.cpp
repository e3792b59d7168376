#include "platform/work_dir_links.h"

#include <windows.h>

#include <string>

#include "platform/win/wide_path.h"

namespace platform {

bool HostFolderLeavesWorkingDir(std::u16string_view path) {
    const size_t last = path.find_last_of(u"/\\");
    if (last == std::u16string_view::npos) {
        return false;  // the file sits in the working directory itself
    }
    std::wstring work_dir;
    for (size_t end = path.find_first_of(u"/\\"); end != std::u16string_view::npos && end <= last;
         end = path.find_first_of(u"/\\", end + 1)) {
        if (end == 0 || path[end - 1] == u'/' || path[end - 1] == u'\\') {
            continue;  // an empty component
        }
        const WidePath folder = HostWidePath(path.substr(0, end));
        if (!folder.ok || folder.is_device) {
            return false;
        }
        const DWORD attributes = ::GetFileAttributesW(folder.text.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return false;  // nothing can be written below a folder that is not there
        }
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            continue;
        }
        if (work_dir.empty()) {
            const WidePath here = HostWidePath(u".");
            work_dir = here.ok ? HostFinalPathOf(here.text) : std::wstring();
            if (work_dir.empty()) {
                return true;  // nothing to compare with: the link is refused
            }
        }
        const std::wstring real = HostFinalPathOf(folder.text);
        if (real.empty() || !HostPathIsWithin(real, work_dir)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
