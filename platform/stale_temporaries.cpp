#include "platform/stale_temporaries.h"

#include <string>
#include <vector>

#include "platform/host_file.h"
#include "platform/temporary_name.h"

namespace platform {

bool IsStaleTemporaryName(std::string_view name) {
    uint64_t process = 0;
    return IsTemporaryName(name, &process) && HostProcessHasEnded(process);
}

int RemoveStaleTemporaries(std::u16string_view folder, HostFolderPlace place) {
    const HostHeldFolder held(HostOpenFolder(folder, place));
    std::vector<std::u16string> names;
    if (held.get() < 0 || !HostListFolder(held.get(), &names)) {
        return 0;  // nothing to write there either
    }
    int removed = 0;
    for (const std::u16string& name : names) {
        // Only a file is removed: a folder of that name is not one of ours.
        if (IsStaleTemporaryName(Utf16ToUtf8(name)) && HostUnlinkIn(held.get(), name) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace platform
