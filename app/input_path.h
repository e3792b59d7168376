// Names from the settings file (the file to copy, the dump files) are
// relative to the input folder.  On the host a backslash in them is a folder
// separator, and a name that could reach outside the input folder or mean
// something else to a host (absolute, with a ".." component, a drive prefix
// or a ":" anywhere, or a Windows device name as a component) is refused on
// every host alike.
#pragma once

#include <string>
#include <string_view>

// Why a name is refused, the first rule it breaks in the order below.
enum class InputNameRule { kAccepted, kAbsolute, kColon, kParent, kDevice };
InputNameRule RefusedInputName(std::u16string_view name);
// The rule a refused name breaks, in the words of the troubleshooting page
// (empty for kAccepted).
const char* InputNameRuleText(InputNameRule rule);

// True when the name stays below the folder it is relative to and names a
// plain file or folder there on every host.
bool IsAcceptedInputName(std::u16string_view name);

// The tool path of an input file: the input folder, the separator and the
// name, joined unchanged.
std::u16string InputFilePath(std::u16string_view name);

// The host path (relative to the working directory) of a tool path: every
// backslash becomes "/".
std::u16string HostPath(std::u16string_view tool_path);
