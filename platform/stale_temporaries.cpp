#include "platform/stale_temporaries.h"

#include <string>
#include <vector>

#include "platform/host_file.h"
#include "platform/temporary_name.h"

namespace platform {

bool IsStaleTemporaryName(std::string_view name, const OwnTargetNames& own) {
    uint64_t process = 0;
    std::string_view target;
    return IsTemporaryName(name, &process, &target) && own(target) && HostProcessHasEnded(process);
}

int RemoveStaleTemporaries(std::u16string_view folder, HostFolderPlace place,
                           const OwnTargetNames& own) {
    const HostHeldFolder held(HostOpenFolder(folder, place));
    std::vector<std::u16string> names;
    if (held.get() < 0 || !HostListFolder(held.get(), &names)) {
        return 0;  // nothing to write there either
    }
    int removed = 0;
    for (const std::u16string& name : names) {
        // Only a regular file of the user's own is removed: a folder, a link
        // or a pipe of that name is not one of ours, nor is what a link
        // leads to.
        if (IsStaleTemporaryName(Utf16ToUtf8(name), own) &&
            HostRemoveOwnFileIn(held.get(), name) == 0) {
            ++removed;
        }
    }
    return removed;
}

int RemoveStaleTemporariesOf(std::u16string_view target_path, HostFolderPlace place) {
    // The folder is found as an atomic file finds it for the same target.
    const std::string utf8_path = Utf16ToUtf8(target_path);
    const size_t base = HostBaseNameStart(utf8_path);
    const std::string kept(KeptTargetName(std::string_view(utf8_path).substr(base)));
    if (kept.empty()) {
        return 0;  // a folder names no file
    }
    return RemoveStaleTemporaries(Utf8ToUtf16(std::string_view(utf8_path).substr(0, base)), place,
                                  [&kept](std::string_view target) { return target == kept; });
}

}  // namespace platform
