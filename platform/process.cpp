#include "platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

void FlushStdout() {
    std::fflush(stdout);
}

void ExitProcess(int status) {
    FlushStdout();
    std::exit(status);
}

void ExitProcessNow(int status) {
    FlushStdout();
    std::fflush(stderr);
    _exit(status);
}

}  // namespace platform
