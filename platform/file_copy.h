// The file copy of the copy job: the whole source is written to a temporary
// file beside the target, which then replaces the target in one rename.  A
// failed copy leaves an existing target as it was, and a copy onto its own
// source cannot empty it.  The copy is the source as it was opened: one that
// changed while it was copied is refused.  The copy is pushed to the medium
// before it takes the target's name.  A new file gets the source's
// permission bits (less the process mask); a file replaced keeps of its own
// mode only the bits the new file has, so that a copy never has more than
// its source.  The target's folder is held from the start of the copy to
// its rename and must lie in the working directory throughout.
#pragma once

#include <string_view>

#include "platform/host_error.h"

namespace platform {

enum class CopyResult {
    kCopied,
    kFailed,  // a source that is not a regular file, a read, write, close or rename failure
    kOutsideWorkingDir,  // the target's folder is not, or no longer, in the working directory
    kSourceChanged,      // the source changed while it was copied (see HostFileUnchanged)
};

// Why a copy failed (kFailed): the side that failed and the host's error.
struct CopyFailure {
    bool source = false;  // the source could not be opened or read; else the target not written
    bool source_opened = false;  // the source was opened (a failure of it came in a read)
    HostError error;
};

// Copies a regular file over the target (a path in the working directory);
// *failure (null: not asked) receives why it failed.
[[nodiscard]] CopyResult CopyFileReplacing(std::u16string_view source, std::u16string_view target,
                                           CopyFailure* failure = nullptr);

}  // namespace platform
