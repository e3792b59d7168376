/*
 * Ends the process; std::_Exit need not flush stdio, so ExitProcessNow flushes both streams
 * itself.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ExitProcess(int status) {
    FlushStdout();
    std::exit(status);
}

void ExitProcessNow(int status) {
    FlushStdout();
    std::fflush(stderr);
    std::_Exit(status);
}

}  // namespace platform
