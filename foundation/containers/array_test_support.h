// Helpers of the container tests: the printed report lines and the
// fatal-error exit.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace containers_test {

// What the non-fatal report of the text and value prints.
inline std::string ReportLine(const std::string& text, int value) {
    return text + ":" + std::to_string(value) + ":Unknown\n\n";
}

// Runs f and returns what it printed on standard output.
template <class F>
std::string Printed(F&& f) {
    testing::internal::CaptureStdout();
    std::forward<F>(f)();
    return testing::internal::GetCapturedStdout();
}

// A fatal report prints the banner alone (on standard output, moved to
// standard error here so that the death test sees it) and exits with 70.
inline constexpr char kFatalBanner[] = "^-+\nfatalError Called\n-+\n$";

#define EXPECT_FATAL_EXIT(statement) \
    EXPECT_EXIT(                     \
        {                            \
            dup2(2, 1);              \
            statement;               \
        },                           \
        testing::ExitedWithCode(70), containers_test::kFatalBanner)

}  // namespace containers_test
