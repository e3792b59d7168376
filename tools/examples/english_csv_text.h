// The text of a file the program saved for an English user (Windows-1252)
// in UTF-8, as the pages of docs/formats show it; read through the
// program's own code-page table.
#pragma once

#include <string>
#include <vector>

#include "foundation/files/codepage.h"
#include "platform/host_file.h"

inline std::string Utf8OfEnglishCsv(const std::string& bytes) {
    std::vector<char16_t> wide(bytes.size());
    const size_t n = Latin1ToWide(bytes.data(), bytes.size(), wide.data());
    return platform::Utf16ToUtf8(std::u16string_view(wide.data(), n));
}
