/*
 * Counts a byte or skips blanks in a line of any length, both giving false once the cancel is
 * seen.
 */
#include "app/history_export/dump_line_search.h"

#include <algorithm>
#include <cstring>

bool SlicedSearch::Count(char c, std::string_view text, size_t limit, size_t* n) {
    *n = 0;
    size_t at = 0;
    while (*n <= limit) {
        size_t found = 0;
        if (!Find(c, text.substr(at), &found)) {
            return false;
        }
        // A match on the last byte leaves an empty rest, for which Find gives 0, so this ends the
        // count there too.
        if (at + found == text.size()) {
            break;
        }
        ++*n;
        at += found + 1;
    }
    return true;
}

bool SlicedSearch::SkipBlanks(std::string_view text, size_t* at) {
    for (size_t from = 0; from < text.size(); from += kSlice) {
        if (!Ask()) {
            return false;
        }
        const size_t to = std::min(text.size(), from + kSlice);
        for (size_t i = from; i < to; ++i) {
            if (!IsDumpBlank(text[i])) {
                *at = i;
                // The blanks passed count towards the next ask.
                unasked_ += i - from;
                return true;
            }
        }
        unasked_ += to - from;
    }
    *at = text.size();
    return true;
}
