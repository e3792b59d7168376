// Timing of whole programs for the benchmarks that set the built program
// beside the system's tools: a command run in a folder with its wall time
// and peak resident size, the rounds of program and anchor run alternately
// (so that a change of the machine's load touches both alike), and the
// median of their ratios with its spread.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace bench {

struct CommandRun {
    bool ok = false;
    double seconds = 0;
    double peak_bytes = 0;  // the peak resident size of the process run
};

// `sh -c command` in the folder, its output thrown away.  A command that is
// one program replaces the shell, so the peak size is the program's own.
inline CommandRun RunCommand(const std::string& folder, const std::string& command,
                             bool one_program = true) {
    const std::string line = "cd '" + folder + "' && " +
                             (one_program ? "exec " + command : "{ " + command + "; }") +
                             " >/dev/null 2>&1";
    const char* argv[] = {"sh", "-c", line.c_str(), nullptr};
    CommandRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        return run;
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peak_bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The rounds of one comparison: program time over anchor time.
struct Ratios {
    std::vector<double> program_seconds;
    std::vector<double> anchor_seconds;
    std::vector<double> ratios;
    double peak_bytes = 0;

    static double Median(std::vector<double> values) {
        if (values.empty()) {
            return 0;
        }
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    double MedianRatio() const { return Median(ratios); }
    double Lowest() const {
        return ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    }
    double Highest() const {
        return ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    }
};

// Runs program and anchor alternately, rounds times each (the program
// first in odd rounds, the anchor first in even ones); false when a run
// failed.  A program that is not one command (program_alone false) is run
// by the shell, as the anchor is.
inline bool Alternate(const std::string& folder, const std::string& program,
                      const std::string& anchor, int rounds, Ratios* out,
                      bool program_alone = true) {
    for (int round = 0; round < rounds; ++round) {
        CommandRun p, a;
        if (round % 2 == 0) {
            p = RunCommand(folder, program, program_alone);
            a = RunCommand(folder, anchor, false);
        } else {
            a = RunCommand(folder, anchor, false);
            p = RunCommand(folder, program, program_alone);
        }
        if (!p.ok || !a.ok || a.seconds <= 0) {
            return false;
        }
        out->program_seconds.push_back(p.seconds);
        out->anchor_seconds.push_back(a.seconds);
        out->ratios.push_back(p.seconds / a.seconds);
        out->peak_bytes = std::max(out->peak_bytes, p.peak_bytes);
    }
    return true;
}

// The verdict lines by what they measure, printed after the benchmark table
// (a benchmark run again, to calibrate, gives its last verdict).
inline std::vector<std::pair<std::string, std::string>>& Verdicts() {
    static std::vector<std::pair<std::string, std::string>> lines;
    static const bool printed_at_exit = [] {
        std::atexit([] {
            for (const auto& [what, line] : Verdicts()) {
                std::printf("%s\n", line.c_str());
            }
        });
        return true;
    }();
    (void)printed_at_exit;
    return lines;
}

// Keeps the line as what's verdict, in place of an earlier one.
inline void KeepVerdictLine(const std::string& what, const std::string& line) {
    auto& lines = Verdicts();
    const auto same = std::find_if(lines.begin(), lines.end(),
                                   [&](const auto& entry) { return entry.first == what; });
    if (same != lines.end()) {
        same->second = line;
    } else {
        lines.emplace_back(what, line);
    }
}

// "<what>: <value> (limit <limit>) met|NOT met"; true when met.
inline bool Verdict(const std::string& what, double value, double limit,
                    const std::string& spread = "") {
    const bool met = value <= limit;
    char line[256];
    std::snprintf(line, sizeof line, "%s: %.2f%s (limit %.2f) %s", what.c_str(), value,
                  spread.c_str(), limit, met ? "met" : "NOT met");
    KeepVerdictLine(what, line);
    return met;
}

// "<what>: <value> (<why>)", a figure printed beside the verdicts to read
// them by, with no limit of its own.
inline void Note(const std::string& what, double value, const std::string& spread,
                 const std::string& why) {
    char line[320];
    std::snprintf(line, sizeof line, "%s: %.2f%s (%s)", what.c_str(), value, spread.c_str(),
                  why.c_str());
    KeepVerdictLine(what, line);
}

inline std::string Spread(const Ratios& r) {
    char text[96];
    std::snprintf(text, sizeof text, " [spread %.2f..%.2f over %zu rounds]", r.Lowest(),
                  r.Highest(), r.ratios.size());
    return text;
}

}  // namespace bench
