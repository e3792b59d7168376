// UTF-16 paths as the wide file calls take them: made absolute, with the
// prefix that lifts the classic length limit.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct WidePath {
    bool ok = false;          // false for an empty name or one with a NUL in it
    bool is_device = false;   // a device's name (CON, NUL, COM1, a pipe ...)
    std::wstring text;        // the name to hand to the wide calls
};

// The absolute form of the path (relative to the current folder; either
// slash separates folders) with the "\\?\" prefix, so names longer than the
// classic limit work; a device's name stays in its own form.
WidePath HostWidePath(std::u16string_view path);

}  // namespace platform
