// The data-file copy, run by the program from its settings file.
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"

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
    for (const char* name :
         {"missing.bin", "..\\secret", "../secret", "/etc/hostname", "sub\\..\\..\\secret"}) {
        Conf(std::string("0\n2 0 0 0 0 0 1\n") + name + "\n");
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65) << name;
        EXPECT_EQ(run.err, kInvalidData) << name;
        EXPECT_EQ(site_.List(), "DBdata secret") << name;
        EXPECT_EQ(site_.Read("secret"), "outside the input folder");
    }
}

TEST_F(CopyE2e, OutputErrors) {
    site_.Write("DBdata/nested/f", "x");
    const struct {
        const char* what;
        std::string conf;
    } cases[] = {
        {"long form without names", LongFormConf("3")},
        {"empty name: the input folder itself", "0\n2 0 0 0 0 0 1\n\n"},
        {"a folder", "0\n2 0 0 0 0 0 1\nnested\n"},
        {"no folder for the target", "0\n2 0 0 0 0 0 1\nnested\\f\n"},
    };
    for (const auto& c : cases) {
        Conf(c.conf);
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 74) << c.what;
        EXPECT_EQ(run.err, kOutputError) << c.what;
        EXPECT_EQ(site_.List(), "DBdata") << c.what;
    }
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
