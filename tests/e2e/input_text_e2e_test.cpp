// The inputs' text in what the program prints: a control character or DEL
// of a name or a settings line is shown escaped ("\x1b"), and so are a C1
// control and a bidirectional override or isolate ("\u009b", "\u202e"),
// never sent to the terminal as they are, and the file keeps its real name;
// a name that holds a NUL is refused, never cut short at it.
#include <string>

#include "tests/e2e/e2e_site.h"

namespace {

class InputTextE2e : public E2eSite {};

std::string CopyConf(const std::string& name) {
    return "0\n2 0 0 0 0 0 1\n" + name + "\n";
}

TEST_F(InputTextE2e, ControlsOfTheInputsAreShownEscaped) {
    const struct {
        const char* what;
        std::string conf;
        std::string file;  // the file copied, under its real name
        std::string err;
    } cases[] = {
        {"a name with a carriage return", CopyConf("sam\rple.dat"), "sam\rple.dat",
         SavedMessage("sam\\x0dple.dat")},
        {"a name with ESC, BEL and DEL", CopyConf("a\x1b[2J\x07\x7f.dat"), "a\x1b[2J\x07\x7f.dat",
         SavedMessage("a\\x1b[2J\\x07\\x7f.dat")},
        {"line 11 that clears the screen",
         "7\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n"
         "2 0 0 0 0 0 1\x1b[2J\n0\nsample.dat\n",
         "sample.dat",
         "DBdata/conv.conf:11: \"2 0 0 0 0 0 1\\x1b[2J\" read as 2 0 0 0 0 0 1\n" +
             SavedMessage("sample.dat")},
        {"a refused name with BEL", CopyConf("a\x07/../x"), "",
         Refused("DBdata/conv.conf:3: a name must not have a \"..\" component (\"a\\x07/../x\")",
                 kInvalidData)},
        // A C1 control written as UTF-8 (U+009B, a terminal's CSI) and a
        // bidirectional override (U+202E) are shown as "\u" and four digits.
        {"a name with a CSI and a right-to-left override",
         CopyConf("a\xC2\x9B"
                  "2J\xE2\x80\xAEtad.exe"),
         "a\xC2\x9B"
         "2J\xE2\x80\xAEtad.exe",
         SavedMessage("a\\u009b2J\\u202etad.exe")},
        {"line 11 with a CSI",
         "7\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n"
         "2 0 0 0 0 0 1\xC2\x9B"
         "2J\n0\nsample.dat\n",
         "sample.dat",
         "DBdata/conv.conf:11: \"2 0 0 0 0 0 1\\u009b2J\" read as 2 0 0 0 0 0 1\n" +
             SavedMessage("sample.dat")},
        {"a refused name with a right-to-left isolate", CopyConf("a\xE2\x81\xA7/../x"), "",
         Refused("DBdata/conv.conf:3: a name must not have a \"..\" component (\"a\\u2067/../x\")",
                 kInvalidData)},
        {"a missing dump whose name holds a CSI and an override",
         LongFormConf("1",
                      "h\xC2\x9B"
                      "2J\xE2\x80\xADx.txt\n"),
         "", Refused("DBdata/h\\u009b2J\\u202dx.txt: no such file", kInvalidData)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.file.empty()) {
            site_.Write("DBdata/" + c.file, "copied");
        }
        Conf(c.conf);
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, c.file.empty() ? 65 : 0);
        EXPECT_EQ(run.err, c.err);
        if (!c.file.empty()) {
            EXPECT_EQ(site_.Read(c.file), "copied");
            EXPECT_EQ(site_.List(), "DBdata " + c.file);
            std::filesystem::remove(site_ / c.file);
            std::filesystem::remove(site_ / ("DBdata/" + c.file));
        }
        EXPECT_EQ(site_.List(), "DBdata");
    }
}

// A NUL in a name would end it on the host ("sample.dat" here): refused
// on every road, and nothing is read or written.
TEST_F(InputTextE2e, ANameThatHoldsANulIsRefused) {
    site_.Write("DBdata/sample.dat", "not to be copied");
    const std::string nul_name("sample.dat\0.x", 13);
    const struct {
        const char* what;
        std::string conf;
        int line;
    } cases[] = {
        {"the file to copy", CopyConf(nul_name), 3},
        {"the history dump", LongFormConf("1", nul_name + "\n"), 13},
        {"an energy dump after a good one", LongFormConf("2", "sample.dat\n" + nul_name + "\n"),
         14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Conf(c.conf);
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65);
        EXPECT_EQ(run.err, Refused("DBdata/conv.conf:" + std::to_string(c.line) +
                                       ": a name must not hold a NUL byte (\"sample.dat\\x00.x\")",
                                   kInvalidData));
        EXPECT_EQ(site_.List(), "DBdata");
    }
}

}  // namespace
