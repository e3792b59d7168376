/*
 * Matches the command line against a small table of exact texts, then either lets the program go
 * on or answers and ends the process. AnswerArguments is the entry: it has ReadArguments sort the
 * arguments into a request and acts on the result. For a refusal it asks RefusedArgumentLine for
 * the reason, which searches the same table, so a new entry there is known to both. The arguments
 * must not include the program's own name, because an empty span is what means a run.
 */
#include "app/program_arguments.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "app/shown_text.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/stdout.h"
#include "tabulon_doc_dir.h"
#include "tabulon_version.h"

namespace {

// The text is compared whole and by exact case, so "--HELP" and "--help=" match no entry.
struct ArgumentEntry {
    std::string_view text;
    ArgumentsRequest request;
};

constexpr ArgumentEntry kArguments[] = {
    {"--help", ArgumentsRequest::kHelp},
    {"-h", ArgumentsRequest::kHelp},
    {"--version", ArgumentsRequest::kVersion},
};

// The pieces are joined at compile time, so TABULON_DOC_DIR has to be a string literal.
constexpr char kUsage[] =
    "Usage: tabulon\n"
    "       tabulon --help | -h | --version\n"
    "\n"
    "Turns the stored data of a building air-conditioning controller into a CSV\n"
    "file.  Run it without arguments in a working directory that holds a copy of\n"
    "the controller's files (DBdata/sflfs/, BBRAM.dat) and a settings file\n"
    "(DBdata/conv.conf): it runs the one export that the settings file asks for\n"
    "(history CSV, energy-data CSV or a file copy), saves the file in the working\n"
    "directory and ends with one message on standard error.  A run changes the\n"
    "folder it runs in: work on a copy of the controller's data.\n"
    "\n"
    "  -h, --help  print this text and end\n"
    "  --version   print the program's name and version and end\n"
    "\n"
    "The manual: man tabulon.  The documents are installed in\n" TABULON_DOC_DIR
    "/:\n"
    "  docs/formats/            the files it reads and writes (the settings file:\n"
    "                           docs/formats/settings_file.md)\n"
    "  docs/troubleshooting.md  the causes of each message and exit status\n"
    "  README.md                how to run it, build it and test it\n";

constexpr char kVersionLine[] = "tabulon " TABULON_VERSION_TEXT "\n";

}  // namespace

std::string RefusedArgumentLine(std::span<const char* const> arguments) {
    // The first argument the table does not hold; when each one is known,
    // the second, as a run takes one at most.
    const auto known = [](const char* argument) {
        // Null is ruled out first, since a string_view cannot be made from a null pointer.
        return argument != nullptr && std::any_of(std::begin(kArguments), std::end(kArguments),
                                                  [argument](const ArgumentEntry& entry) {
                                                      return entry.text == argument;
                                                  });
    };
    const auto unknown = std::find_if_not(arguments.begin(), arguments.end(), known);
    const auto text = [](const char* argument) {
        std::string quoted = "'";
        // ShownText turns an escape byte into the visible text \x1b, which keeps it from acting on
        // the terminal. A null argument is quoted like an empty one, as ''.
        quoted += ShownText(argument != nullptr ? argument : "");
        quoted += '\'';
        return quoted;
    };
    if (unknown != arguments.end()) {
        return "tabulon: unknown argument " + text(*unknown) + "\n";
    }
    // Every argument is known here, so fewer than two means ReadArguments accepts them; the check
    // also guards arguments[1] below.
    if (arguments.size() < 2) {
        return std::string();  // not refused
    }
    return "tabulon: one argument at most, and " + text(arguments[1]) + " is a second\n";
}

ArgumentsRequest ReadArguments(std::span<const char* const> arguments) {
    if (arguments.empty()) {
        return ArgumentsRequest::kRun;
    }
    // Two known arguments skip the table and are refused: "--help --version" prints neither
    // answer.
    if (arguments.size() == 1 && arguments[0] != nullptr) {
        for (const ArgumentEntry& entry : kArguments) {
            if (entry.text == arguments[0]) {
                return entry.request;
            }
        }
    }
    return ArgumentsRequest::kRefused;
}

const char* UsageText() {
    return kUsage;
}

const char* VersionLine() {
    return kVersionLine;
}

void AnswerArguments(std::span<const char* const> arguments) {
    switch (ReadArguments(arguments)) {
        case ArgumentsRequest::kRun:
            return;
        case ArgumentsRequest::kHelp:
            // No break follows: ExitProcess must not return, or control would run on into the
            // version answer.
            platform::WriteStdout(UsageText());
            platform::ExitProcess(kExitArgumentsAnswered);
        case ArgumentsRequest::kVersion:
            platform::WriteStdout(VersionLine());
            platform::ExitProcess(kExitArgumentsAnswered);
        case ArgumentsRequest::kRefused:
            platform::WriteStderr(RefusedArgumentLine(arguments));
            platform::WriteStderr(UsageText());
            platform::ExitProcess(kExitUsage);
    }
}
