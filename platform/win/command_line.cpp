/*
 * Ignores the arguments it is given and returns an empty span.
 */
#include "platform/command_line.h"

namespace platform {

std::span<const char* const> CommandLineArguments(int, const char* const*) {
    return {};
}

}  // namespace platform
