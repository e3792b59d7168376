// UTF-16 paths as the wide file calls take them: made absolute, with the
// prefix that lifts the classic length limit; and the final paths of open
// files and folders.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct WidePath {
    bool ok = false;         // false for an empty name or one with a NUL in it
    bool is_device = false;  // a device's name (CON, NUL, COM1, a pipe ...)
    std::wstring text;       // the name to hand to the wide calls
};

// The absolute form of the path (relative to the current folder; either
// slash separates folders) with the "\\?\" prefix, so names longer than the
// classic limit work; a device's name stays in its own form.
WidePath HostWidePath(std::u16string_view path);

// The final path of an open file or folder, every link on its way followed,
// in the "\\?\" form; empty when it cannot be had.
std::wstring HostFinalPath(void* handle);
// The same of the folder or file a wide name names.
std::wstring HostFinalPathOf(const std::wstring& name);
// True when the final path is the folder's own or lies below it (case
// ignored, as the file system does).
bool HostPathIsWithin(const std::wstring& path, const std::wstring& folder);

}  // namespace platform
