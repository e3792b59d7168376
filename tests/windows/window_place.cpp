#include "tests/windows/window_place.h"

#include <cstdlib>

#include "tests/windows/check.h"

namespace {

// Pixels a centre may be off: the halves of an odd difference round down.
constexpr LONG kSlack = 2;

std::wstring Shown(const RECT& rect) {
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L" - " +
           std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom);
}

}  // namespace

void CheckCentredOnWorkArea(HWND window, const std::wstring& what) {
    RECT frame{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetWindowRect(window, &frame) ||
        !::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        check::Check(false, what + L": its place and its monitor's work area can be read");
        return;
    }
    const RECT& work = monitor.rcWork;
    // Twice the centres, so that no half is lost.
    const LONG dx = (frame.left + frame.right) - (work.left + work.right);
    const LONG dy = (frame.top + frame.bottom) - (work.top + work.bottom);
    check::Check(std::labs(dx) <= 2 * kSlack && std::labs(dy) <= 2 * kSlack,
                 what + L" centred on the work area " + Shown(work), Shown(frame));
}
