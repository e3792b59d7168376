// What a saved run left out of its input, said on standard error before the
// closing message, one line per input: on copies of the energy example site,
// each with one fault, the run ends as before (status 0, the same message)
// and saves the file the same site saves without the fault, or the file it
// saved before the line was said.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/e2e_site.h"
#include "tests/support/manager_data_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEnergyFile[] = "MngPointData_01112026-30112026.csv";
constexpr char kModel[] = "DBdata/sflfs/FLASH/ManagerData.mpd.gz";
constexpr char kZone[] = "DBdata/sflfs/timezoneConfig.xml";

// The number of lines of a text (its LFs).
size_t LinesOf(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The text with its first "from" replaced by "to".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class LeftOutE2e : public ::testing::Test {
protected:
    // A copy of the energy example site in a scratch folder of its own.
    static void CopySite(const ScratchDir& site) {
        fs::copy(fs::path(TABULON_SOURCE_DIR) / "examples/energy", site.path(),
                 fs::copy_options::recursive);
    }
};

TEST_F(LeftOutE2e, EachInputLeftOutIsSaidAndTheFileIsSavedAsBefore) {
    ScratchDir clean;
    CopySite(clean);
    const ProgramRun clean_run = RunProgram(TABULON_BINARY, clean.path());
    ASSERT_EQ(clean_run.exit_status, 0);
    ASSERT_EQ(clean_run.err, SavedMessage(kEnergyFile));  // a sound site says nothing
    const std::string clean_file = clean.Read(kEnergyFile);
    // Without a point model the file holds its header alone.
    const std::string header_only = clean_file.substr(0, clean_file.find("\r\nMgmt. point name"));

    // The file saved: the clean site's, its header alone (no point model),
    // or the clean site's with the replacement character's "?" in the name.
    // Or the file a run saves without the first day's dump (its name gone
    // from the settings file).
    enum class Saved { kAsWithoutTheFault, kHeaderOnly, kNameWithReplacement, kWithoutTheFirstDay };
    ScratchDir short_site;
    CopySite(short_site);
    short_site.Write("DBdata/conv.conf",
                     Replaced(short_site.Read("DBdata/conv.conf"), "energy/2026-11-01.txt\n", ""));
    ASSERT_EQ(RunProgram(TABULON_BINARY, short_site.path()).exit_status, 0);
    const std::string without_first_day = short_site.Read(kEnergyFile);
    ASSERT_NE(without_first_day, clean_file);
    const struct Case {
        const char* what;
        // Puts the fault into the site; the lines the run says.
        std::function<std::string(const ScratchDir&)> fault;
        Saved saved;
    } cases[] = {
        {"dump lines without a TAB, a time stamp or the right number of values",
         [](const ScratchDir& site) {
             const char* const name = "DBdata/energy/2026-11-01.txt";
             const std::string dump = site.Read(name) +
                                      "101 20261101000000 60 1\n"    // blanks for TABs
                                      "104\t\t\n"                    // no time stamp
                                      "104\t20261201000000\t5\t6\n"  // a meter of 2 values
                                      "\n";                          // no line at all
             site.Write(name, dump);
             return std::string(name) + ": 3 of " + std::to_string(LinesOf(dump) - 1) +
                    " lines gave no row (1 without a TAB, 1 without a time stamp, 1 with the "
                    "wrong number of values)\n";
         },
         Saved::kAsWithoutTheFault},
        {"a dump that is a gzip file under its text name",
         [](const ScratchDir& site) {
             site.Write("DBdata/energy/2026-12-01.txt",
                        std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x4b\xcc\x03\x00\n"
                                    "\x93\t\x88\x21\n"
                                    "abc\n",
                                    24));
             site.Write("DBdata/conv.conf",
                        site.Read("DBdata/conv.conf") + "energy/2026-12-01.txt\n");
             return std::string(
                 "DBdata/energy/2026-12-01.txt: 2 of 3 lines gave no row (1 "
                 "without a TAB, 1 with a NUL byte before the first TAB); it is "
                 "a gzip file, not text\n");
         },
         Saved::kAsWithoutTheFault},
        {"a gzip file of which no line was refused",
         [](const ScratchDir& site) {
             site.Write("DBdata/energy/2026-12-01.txt", "\x1f\x8b\t\x01\x02");
             site.Write("DBdata/conv.conf",
                        site.Read("DBdata/conv.conf") + "energy/2026-12-01.txt\n");
             return std::string(
                 "DBdata/energy/2026-12-01.txt: 0 of 1 line gave no row; it is a "
                 "gzip file, not text\n");
         },
         Saved::kAsWithoutTheFault},
        {"an empty dump",
         [](const ScratchDir& site) {
             // Its day has no row: as a run without the dump's name.
             site.Write("DBdata/energy/2026-11-01.txt", "");
             return std::string("DBdata/energy/2026-11-01.txt: no line, so it gave no row\n");
         },
         Saved::kWithoutTheFirstDay},
        {"a dump of its heading line alone",
         [](const ScratchDir& site) {
             // The heading reads as a line of point 0, which is not managed.
             site.Write("DBdata/energy/2026-11-01.txt", "PointID\tTime\tValue1\tValue2\n");
             return std::string(
                 "DBdata/energy/2026-11-01.txt: 1 line, none of a managed point, so it gave no "
                 "row\n");
         },
         Saved::kWithoutTheFirstDay},
        {"a dump that begins with a byte-order mark",
         [](const ScratchDir& site) {
             // Its first row is read as without the mark; nothing is said.
             const char* const name = "DBdata/energy/2026-11-01.txt";
             site.Write(name, "\xEF\xBB\xBF" + site.Read(name));
             return std::string();
         },
         Saved::kAsWithoutTheFault},
        {"a meter value with a decimal comma",
         [](const ScratchDir& site) {
             // 1300,00 reads as 1300, the value 1300.00 has.
             const char* const name = "DBdata/energy/2026-11-02.txt";
             const std::string dump = site.Read(name);
             const size_t at = dump.find("\t1300.00\n");
             site.Write(name, Replaced(dump, "\t1300.00\n", "\t1300,00\n"));
             return std::string(name) +
                    ": 1 value read only up to a decimal comma (22,5 reads as 22), the first on "
                    "line " +
                    std::to_string(LinesOf(dump.substr(0, at)) + 1) + "\n";
         },
         Saved::kAsWithoutTheFault},
        {"daylight-saving rules written with commas",
         [](const ScratchDir& site) {
             // Read as months 3 and 10 alone, out of range: no daylight
             // saving, as the site's -1 says.
             site.Write("DBdata/conv.conf", Replaced(site.Read("DBdata/conv.conf"), "\n-1\n-1\n",
                                                     "\n3,5,0,2\n10,5,0,3\n"));
             return std::string(
                 "DBdata/conv.conf:3: \"3,5,0,2\" read as 3 0 0 0\n"
                 "DBdata/conv.conf:4: \"10,5,0,3\" read as 10 0 0 0\n");
         },
         Saved::kAsWithoutTheFault},
        {"preferences written with commas",
         [](const ScratchDir& site) {
             // User 1 keeps its own preferences whatever line 11 says.
             site.Write("DBdata/conv.conf", Replaced(site.Read("DBdata/conv.conf"),
                                                     "\n2 0 0 0 0 0 1\n", "\n2,0,0,0,0,0,1\n"));
             return std::string("DBdata/conv.conf:11: \"2,0,0,0,0,0,1\" read as 2 0 0 0 0 0 0\n");
         },
         Saved::kAsWithoutTheFault},
        {"a controller name in another code page",
         [](const ScratchDir& site) {
             // The byte reads as U+FFFD, which the code page writes as "?".
             site.Write("DBdata/conv.conf", Replaced(site.Read("DBdata/conv.conf"), "\nDemo site\n",
                                                     "\nD\xe9mo site\n"));
             return std::string(
                 "DBdata/conv.conf: 1 byte that is not UTF-8 read as U+FFFD, the first on line "
                 "8\n");
         },
         Saved::kNameWithReplacement},
        {"a time-zone file without its declaration",
         [](const ScratchDir& site) {
             site.Write(kZone, "<time-zone><time-bias>-540</time-bias></time-zone>\r\n");
             return std::string(kZone) +
                    ": ignored, it holds no XML declaration ended by a line end; the "
                    "controller's zone is UTC\n";
         },
         Saved::kAsWithoutTheFault},
        {"a time-zone file without its element",
         [](const ScratchDir& site) {
             site.Write(kZone,
                        "<?xml version=\"1.0\"?>\r\n<timezone><time-bias>-540</time-bias>"
                        "</timezone>\r\n");
             return std::string(kZone) +
                    ": ignored, it holds no time-zone element; the controller's zone is UTC\n";
         },
         Saved::kAsWithoutTheFault},
        {"a time-zone file that stops at a fault",
         [](const ScratchDir& site) {
             site.Write(kZone,
                        "<?xml version=\"1.0\"?>\r\n<time-zone><time-bias>0</time-bias>"
                        "<has-dst>0</has-ds></time-zone>\r\n");
             return std::string(kZone) +
                    ": read up to a fault (Tag name not match), the rest "
                    "ignored\n";
         },
         Saved::kAsWithoutTheFault},
        {"an empty time-zone file",
         [](const ScratchDir& site) {
             site.Write(kZone, "");
             return std::string(kZone) + ": ignored, it is empty; the controller's zone is UTC\n";
         },
         Saved::kAsWithoutTheFault},
        {"a time-zone file that is a folder",
         [](const ScratchDir& site) {
             site.MakeDir(kZone);
             return std::string(kZone) +
                    ": ignored, it cannot be read; the controller's zone is UTC\n";
         },
         Saved::kAsWithoutTheFault},
        {"a backup of the model left by an interrupted rewrite",
         [](const ScratchDir& site) {
             // The backup wins over the file, for this run and every later one.
             const std::string model = site.Read(kModel);
             site.Write(std::string(kModel) + ".ORG", model);
             site.Write(kModel, "a newer model, half written");
             return std::string(kModel) + ": replaced by its backup " + kModel + ".ORG (" +
                    std::to_string(model.size()) + " bytes), left by an interrupted rewrite\n";
         },
         Saved::kAsWithoutTheFault},
        {"a model cut short",
         [](const ScratchDir& site) {
             const std::string model = site.Read(kModel);
             site.Write(kModel, model.substr(0, model.size() / 2));
             return std::string(kModel) + ": not read (it ends early), so no point is managed\n";
         },
         Saved::kHeaderOnly},
        {"a model left uncompressed",
         [](const ScratchDir& site) {
             site.Write("DBdata/sflfs/FLASH/ManagerData.mpd", GunzipText(site.Read(kModel)));
             fs::remove(site / kModel);
             return std::string(kModel) +
                    ": not read (there is none, only an uncompressed ManagerData.mpd), so no "
                    "point is managed\n";
         },
         Saved::kHeaderOnly},
        {"a model unpacked under its compressed name",
         [](const ScratchDir& site) {
             site.Write(kModel, GunzipText(site.Read(kModel)));
             return std::string(kModel) +
                    ": not read (it is not gzip-compressed), so no point is managed\n";
         },
         Saved::kHeaderOnly},
        {"no model",
         [](const ScratchDir& site) {
             fs::remove(site / kModel);
             return std::string(kModel) + ": not read (there is none), so no point is managed\n";
         },
         Saved::kHeaderOnly},
        {"no controller folder",
         [](const ScratchDir& site) {
             fs::remove_all(site / "DBdata/sflfs");
             return std::string(
                 "DBdata/sflfs: missing, so no controller file was read (no point "
                 "model, accounts or configuration)\n");
         },
         Saved::kHeaderOnly},
        {"a controller folder that is a file",
         [](const ScratchDir& site) {
             fs::remove_all(site / "DBdata/sflfs");
             site.Write("DBdata/sflfs", "");
             return std::string(
                 "DBdata/sflfs: not a folder that can be read, so no controller "
                 "file was read (no point model, accounts or configuration)\n");
         },
         Saved::kHeaderOnly},
        {"faults of several inputs, each said in the order it was read",
         [](const ScratchDir& site) {
             site.Write("DBdata/conv.conf", Replaced(site.Read("DBdata/conv.conf"),
                                                     "\n2 0 0 0 0 0 1\n", "\n2;0;0;0;0;0;1\n"));
             site.Write(kZone, "");
             site.Write("DBdata/energy/2026-11-30.txt",
                        site.Read("DBdata/energy/2026-11-30.txt") + "garbage\n");
             return std::string("DBdata/conv.conf:11: \"2;0;0;0;0;0;1\" read as 2 0 0 0 0 0 0\n") +
                    kZone + ": ignored, it is empty; the controller's zone is UTC\n" +
                    "DBdata/energy/2026-11-30.txt: 1 of 265 lines gave no row (1 without a "
                    "TAB)\n";
         },
         Saved::kAsWithoutTheFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir site;
        CopySite(site);
        const std::string said = c.fault(site);
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, said + SavedMessage(kEnergyFile));
        const std::string expected =
            c.saved == Saved::kHeaderOnly           ? header_only
            : c.saved == Saved::kWithoutTheFirstDay ? without_first_day
            : c.saved == Saved::kNameWithReplacement
                ? Replaced(clean_file, "Controller Name,Demo site", "Controller Name,D?mo site")
                : clean_file;
        EXPECT_EQ(site.List(), clean.List());
        // Compared whole; a difference is shown by its place, not in full.
        const std::string saved = site.Read(kEnergyFile);
        EXPECT_TRUE(saved == expected)
            << "the saved file differs from byte "
            << std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end()).first -
                   saved.begin();
    }
}

// The text (of lines each ended by LF) with line `number` (from 1) set to
// the line, or the line added after its last one.
std::string WithLine(const std::string& text, size_t number, const std::string& line) {
    size_t start = 0;
    for (size_t i = 1; i < number && start < text.size(); ++i) {
        start = text.find('\n', start) + 1;
    }
    const size_t end = start < text.size() ? text.find('\n', start) : text.size();
    return text.substr(0, start) + line + (end < text.size() ? text.substr(end) : "\n");
}

// A settings line whose text is not read in full, or a name the export does
// not read, is said; the run is the one the line's value read gives: the
// same status, folder and file as with the value written as it was read.
TEST_F(LeftOutE2e, SettingsLinesNotReadInFullAreSaidAndReadAsBefore) {
    const struct Case {
        const char* example;
        size_t line;
        std::string text;
        std::string read_as;  // the line as the run reads it
        std::string said;
    } cases[] = {
        {"energy", 2, "+1h", "1", "DBdata/conv.conf:2: \"+1h\" read as 1\n"},
        {"energy", 6, "2026-11-01", "2026", "DBdata/conv.conf:6: \"2026-11-01\" read as 2026\n"},
        {"history", 12, "yes", "0", "DBdata/conv.conf:12: \"yes\" read as 0\n"},
        {"history", 10, "group1", "0", "DBdata/conv.conf:10: \"group1\" read as 0\n"},
        {"site", 1, "one", "0", "DBdata/conv.conf:1: \"one\" read as 0\n"},
        // Mode 1 reads its first name alone, whatever the others name.
        {"history", 14, "missing.txt", "",
         "DBdata/conv.conf:14: ignored, the history export "
         "reads one dump\n"},
        {"history", 14, "a.txt\n\nb.txt", "",
         "DBdata/conv.conf:14: ignored, the history export reads one dump (2 names from this "
         "line on)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScratchDir site;
        ScratchDir read_as;
        for (const ScratchDir* dir : {&site, &read_as}) {
            fs::copy(fs::path(TABULON_SOURCE_DIR) / "examples" / c.example, dir->path(),
                     fs::copy_options::recursive);
        }
        const std::string conf = site.Read("DBdata/conv.conf");
        site.Write("DBdata/conv.conf", WithLine(conf, c.line, c.text));
        read_as.Write("DBdata/conv.conf", WithLine(conf, c.line, c.read_as));
        const ProgramRun expected = RunProgram(TABULON_BINARY, read_as.path());
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        ASSERT_EQ(expected.exit_status, 0) << expected.err;
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, c.said + expected.err);
        EXPECT_EQ(site.List(), read_as.List());
        const std::string saved_name = expected.err.substr(expected.err.rfind(':') + 1);
        const std::string saved = saved_name.substr(0, saved_name.size() - 1);
        EXPECT_TRUE(site.Read(saved) == read_as.Read(saved)) << saved;
    }
}

TEST_F(LeftOutE2e, HistoryTextsThatAreNotUtf8AreSaid) {
    const auto copy_history = [](const ScratchDir& site) {
        fs::copy(fs::path(TABULON_SOURCE_DIR) / "examples/history", site.path(),
                 fs::copy_options::recursive);
    };
    constexpr char kHistoryFile[] = "History_01112026-30112026.csv";
    ScratchDir clean;
    copy_history(clean);
    ASSERT_EQ(RunProgram(TABULON_BINARY, clean.path()).err, SavedMessage(kHistoryFile));

    // Line 3 names a point the model holds: its name from the model stands,
    // so the file is the same, while the dump's own text lost a byte.
    ScratchDir site;
    copy_history(site);
    site.Write("DBdata/history.txt",
               Replaced(site.Read("DBdata/history.txt"), "\tEast wing\t", "\tEast w\xefng\t"));
    const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err,
              "DBdata/history.txt: 1 byte that is not UTF-8 read as U+FFFD in the texts "
              "of its records, the first on line 3\n" +
                  SavedMessage(kHistoryFile));
    EXPECT_TRUE(site.Read(kHistoryFile) == clean.Read(kHistoryFile));
}

TEST_F(LeftOutE2e, ARefusedRunSaysOnlyWhyItWasRefused) {
    ScratchDir site;
    CopySite(site);
    std::string conf = Replaced(site.Read("DBdata/conv.conf"), "\n-1\n-1\n", "\n3,5,0,2\n-1\n");
    site.Write("DBdata/conv.conf", Replaced(conf, "Ver3.12.00", "Ver3.11.00"));
    site.Write(kZone, "");
    const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err.find("not read"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("ignored"), std::string::npos) << run.err;
    ASSERT_GE(run.err.size(), std::string(kInvalidData).size());
    EXPECT_EQ(run.err.substr(run.err.size() - std::string(kInvalidData).size()), kInvalidData);
    EXPECT_FALSE(site.Exists(kEnergyFile));
}

}  // namespace
