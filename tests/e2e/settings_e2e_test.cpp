// The settings file as the program meets it: every unusable form ends in the
// English "Invalid data" with status 65 before any export, and writes nothing.
#include <sys/stat.h>

#include <random>

#include "app/shown_text.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"

namespace {

// A folder that holds nothing but what each test writes, no sflfs either.
class SettingsE2e : public E2eSite {
protected:
    void SetUp() override { site_.MakeDir("DBdata"); }
};

std::string French(std::string conf) {
    return conf.replace(conf.find("2 0 0 0 0 0 1"), 1, "3");
}

TEST_F(SettingsE2e, NoSettingsFile) {
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err, kNoSettingsFile);
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.List(), "DBdata");
    EXPECT_EQ(site_.List("DBdata"), ".tabulon.lock");  // the site's lock file alone
    EXPECT_LT(run.seconds, 1.0);                       // no progress display, no waiting
}

TEST_F(SettingsE2e, NoInputFolder) {
    ScratchDir empty;
    const ProgramRun run = RunProgram(TABULON_BINARY, empty.path());
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err, kNoSettingsFile);
    EXPECT_EQ(empty.List(), "");
}

TEST_F(SettingsE2e, EachUnusableForm) {
    site_.Write("DBdata/data.bin", "data");
    const std::string twelve = LongFormConf("1");
    static constexpr char kVersion[] = ":9: the version text must begin with Ver3.12.00";
    const struct {
        const char* what;
        std::string content;
        const char* cause;
        const char* notes = "";  // the settings file's notes before the cause
    } cases[] = {
        {"empty", "", "0 lines, 3 expected in mode 0"},
        {"byte-order mark only", "\xEF\xBB\xBF", "0 lines, 3 expected in mode 0"},
        {"mode 0 without the name line", "0\n2 0 0 0 0 0 1\n", "2 lines, 3 expected in mode 0"},
        {"mode 0 in French without the name line", "0\n3 0 0 0 0 0 1",
         "2 lines, 3 expected in mode 0"},
        {"long form of eleven lines", twelve.substr(0, twelve.size() - 2),
         "11 lines, 12 expected in mode 1"},
        {"long form of one line", "1\n", "1 line, 12 expected in mode 1"},
        {"another version", LongFormConf("1", "", "Ver3.11.00"), kVersion},
        {"version in lower case", LongFormConf("2", "", "ver3.12.00"), kVersion},
        {"version cut short", LongFormConf("3", "data.bin\n", "Ver3.12"), kVersion},
        {"French preferences and a bad version", French(LongFormConf("1", "", "Ver2")), kVersion},
        {"CR alone does not end lines", "0\r2 0 0 0 0 0 1\rdata.bin\r",
         "1 line, 3 expected in mode 0",
         "DBdata/conv.conf:1: \"0\\x0d2 0 0 0 0 0 1\\x0ddata.bin\\x0d\" read as 0\n"},
        {"UTF-16 text",
         std::string("\xFF\xFE"
                     "0\0\n\0",
                     6),
         "it is UTF-16 text, not UTF-8"},
    };
    for (const auto& c : cases) {
        Conf(c.content);
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65) << c.what;
        EXPECT_EQ(run.err, c.notes + Refused(std::string("DBdata/conv.conf") +
                                                 (c.cause == kVersion ? "" : ": ") + c.cause,
                                             kInvalidData))
            << c.what;
        EXPECT_EQ(site_.List(), "DBdata") << c.what;
        EXPECT_EQ(site_.List("DBdata"), ".tabulon.lock conv.conf data.bin") << c.what;
    }
}

TEST_F(SettingsE2e, SettingsFileThatIsNoFile) {
    site_.MakeDir("DBdata/conv.conf");  // a folder
    ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err, Refused("DBdata/conv.conf: a folder, not a file", kInvalidData));
    std::filesystem::remove(site_ / "DBdata/conv.conf");
    ASSERT_EQ(::mkfifo((site_ / "DBdata/conv.conf").c_str(), 0600), 0);  // nobody writes it
    run = Run();
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err, Refused("DBdata/conv.conf: not a regular file", kInvalidData));
}

TEST_F(SettingsE2e, RandomBytesNeverCrash) {
    // Noise without line ends never reaches three lines: always invalid.
    // What the notes quote of it reaches the terminal escaped: every line
    // is already as ShownText shows it.
    std::mt19937 random(12345);
    for (int i = 0; i < 8; ++i) {
        std::string noise(1 + random() % 4096, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random());
            if (c == '\n') {
                c = ' ';
            }
        }
        Conf(noise);
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65) << i;
        EXPECT_TRUE(run.err.starts_with("DBdata/conv.conf:1: \"")) << i;
        EXPECT_TRUE(run.err.ends_with(
            Refused("DBdata/conv.conf: 1 line, 3 expected in mode 0", kInvalidData)))
            << i;
        for (const std::string& line : Lines(run.err)) {
            EXPECT_EQ(ShownText(line), line) << i;
        }
        EXPECT_EQ(site_.List(), "DBdata") << i;
    }
}

}  // namespace
