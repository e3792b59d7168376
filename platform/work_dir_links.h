// Whether a path below the working directory still leads into it once the
// folder links on its way are followed.  A folder the path names through a
// link may lie anywhere on the host; a file written there would leave the
// working directory.
#pragma once

#include <string_view>

namespace platform {

// True when a folder on the way to the path (relative to the working
// directory, "/" between its folders) is a symbolic link that leads out of
// the working directory or to nothing.  The path's last component is not
// looked at: a link there is the file itself.  False when every folder on
// the way is a real folder, or a link into the working directory, or when a
// folder on the way does not exist (nothing can be written below it).
bool HostFolderLeavesWorkingDir(std::u16string_view path);

}  // namespace platform
