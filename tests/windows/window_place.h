// Checks where a dialog window opened: in the middle of its monitor's work
// area (the screen without the taskbar), to a pixel or two.
#pragma once

#include <windows.h>

#include <string>

void CheckCentredOnWorkArea(HWND window, const std::wstring& what);
