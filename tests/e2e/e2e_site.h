// A scratch working directory for one run of the built program, with its
// input folder, and the texts the program's ends print.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

inline constexpr char kInvalidData[] = "Error: Invalid data\n";
inline constexpr char kOutputError[] = "Error: File Output Error\n";

// The end of a refused run: its cause line, then the closing message.
inline std::string Refused(const std::string& cause, const char* message) {
    return cause + "\n" + message;
}
// A run without a settings file.
inline const std::string kNoSettingsFile = Refused("DBdata/conv.conf: no such file", kInvalidData);

// The empty file whose lock keeps two runs in one site apart; the first run
// in a site with DBdata/ makes it, and it stays.
inline constexpr char kSiteLockFile[] = "DBdata/.tabulon.lock";

inline std::string SavedMessage(const std::string& name) {
    return "Information: File has been saved.\nFile name:" + name + "\n";
}
// The line of an energy-data run on a site without a point model.
inline constexpr char kNoModelLine[] =
    "DBdata/sflfs/FLASH/ManagerData.mpd.gz: not read (there is none), so no point is managed\n";

// The note of an energy-data run whose settings file names no dump.
inline constexpr char kNoDumpLine[] =
    "DBdata/conv.conf: no dump named (no line after line 12): the energy-data file holds no "
    "values\n";

// A settings file of the long form: mode, the twelve lines, then the names.
inline std::string LongFormConf(const std::string& mode, const std::string& names = "",
                                const std::string& version = "Ver3.12.00") {
    return mode + "\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\n" + version +
           "\n1\n2 0 0 0 0 0 1\n0\n" + names;
}

// The lines of a text, without their line ends (a last line without one
// counts too).
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class E2eSite : public ::testing::Test {
protected:
    // A site holds the controller's files below DBdata/sflfs, even when
    // none of them is there.
    void SetUp() override { site_.MakeDir("DBdata/sflfs"); }

    ProgramRun Run(const RunOptions& options = RunOptions()) {
        ProgramRun run = RunProgram(TABULON_BINARY, site_.path(), options);
        EXPECT_FALSE(run.timed_out);
        return run;
    }

    void Conf(const std::string& content) { site_.Write("DBdata/conv.conf", content); }

    ScratchDir site_;
};
