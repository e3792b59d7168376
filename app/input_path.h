// Names from the settings file (the file to copy, the dump files) are
// relative to the input folder.  On the host a backslash in them is a folder
// separator, and a name that could reach outside the input folder (absolute,
// or with a ".." component) is refused.
#pragma once

#include <string>
#include <string_view>

// True when the name stays below the folder it is relative to.
bool IsAcceptedInputName(std::u16string_view name);

// The tool path of an input file: the input folder, the separator and the
// name, joined unchanged.
std::u16string InputFilePath(std::u16string_view name);

// The host path (relative to the working directory) of a tool path: every
// backslash becomes "/".
std::u16string HostPath(std::u16string_view tool_path);
