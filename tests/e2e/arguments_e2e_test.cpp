// The program's arguments: an answer or a refusal, never a run.  The site is
// one where a run changes the folder in every way the start and the export
// can (a backup to restore, a stale temporary file to remove, a file to copy
// over an older one), and an answer leaves every byte of it as it was.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/program_arguments.h"
#include "tests/e2e/e2e_site.h"

namespace {

namespace fs = std::filesystem;

class ArgumentsE2e : public E2eSite {
protected:
    void SetUp() override {
        E2eSite::SetUp();
        site_.Write("DBdata/sflfs/FLASH/Mail.dat.gz", "half-written");
        site_.Write("DBdata/sflfs/FLASH/Mail.dat.gz.ORG", "previous content");
        // A process id above every Linux pid range: a killed run's file.
        site_.Write(".x.dat.2147483645.0.0a1b2c3d.tmp", "left by a killed copy");
        site_.Write("DBdata/x.dat", "new");
        site_.Write("x.dat", "an older copy");
        Conf("0\n2 0 0 0 0 0 1\nx.dat\n");
    }

    // Every entry below the site by its relative path: a folder as "/", a
    // file as its content, a link as where it leads.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> entries;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(site_.path())) {
            const std::string name = fs::relative(entry.path(), site_.path()).string();
            if (entry.is_symlink()) {
                entries[name] = "-> " + fs::read_symlink(entry.path()).string();
            } else if (entry.is_directory()) {
                entries[name] = "/";
            } else {
                entries[name] = site_.Read(name);
            }
        }
        return entries;
    }
};

struct ArgumentsCase {
    std::vector<std::string> arguments;
    int exit_status;
    bool usage_on_stdout;  // the usage on standard output, not on standard error
    std::string refused;   // the line before the usage on standard error
};

TEST_F(ArgumentsE2e, AnArgumentNeverStartsARun) {
    const std::string usage(UsageText());
    const ArgumentsCase cases[] = {
        {{"--help"}, 0, true, ""},
        {{"-h"}, 0, true, ""},
        {{"--bogus"}, 64, false, "tabulon: unknown argument '--bogus'\n"},
        {{"conv.conf"}, 64, false, "tabulon: unknown argument 'conv.conf'\n"},
        {{""}, 64, false, "tabulon: unknown argument ''\n"},
        {{"--help", "--version"},
         64,
         false,
         "tabulon: one argument at most, and '--version' is a second\n"},
        {{"x.dat", "x.dat"}, 64, false, "tabulon: unknown argument 'x.dat'\n"},
    };
    const std::map<std::string, std::string> before = Snapshot();
    for (const ArgumentsCase& c : cases) {
        RunOptions options;
        options.arguments = c.arguments;
        const ProgramRun run = Run(options);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(run.exit_status, c.exit_status) << shown;
        EXPECT_EQ(run.term_signal, 0) << shown;
        EXPECT_EQ(run.out, c.usage_on_stdout ? usage : "") << shown;
        EXPECT_EQ(run.err, c.usage_on_stdout ? "" : c.refused + usage) << shown;
        EXPECT_EQ(Snapshot(), before) << shown;
    }
}

TEST_F(ArgumentsE2e, VersionIsTheBuildsOne) {
    const std::map<std::string, std::string> before = Snapshot();
    RunOptions options;
    options.arguments = {"--version"};
    const ProgramRun run = Run(options);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, std::string(VersionLine()));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Snapshot(), before);
}

// The same site without an argument: the run restores, cleans and copies,
// so the checks above would see a run.
TEST_F(ArgumentsE2e, WithoutArgumentsTheSiteRuns) {
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(site_.Read("x.dat"), "new");
    EXPECT_EQ(site_.Read("DBdata/sflfs/FLASH/Mail.dat.gz"), "previous content");
    EXPECT_EQ(site_.List(), "DBdata x.dat");
}

}  // namespace
