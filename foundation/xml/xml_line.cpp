/*
 * Formats a printf-style line on the stack and, if it does not fit, once more into a heap block,
 * then appends it without its terminating NUL.
 */
#include "foundation/xml/xml_line.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "foundation/xml/nc_xml_buf.h"

namespace {

constexpr int kLineBufferSize = 128;

}  // namespace

void AppendXmlLine(CNcXmlBuf& buffer, const char* format, ...) {
    char line[kLineBufferSize];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int needed = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        return;
    }
    // needed excludes the NUL: 127 characters fit, 128 do not.
    if (needed < kLineBufferSize) {
        va_end(again);
        buffer.Append(line, needed);
        return;
    }
    std::vector<char> longer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(longer.data(), longer.size(), format, again);
    va_end(again);
    buffer.Append(longer.data(), needed);
}
