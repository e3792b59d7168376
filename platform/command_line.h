// The arguments the program was started with, after its own name.
#pragma once

#include <span>

namespace platform {

// POSIX hosts: the command line's arguments.  Windows: none, so the program
// keeps ignoring its command line there (Explorer starts a program with the
// names of the files dropped on it, and the program then runs in its folder
// as it does from a double click).
std::span<const char* const> CommandLineArguments(int argc, const char* const* argv);

}  // namespace platform
