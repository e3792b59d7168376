// The checks of the Windows test programs: a failed check prints one line
// with the case, what was expected and what was seen.
#pragma once

#include <string>

namespace check {

// The case the next failures are counted to.
void SetCase(const std::wstring& name);
void Check(bool ok, const std::wstring& what, const std::wstring& seen = L"");
int Failures();

// The text quoted, its line breaks shown as \r and \n.
std::wstring Shown(const std::wstring& text);

}  // namespace check
