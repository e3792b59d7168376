// The program's arguments.  A run takes none: it starts only without any.
// One argument of the table below answers on standard output and ends the
// process at once (status 0); anything else, one argument or several, is
// refused with the usage on standard error (status 64).  Neither answer
// reads or writes a file: the arguments are handled before the start.
#pragma once

#include <span>
#include <string>

enum class ArgumentsRequest {
    kRun,      // no argument at all
    kHelp,     // --help, -h: the usage
    kVersion,  // --version: "tabulon <version>"
    kRefused,  // anything else: the usage on standard error
};

inline constexpr int kExitArgumentsAnswered = 0;
inline constexpr int kExitUsage = 64;

[[nodiscard]] ArgumentsRequest ReadArguments(std::span<const char* const> arguments);

// The line said before the usage when the arguments are refused: the
// argument that was refused ("tabulon: unknown argument '--bogus'").  Only
// for arguments ReadArguments refuses.
std::string RefusedArgumentLine(std::span<const char* const> arguments);

// What the program does, where it reads and writes, where its documents are.
const char* UsageText();
// The program's name and the build's version, one line.
const char* VersionLine();

// Returns when the arguments ask for a run; otherwise prints the answer and
// ends the process with its status.
void AnswerArguments(std::span<const char* const> arguments);
