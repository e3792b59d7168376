// The program's own temporary files that a killed run left behind: a
// regular file of the current user whose name has the temporary files' form
// (platform/temporary_name.h), made for one of the program's own targets,
// and whose process no longer runs.  The start removes them from the folders
// it is going to write, before anything is written.  A file of that form
// made for any other name (another program's, whose temporary names may look
// the same) is not the program's and stays.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/host_folder.h"

namespace platform {

// True when the process with that id has ended (or never ran).  A process
// that runs, or one the host will not say anything about, has not.
bool HostProcessHasEnded(uint64_t process);

// Which targets' temporary files a sweep takes: given the part of a target's
// name (one component, UTF-8) that its temporary names keep
// (KeptTargetName), true when it is one of the program's own.
using OwnTargetNames = std::function<bool(std::string_view kept_target_name)>;

// True when the name is a temporary file, made for one of the own targets,
// of a process that has ended.
bool IsStaleTemporaryName(std::string_view name, const OwnTargetNames& own);

// Removes the stale temporary files of the own targets from the folder
// (empty: the working directory), opened as the place says; other files,
// folders, links (and what they lead to), pipes and devices stay.  The count
// removed.
int RemoveStaleTemporaries(std::u16string_view folder, HostFolderPlace place,
                           const OwnTargetNames& own);
// The same for the one target path's own temporary files, in the folder an
// atomic file for it writes in (a target with no folder part: the working
// directory).
int RemoveStaleTemporariesOf(std::u16string_view target_path, HostFolderPlace place);

}  // namespace platform
