// What a run says of its settings file: the notes of lines not read in full
// and of bytes that are not UTF-8 come on every end, before the cause of a
// refusal; the settings that look like success but are not what was meant
// each have their note, and the file stays as it was; the settings file and
// its name lines have their bounds, refused with a short line.
#include <fstream>
#include <string>

#include "tests/e2e/e2e_site.h"

namespace {

// A history dump of one start, at 12:00 on 1 July 2026.
constexpr char kHistoryDump[] =
    "1\t20260701120000\t0\t0\t0\t605028353\t4\t0\t\t0\t0\t0\t\t0\t0\t\t0\t0\t0\t0\n";

class SettingsNotesE2e : public E2eSite {
protected:
    // A run on the settings file, with the history dump beside it.
    ProgramRun RunOn(const std::string& conf) {
        site_.Write("DBdata/history.txt", kHistoryDump);
        Conf(conf);
        return Run();
    }
};

// A history run of user 10 (a group entry, no accounts file needed) over
// the given times.
std::string HistoryConf(const std::string& times, const std::string& names = "history.txt\n") {
    return "1\n0\n-1\n-1\n" + times + "Site\nVer3.12.00\n10\n2 0 0 0 0 0 1\n0\n" + names;
}

TEST_F(SettingsNotesE2e, NotesComeBeforeTheCauseOfARefusalAndNameLinesHaveTheirBound) {
    const struct {
        const char* what;
        std::string conf;
        std::string err;
    } cases[] = {
        // "one" reads 0, the short form: line 3 ("-1") is the file to copy.
        {"a mode written as a word", LongFormConf("one", "sample.dat\n"),
         "DBdata/conv.conf:1: \"one\" read as 0\n" +
             Refused("DBdata/-1: no such file", kInvalidData)},
        {"a comment line at the top", "# history of November\n" + LongFormConf("1", "h.txt\n"),
         "DBdata/conv.conf:1: \"# history of November\" read as 0\n" +
             Refused("DBdata/0: no such file", kInvalidData)},
        {"a Latin-1 name to copy", "0\n2 0 0 0 0 0 1\nhist\xf3rico.txt\n",
         "DBdata/conv.conf: 1 byte that is not UTF-8 read as U+FFFD, the first on line 3\n" +
             Refused("DBdata/hist\\xf3rico.txt: no such file", kInvalidData)},
        {"a Latin-1 history dump", LongFormConf("1", "hist\xf3rico.txt\n"),
         "DBdata/conv.conf: 1 byte that is not UTF-8 read as U+FFFD, the first on line 13\n" +
             Refused("DBdata/hist\\xf3rico.txt: no such file", kInvalidData)},
        {"a Latin-1 name that breaks a rule", "0\n2 0 0 0 0 0 1\n..\\hist\xf3rico.txt\n",
         "DBdata/conv.conf: 1 byte that is not UTF-8 read as U+FFFD, the first on line 3\n" +
             Refused("DBdata/conv.conf:3: a name must not have a \"..\" component "
                     "(\"..\\hist\\xf3rico.txt\")",
                     kInvalidData)},
        {"a settings file cut short after a bad line", "1\n+1h\n",
         "DBdata/conv.conf:2: \"+1h\" read as 1\n" +
             Refused("DBdata/conv.conf: 2 lines, 12 expected in mode 1", kInvalidData)},
        // A name line is held to 4,096 bytes, an ignored one too; a name
        // within it that the host cannot open is shown cut, with its length.
        {"a name line of 5,000 bytes to copy", "0\n2 0 0 0 0 0 1\n" + std::string(5000, 'a') + "\n",
         Refused("DBdata/conv.conf:3: a name line of 5,000 bytes, longer than the 4,096 a name "
                 "may have",
                 kInvalidData)},
        {"an ignored history name of 4,097 bytes",
         HistoryConf("1796112000\n1793491200\n1796083199\n",
                     "history.txt\n" + std::string(4097, 'b') + "\n"),
         Refused("DBdata/conv.conf:14: a name line of 4,097 bytes, longer than the 4,096 a name "
                 "may have",
                 kInvalidData)},
        {"a name of 4,096 bytes is read, and shown cut",
         "0\n2 0 0 0 0 0 1\n" + std::string(4096, 'c') + "\n",
         Refused("DBdata/" + std::string(153, 'c') + "\u2026(4,103 bytes): no such file",
                 kInvalidData)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunOn(c.conf);
        EXPECT_EQ(run.exit_status, 65);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(site_.List(), "DBdata");
    }
}

// The settings file is read before the backups are restored: its notes come
// first, then the backups, then the cause, on a refusal as on any end.
TEST_F(SettingsNotesE2e, NotesComeBeforeTheRestoredBackups) {
    site_.MakeDir("DBdata/sflfs/FLASH");
    site_.Write("DBdata/sflfs/FLASH/x.dat.ORG", "old");
    const ProgramRun run = RunOn("one\n0\n-1\n");
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err,
              "DBdata/conv.conf:1: \"one\" read as 0\n"
              "DBdata/sflfs/FLASH/x.dat: restored from its backup DBdata/sflfs/FLASH/x.dat.ORG (3 "
              "bytes), left by an interrupted rewrite\n" +
                  Refused("DBdata/-1: no such file", kInvalidData));
}

// Each setting is taken as written and changes only the file's name and
// header, as without the note; the note says what the file did not mean.
TEST_F(SettingsNotesE2e, SettingsThatLookLikeSuccessEachHaveTheirNote) {
    const struct {
        const char* what;
        std::string conf;
        std::string notes;
        std::string file;
    } cases[] = {
        {"a period given the wrong way round", HistoryConf("1796112000\n1785542399\n1780272000\n"),
         "DBdata/conv.conf:6: the period's start, 1785542399, is after its end, 1780272000 "
         "(line 7)\n",
         "History_31072026-01062026.csv"},
        {"a period in milliseconds, past 2038",
         HistoryConf("1796112000\n1793491200000\n1796083199000\n"),
         "DBdata/conv.conf:6: \"1793491200000\" is beyond 32 bits, read as 2147483647, "
         "2038-01-19 03:14:07 UTC\n"
         "DBdata/conv.conf:7: \"1796083199000\" is beyond 32 bits, read as 2147483647, "
         "2038-01-19 03:14:07 UTC\n"
         "DBdata/history.txt: no row of it lies in the settings file's period, for which "
         "History_19012038-19012038.csv is named\n",
         "History_19012038-19012038.csv"},
        {"a blank export time", HistoryConf("\n1780272000\n1785542399\n"),
         "DBdata/conv.conf:5: blank, read as 0, 1970-01-01 00:00:00 UTC\n",
         "History_01062026-31072026.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunOn(c.conf);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, c.notes + SavedMessage(c.file));
        EXPECT_TRUE(site_.Read(c.file).find("1,01/07/2026,12:00,Control,A001,Start Up") !=
                    std::string::npos);
        std::filesystem::remove(site_ / c.file);
    }
    // An energy-data export that names no dump saves its header alone.
    Conf(LongFormConf("2"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err,
              kNoDumpLine + (kNoModelLine + SavedMessage("MngPointData_22072023-18092023.csv")));
}

// A NUL ends a line of numbers or of text as before, and the line is said as
// not read in full; the file is the one without what follows the NUL.
TEST_F(SettingsNotesE2e, ANulInALineOtherThanANameIsSaid) {
    std::string conf = HistoryConf("1796112000\n1780272000\n1785542399\n");
    conf.replace(conf.find("Site\n"), 5, std::string("Si\0te\n", 6));
    conf.replace(conf.find("\n0\nhistory"), 3, std::string("\n1\0 on\n", 7));
    const ProgramRun run = RunOn(conf);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err,
              "DBdata/conv.conf:8: \"Si\\x00te\" read as \"Si\"\n"
              "DBdata/conv.conf:12: \"1\\x00 on\" read as 1\n" +
                  SavedMessage("History_01062026-31072026.csv"));
    EXPECT_TRUE(site_.Read("History_01062026-31072026.csv").starts_with("Controller Name,Si\r\n"));
}

// A settings file of more than 16 MiB is refused before it is read, with
// a line of its length.
TEST_F(SettingsNotesE2e, TheBoundsAreRefusedWithAShortLine) {
    const std::string hundred_mb(100 * 1024 * 1024, 'a');
    const struct {
        const char* what;
        std::string head;         // the settings file before its last line
        const std::string* tail;  // its last line, written apart
        std::string cause;
    } cases[] = {
        {"a name line of 100 MB", "0\n2 0 0 0 0 0 1\n", &hundred_mb,
         "DBdata/conv.conf: 104,857,617 bytes, more than the 16,777,216 a settings file may hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream out(site_ / "DBdata/conv.conf", std::ios::binary);
            out << c.head << *c.tail << '\n';
        }
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65);
        EXPECT_EQ(run.err, Refused(c.cause, kInvalidData));
        EXPECT_LT(run.err.size(), 200u);
    }
}

}  // namespace
