// Names from the settings file (the file to copy, the dump files) are
// relative to the input folder.  On the host a backslash in them is a folder
// separator, and a name that could reach outside the input folder or mean
// something else to a host (absolute, with a ".." component, a drive prefix
// or a ":" anywhere, a Windows device name as a component, a component
// that ends in a dot or a blank, which Windows strips, or a NUL character,
// where a host name would end) is refused on every host alike.
#pragma once

#include <string>
#include <string_view>

#include "platform/host_file.h"

// Why a name is refused, the first rule it breaks in the order below.
enum class InputNameRule {
    kAccepted,
    kAbsolute,
    kColon,
    kNul,
    kParent,
    kDevice,
    kLosesItsEnd,
};
InputNameRule RefusedInputName(std::u16string_view name);
// The rule a refused name breaks, in the words of the troubleshooting page
// (empty for kAccepted).
const char* InputNameRuleText(InputNameRule rule);

// True when the name stays below the folder it is relative to and names a
// plain file or folder there on every host.
bool IsAcceptedInputName(std::u16string_view name);

// What tells input files apart: two names of the same key open the same
// file on every host.  It is the name with "/" for every separator and its
// empty and "." components dropped, except the last one, which stays as
// given (a name that ends in a separator or a "." component names a
// folder), and a separator at the start.  Nothing else is changed (a ".."
// stays), so a refused name never takes the key of an accepted one.
std::u16string InputFileKey(std::u16string_view name);

// The tool path of an input file: the input folder, the separator and the
// name, joined unchanged.
std::u16string InputFilePath(std::u16string_view name);

// The host path (relative to the working directory) of a tool path: every
// backslash becomes "/".
std::u16string HostPath(std::u16string_view tool_path);

// Which file an accepted input name reaches, through whatever links and
// spelling: the identity of the regular file it opens.  False when the name
// is refused or opens no regular file (the name then stands for itself).
bool InputFileIdentity(std::u16string_view name, platform::HostFileIdentity* identity);
