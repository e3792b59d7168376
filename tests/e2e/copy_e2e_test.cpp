// The data-file copy, run by the program from its settings file.
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/sanitizer_build.h"

namespace {

class CopyE2e : public E2eSite {};

std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    return bytes;
}

TEST_F(CopyE2e, BinaryFileOverAnExistingTarget) {
    site_.Write("DBdata/sub/data.bin", AllBytes());
    site_.Write("sub/data.bin", "an older, longer content of the target file");
    Conf(
        "\xEF\xBB\xBF"
        "0\r\n2 0 0 0 0 0 1\r\nsub\\data.bin\r\n");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("sub\\data.bin"));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.Read("sub/data.bin"), AllBytes());
    EXPECT_EQ(site_.List(), "DBdata sub");
    EXPECT_EQ(site_.List("sub"), "data.bin");
    // Without a terminal no tick is waited for: the run ends with its job.
    EXPECT_LT(run.seconds, 1.0);
}

TEST_F(CopyE2e, MissingOrRefusedSource) {
    site_.Write("secret", "outside the input folder");
    const struct {
        const char* name;
        const char* cause;
    } cases[] = {
        {"missing.bin", "DBdata/missing.bin: no such file"},
        {"..\\secret",
         "DBdata/conv.conf:3: a name must not have a \"..\" component (\"..\\secret\")"},
        {"../secret",
         "DBdata/conv.conf:3: a name must not have a \"..\" component (\"../secret\")"},
        {"/etc/hostname", "DBdata/conv.conf:3: a name must not be absolute (\"/etc/hostname\")"},
        {"sub\\..\\..\\secret",
         "DBdata/conv.conf:3: a name must not have a \"..\" component (\"sub\\..\\..\\secret\")"},
    };
    for (const auto& [name, cause] : cases) {
        Conf(std::string("0\n2 0 0 0 0 0 1\n") + name + "\n");
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65) << name;
        EXPECT_EQ(run.err, Refused(cause, kInvalidData)) << name;
        EXPECT_EQ(site_.List(), "DBdata secret") << name;
        EXPECT_EQ(site_.Read("secret"), "outside the input folder");
    }
}

TEST_F(CopyE2e, OutputErrors) {
    site_.Write("DBdata/nested/f", "x");
    const struct {
        const char* what;
        std::string conf;
        const char* cause;
    } cases[] = {
        {"long form without names", LongFormConf("3"),
         "DBdata/conv.conf:13: no name of the file to copy"},
        {"empty name: the input folder itself", "0\n2 0 0 0 0 0 1\n\n",
         "DBdata/: a folder, not a file"},
        {"a folder", "0\n2 0 0 0 0 0 1\nnested\n", "DBdata/nested: a folder, not a file"},
        {"no folder for the target", "0\n2 0 0 0 0 0 1\nnested\\f\n",
         "nested/: the target folder does not exist"},
    };
    for (const auto& c : cases) {
        Conf(c.conf);
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 74) << c.what;
        EXPECT_EQ(run.err, Refused(c.cause, kOutputError)) << c.what;
        EXPECT_EQ(site_.List(), "DBdata") << c.what;
    }
}

// Each failed copy names its file and the host's real reason: a source that
// cannot be opened is an input refused (65), a target that cannot be
// written an output error (74).  The run is another user's where the test
// is root's, so that the permission bits bind it.
TEST_F(CopyE2e, CausesNameTheRealError) {
    const struct {
        const char* what;
        unsigned source_mode;
        unsigned working_dir_mode;
        int status;
        const char* cause;
        const char* message;
    } cases[] = {
        {"a source the user may not read", 0000, 0777, 65, "DBdata/sample.dat: Permission denied",
         kInvalidData},
        {"a working directory the user may not write", 0644, 0555, 74,
         "sample.dat: Permission denied", kOutputError},
    };
    namespace fs = std::filesystem;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        site_.Write("DBdata/sample.dat", "copied");
        Conf("0\n2 0 0 0 0 0 1\nsample.dat\n");
        fs::permissions(site_ / "DBdata/sample.dat", fs::perms(c.source_mode));
        fs::permissions(site_.path(), fs::perms(c.working_dir_mode));
        RunOptions options;
        options.as_another_user = true;
        const ProgramRun run = Run(options);
        fs::permissions(site_.path(), fs::perms(0755));
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.err, Refused(c.cause, c.message));
        EXPECT_EQ(site_.List(), "DBdata");
    }
}

// Under a low limit of open descriptors ("ulimit -n"), a run that cannot
// open what it needs says so: "Too many open files", at whichever file it
// came to (an input: 65; the copy's target: 74), never another reason.
// Some limit is met at the target; a limit with room enough saves the file.
TEST_F(CopyE2e, TooManyOpenFilesIsSaidAsSuch) {
#ifdef TABULON_TEST_SANITIZED
    GTEST_SKIP() << "the sanitizers' run-time needs descriptors of its own at such limits (its "
                    "checks then report faults that are not there)";
#endif
    site_.Write("DBdata/sample.dat", "copied");
    Conf("0\n2 0 0 0 0 0 1\nsample.dat\n");
    bool met_at_the_target = false;
    int saved_from = 0;
    for (int limit = 4; limit <= 16; ++limit) {
        SCOPED_TRACE(limit);
        RunOptions options;
        options.open_file_limit = limit;
        const ProgramRun run = Run(options);
        if (run.exit_status == 0) {
            EXPECT_EQ(run.err, SavedMessage("sample.dat"));
            saved_from = saved_from == 0 ? limit : saved_from;
            std::filesystem::remove(site_ / "sample.dat");
            continue;
        }
        EXPECT_EQ(saved_from, 0) << "a higher limit failed after a lower one saved";
        const bool at_target = run.err == Refused("sample.dat: Too many open files", kOutputError);
        met_at_the_target = met_at_the_target || at_target;
        const bool at_an_input =
            run.err == Refused("DBdata/conv.conf: Too many open files", kInvalidData) ||
            run.err == Refused("DBdata/sample.dat: Too many open files", kInvalidData);
        EXPECT_TRUE(at_target || at_an_input) << run.err;
        EXPECT_EQ(site_.List(), "DBdata");
    }
    EXPECT_TRUE(met_at_the_target);
    EXPECT_GT(saved_from, 0);
}

// The copy's target stays in the working directory through the folder links
// on its way; a link that is the target itself is replaced, and the inputs
// may be links to the user's files anywhere.
TEST_F(CopyE2e, TargetFoldersThroughLinks) {
    ScratchDir elsewhere;
    elsewhere.Write("kept.txt", "outside the working directory");
    site_.Write("DBdata/sub/x.dat", "copied");
    site_.Write("DBdata/a/b/x.dat", "copied");
    site_.Write("DBdata/in/x.dat", "copied");
    site_.Write("inner/old", "");

    struct Case {
        const char* what;
        const char* link;    // made in the working directory
        std::string points;  // where it leads
        const char* name;    // the name to copy
        int status;
        const char* written;  // where the copy lands ("": nowhere)
    } cases[] = {
        {"a folder link out", "sub", elsewhere.path().string(), "sub\\x.dat", 65, ""},
        {"a link further down", "a/b", elsewhere.path().string(), "a\\b\\x.dat", 65, ""},
        {"a link to nothing", "sub", (elsewhere / "none").string(), "sub\\x.dat", 65, ""},
        {"a relative link out", "sub", "../" + elsewhere.path().filename().string(), "sub\\x.dat",
         65, ""},
        {"a folder link within", "sub", "inner", "sub\\x.dat", 0, "inner/x.dat"},
        {"a link to the working directory", "in", ".", "in\\x.dat", 0, "x.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.link) == "a/b") {
            site_.MakeDir("a");
        }
        std::filesystem::create_symlink(c.points, site_ / c.link);
        Conf(std::string("0\n2 0 0 0 0 0 1\n") + c.name + "\n");
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, c.status);
        const std::string target = std::string(c.link) + "/x.dat";
        EXPECT_EQ(run.err,
                  c.status == 0
                      ? SavedMessage(c.name)
                      : Refused(target + ": a folder on the way is a link that leads out of the "
                                         "working directory",
                                kInvalidData));
        EXPECT_EQ(elsewhere.List(), "kept.txt") << "nothing written outside";
        if (c.written[0] != '\0') {
            EXPECT_EQ(site_.Read(c.written), "copied");
            std::filesystem::remove(site_ / c.written);
        }
        EXPECT_EQ(site_.List("inner"), "old");
        std::filesystem::remove(site_ / c.link);
        std::filesystem::remove(site_ / "a");
    }

    // The target itself a link to a file outside: the link is replaced by
    // the copy, and the file it led to stays as it was.
    std::filesystem::create_symlink(elsewhere / "kept.txt", site_ / "x.dat");
    site_.Write("DBdata/x.dat", "copied");
    Conf("0\n2 0 0 0 0 0 1\nx.dat\n");
    ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_FALSE(std::filesystem::is_symlink(site_ / "x.dat"));
    EXPECT_EQ(site_.Read("x.dat"), "copied");
    EXPECT_EQ(elsewhere.Read("kept.txt"), "outside the working directory");

    // The input through folder links out of the input folder, into a real
    // target folder.
    std::filesystem::remove_all(site_ / "DBdata/sub");
    elsewhere.Write("mine/y.dat", "the user's own");
    std::filesystem::create_symlink(elsewhere / "mine", site_ / "DBdata/sub");
    site_.MakeDir("sub");
    Conf("0\n2 0 0 0 0 0 1\nsub\\y.dat\n");
    run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(site_.Read("sub/y.dat"), "the user's own");
}

TEST_F(CopyE2e, LongFormCopiesItsFirstName) {
    site_.Write("DBdata/first.bin", "first");
    site_.Write("DBdata/second.bin", "second");
    Conf(LongFormConf("7", "first.bin\nsecond.bin\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("first.bin"));
    EXPECT_EQ(site_.Read("first.bin"), "first");
    EXPECT_EQ(site_.List(), "DBdata first.bin");
}

TEST_F(CopyE2e, LanguageBeyondTheTablesIsEnglish) {
    site_.Write("DBdata/f", "x");
    Conf("0\n42 0 0 0 0 0 1\nf\n");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("f"));
}

}  // namespace

namespace {

TEST(ExampleSiteE2e, RunsOutOfTheBox) {
    ScratchDir site;
    std::filesystem::copy(std::filesystem::path(TABULON_SOURCE_DIR) / "examples/site", site.path(),
                          std::filesystem::copy_options::recursive);
    const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("sample.dat"));
    EXPECT_EQ(site.Read("sample.dat"), site.Read("DBdata/sample.dat"));
}

}  // namespace
