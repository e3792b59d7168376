// The names of the program's own temporary files: the target's name with a
// dot before it (hidden on a host that hides dot files), then the process,
// a counter, a random part and ".tmp":
//
//     .<target>.<process>.<n>.<8 hex digits>.tmp
//
// Of a long target name only the first 180 bytes are kept, so the whole
// name stays within 255 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A fresh temporary name for a file of that name (one component, UTF-8).
std::string TemporaryNameFor(std::string_view target_name);

// True when the name (one component, UTF-8) is one that TemporaryNameFor
// makes; *process is then the process that made it and *target (null: not
// asked) the part of the target's name that it keeps.
bool IsTemporaryName(std::string_view name, uint64_t* process, std::string_view* target = nullptr);

// The part of a target's name that its temporary names keep.
std::string_view KeptTargetName(std::string_view target_name);

}  // namespace platform
