// Checks the resources of the program file: each dialog template control by
// control (id, kind, place and size in dialog units, initial text), the
// dialogs' frame and font, a few points of each icon's drawing, and the
// manifest's requests and version.
#pragma once

#include <string>

void CheckResources(const std::wstring& program);
