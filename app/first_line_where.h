// The first line of a text file that holds something: for the notes that
// point at where the input left out began, found only once the reading is
// over.  The lines are cut as platform::TextFileReader cuts them (a
// byte-order mark skipped, LF or CR LF ends a line) and read one at a time,
// so the file is never held whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_file.h"

// " (line N: "<text>")", which a note adds for the line found (its number
// from 1) and the text in it that made it one; nothing for line 0, none.
inline std::string FoundLineText(int64_t number, std::string_view text) {
    if (number == 0) {
        return {};
    }
    return " (line " + std::to_string(number) + ": \"" + std::string(text) + "\")";
}

// The number, counted from 1, of the first line of the file (a host path)
// for which holds(line) is true; 0 when there is none or the file cannot be
// read.
template <class Holds>
int64_t FirstLineWhere(std::u16string_view host_path, Holds holds) {
    platform::TextFileReader file;
    if (!file.Open(host_path)) {
        return 0;
    }
    std::string line;
    for (int64_t number = 1; file.ReadLine(&line) == platform::TextFileReader::Result::kLine;
         ++number) {
        if (holds(std::string_view(line))) {
            return number;
        }
    }
    return 0;
}
