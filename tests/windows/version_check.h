// Checks the program file's version resource as Explorer's Properties read
// it: the fixed part's numbers and the texts of its English block, against
// the version of the build.
#pragma once

#include <string>

void CheckVersion(const std::wstring& program);
