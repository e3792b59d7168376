/*
 * Loads a program's version resource into one buffer and compares its numbers and texts with the
 * build's version macros. The fixed part is checked first, and a failure there does not stop the
 * rest. The translation table then gives the name of the text block, which Text needs for its
 * lookups, so without a table the check ends.
 */
#include "tests/windows/version_check.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "tabulon_version.h"
#include "tests/windows/check.h"

namespace {

using check::Check;
using check::Shown;

// Widens char by char, which is right for ASCII text only.
std::wstring Widened(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// A text of the block, or "<none>".
std::wstring Text(std::vector<BYTE>& info, const std::wstring& block, const wchar_t* name) {
    // Will point into info, so the text is copied out before returning.
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\" + block + L"\\" + name;
    if (!::VerQueryValueW(info.data(), path.c_str(), &value, &length) || !value) {
        return L"<none>";
    }
    std::wstring text(static_cast<const wchar_t*>(value), length);
    // The length can count the terminating zero, which would spoil the comparison: "Tabulon" may
    // come back as 8 characters.
    while (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    return text;
}

}  // namespace

void CheckVersion(const std::wstring& program) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::vector<BYTE> info(size);
    if (size == 0 || !::GetFileVersionInfoW(program.c_str(), 0, size, info.data())) {
        Check(false, L"the program has a version resource");
        return;
    }

    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(info.data(), L"\\", &value, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        Check(false, L"the version's fixed part");
    } else {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        // MAKELONG takes the low word first. Version 1.2.3 would give 0x00010002 here and
        // 0x00030000 below, shown as 1.2.3.0.
        const DWORD high = MAKELONG(TABULON_VERSION_MINOR, TABULON_VERSION_MAJOR);
        const DWORD low = MAKELONG(0, TABULON_VERSION_PATCH);
        const std::wstring seen = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                  std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                  std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                                  std::to_wstring(LOWORD(fixed->dwFileVersionLS));
        Check(fixed->dwSignature == VS_FFI_SIGNATURE, L"the fixed part's signature");
        Check(fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low,
              L"file version " + Widened(TABULON_VERSION_TEXT) + L".0", seen);
        Check(fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
              L"product version");
        Check(fixed->dwFileType == VFT_APP, L"a program", std::to_wstring(fixed->dwFileType));
        // A flag counts only if the mask declares it valid.
        Check((fixed->dwFileFlags & fixed->dwFileFlagsMask & VS_FF_DEBUG) == 0,
              L"not a debug build");
    }

    // The block the translation table names, as Explorer looks it up.
    struct Translation {
        WORD language;
        WORD code_page;
    };
    if (!::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < sizeof(Translation)) {
        Check(false, L"a translation table");
        return;
    }
    // Only the first entry of the table is used.
    const auto* translation = static_cast<const Translation*>(value);
    Check(translation->language == 0x0409 && translation->code_page == 1200,
          L"the English, UTF-16 block");
    // Eight hex digits and the terminator: 0x0409 and 1200 (0x04B0) give "040904B0".
    wchar_t block[9];
    std::swprintf(block, 9, L"%04X%04X", translation->language, translation->code_page);

    const std::wstring version = Widened(TABULON_VERSION_TEXT);
    // The version texts have no fourth part, unlike the fixed numbers above.
    const struct {
        const wchar_t* name;
        std::wstring expected;
    } texts[] = {
        {L"ProductName", L"Tabulon"},
        {L"ProductVersion", version},
        {L"FileVersion", version},
        {L"FileDescription", L"Tabulon: a controller's stored data as CSV files"},
        {L"OriginalFilename", L"tabulon.exe"},
        {L"InternalName", L"tabulon"},
    };
    for (const auto& t : texts) {
        const std::wstring seen = Text(info, block, t.name);
        Check(seen == t.expected, std::wstring(L"version text ") + t.name, Shown(seen));
    }
}
