#include "platform/stdout.h"

#include <cstdio>

#include "platform/process.h"

namespace platform {

void WriteStdout(const char* text) {
    std::fputs(text, stdout);
}

void FlushStdout() {
    std::fflush(stdout);
}

}  // namespace platform
