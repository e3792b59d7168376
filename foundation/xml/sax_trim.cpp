#include "foundation/xml/sax_trim.h"

void SaxTrimLineEnds(const CBasicStr<char>& text, int32_t* start, int32_t* length) {
    if (start == nullptr || length == nullptr) {
        return;
    }
    const int32_t s = *start;
    const int32_t n = *length;
    // A range that does not lie within the text is left for the caller,
    // whose extraction gives an empty string for it.
    if (s < 0 || n < 2 || int64_t{s} + n > text.GetLength()) {
        return;
    }
    if (text.GetAt(s) != '\r' || text.GetAt(s + 1) != '\n') {
        return;
    }
    *start = s + 2;
    *length = n - 2;
    if (*length >= 2 && text.GetAt(*start + *length - 2) == '\r' &&
        text.GetAt(*start + *length - 1) == '\n') {
        *length -= 2;
    }
}
