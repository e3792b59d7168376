/*
 * Hands the text to C stdio's buffered stdout, adding no newline.
 */
#include "platform/stdout.h"

#include <cstdio>

namespace platform {

void WriteStdout(const char* text) {
    std::fputs(text, stdout);
}

}  // namespace platform
