/*
 * Runs tables of argument lists through ReadArguments and RefusedArgumentLine. Both return values
 * without printing or ending the process, so they can be called directly here, which
 * AnswerArguments could not be for a help, version or refused case.
 */
#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ArgumentsCase {
    std::vector<const char*> arguments;
    ArgumentsRequest request;
};

TEST(ProgramArguments, OnlyNoArgumentStartsARun) {
    // The first row is an empty list, while the {nullptr} row is a list of one null pointer: the
    // first starts a run and the other is refused.
    const ArgumentsCase cases[] = {
        {{}, ArgumentsRequest::kRun},
        {{"--help"}, ArgumentsRequest::kHelp},
        {{"-h"}, ArgumentsRequest::kHelp},
        {{"--version"}, ArgumentsRequest::kVersion},
        // Near misses of an answer are refused, never taken for a run.
        {{""}, ArgumentsRequest::kRefused},
        {{"-"}, ArgumentsRequest::kRefused},
        {{"--"}, ArgumentsRequest::kRefused},
        {{"help"}, ArgumentsRequest::kRefused},
        {{"-help"}, ArgumentsRequest::kRefused},
        {{"--HELP"}, ArgumentsRequest::kRefused},
        {{"--help="}, ArgumentsRequest::kRefused},
        {{"--help "}, ArgumentsRequest::kRefused},
        {{"--h"}, ArgumentsRequest::kRefused},
        {{"-v"}, ArgumentsRequest::kRefused},
        {{"-V"}, ArgumentsRequest::kRefused},
        {{"--versions"}, ArgumentsRequest::kRefused},
        {{"--version\n"}, ArgumentsRequest::kRefused},
        {{"conv.conf"}, ArgumentsRequest::kRefused},
        // An answer with anything beside it is refused as a whole.
        {{"--help", "--help"}, ArgumentsRequest::kRefused},
        {{"--help", "--version"}, ArgumentsRequest::kRefused},
        {{"--version", "x"}, ArgumentsRequest::kRefused},
        {{"x", "-h"}, ArgumentsRequest::kRefused},
        {{"--", "--help"}, ArgumentsRequest::kRefused},
        {{nullptr}, ArgumentsRequest::kRefused},
    };
    for (const ArgumentsCase& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments) {
            // Null gets its own mark because a std::string cannot be made from it. The quotes make
            // a trailing space visible in a failure, as in "--help ".
            shown += argument == nullptr ? "<null> " : "\"" + std::string(argument) + "\" ";
        }
        EXPECT_EQ(ReadArguments(c.arguments), c.request) << shown;
    }
}

TEST(ProgramArguments, TheRefusedLineNamesTheArgument) {
    // An unknown argument is named wherever it stands, so 'x' is reported after a valid "--help";
    // with all known, the second is named even when three are given. The last row is an accepted
    // argument, which gives an empty line.
    const struct {
        std::vector<const char*> arguments;
        const char* line;
    } cases[] = {
        {{"--bogus"}, "tabulon: unknown argument '--bogus'\n"},
        {{""}, "tabulon: unknown argument ''\n"},
        {{"--\x1b[2J"}, "tabulon: unknown argument '--\\x1b[2J'\n"},
        {{nullptr}, "tabulon: unknown argument ''\n"},
        {{"--help", "x", "y"}, "tabulon: unknown argument 'x'\n"},
        {{"--help", "--version"}, "tabulon: one argument at most, and '--version' is a second\n"},
        {{"-h", "-h", "-h"}, "tabulon: one argument at most, and '-h' is a second\n"},
        {{"--help"}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusedArgumentLine(c.arguments), c.line) << c.line;
    }
}

}  // namespace
