// The program's own temporary files that a killed run left behind: a
// regular file of the current user whose name has the temporary files' form
// (platform/temporary_name.h) and whose process no longer runs.  The start
// removes them from the folders it is going to write, before anything is
// written.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host_folder.h"

namespace platform {

// True when the process with that id has ended (or never ran).  A process
// that runs, or one the host will not say anything about, has not.
bool HostProcessHasEnded(uint64_t process);

// True when the name is a temporary file of a process that has ended.
bool IsStaleTemporaryName(std::string_view name);

// Removes the stale temporary files from the folder (empty: the working
// directory), opened as the place says; other files, folders, links (and
// what they lead to), pipes and devices stay.  The count removed.
int RemoveStaleTemporaries(std::u16string_view folder, HostFolderPlace place);
// The same in the folder an atomic file for that target path writes in; a
// target with no folder part is in the working directory, left to the call
// above with an empty folder.
int RemoveStaleTemporariesBeside(std::u16string_view target_path, HostFolderPlace place);

}  // namespace platform
