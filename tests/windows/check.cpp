/*
 * Failures add up in one total for the whole process, printed as they happen under the name
 * SetCase stored last, so a caller compares Failures() before and after a case to judge it.
 */
#include "tests/windows/check.h"

#include <cstdio>

namespace check {

namespace {

int g_failures = 0;
std::wstring g_case;

}  // namespace

void SetCase(const std::wstring& name) {
    g_case = name;
}

void Check(bool ok, const std::wstring& what, const std::wstring& seen) {
    if (!ok) {
        ++g_failures;
        // An empty seen also drops its label; text passed through Shown arrives as "" in quotes,
        // so an empty value still prints.
        std::fwprintf(stdout, L"FAIL [%ls] %ls%ls%ls\n", g_case.c_str(), what.c_str(),
                      seen.empty() ? L"" : L"; seen: ", seen.c_str());
        std::fflush(stdout);
    }
}

int Failures() {
    return g_failures;
}

std::wstring Shown(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\r') {
            out += L"\\r";
        } else if (c == L'\n') {
            out += L"\\n";
        } else {
            out += c;
        }
    }
    return L"\"" + out + L"\"";
}

}  // namespace check
