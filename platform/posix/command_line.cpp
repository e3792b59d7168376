/*
 * Views the arguments after the program's name in place, so argv must outlive the span.
 */
#include "platform/command_line.h"

#include <cstddef>

namespace platform {

std::span<const char* const> CommandLineArguments(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr) {
        return {};
    }
    return {argv + 1, static_cast<size_t>(argc - 1)};
}

}  // namespace platform
