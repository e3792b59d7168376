// The file copy of the copy job: the whole source is written to a temporary
// file beside the target, which then replaces the target in one rename.  A
// failed copy leaves an existing target as it was, and a copy onto its own
// source cannot empty it.
#pragma once

#include <string_view>

namespace platform {

// Copies a regular file over the target; false on any failure (a source that
// is not a regular file, a read, write, flush, close or rename failure).
[[nodiscard]] bool CopyFileReplacing(std::u16string_view source, std::u16string_view target);

}  // namespace platform
