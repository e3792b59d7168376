// The line a refused run writes before its closing message: for each cause
// of "Invalid data" (65) and "File Output Error" (74), an example site with
// the one change that makes it, the status and the exact line.  Nothing of
// the working directory changes.  The same for the ends without a message
// (a rejected point model, 3, and the fatal error, 70), and for the backups
// restored at the start, which every end says.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/e2e_site.h"
#include "tests/support/manager_data_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TABULON_SOURCE_DIR;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The site's edits: whole lines of a file, counted from 1.
void SetLine(const ScratchDir& site, const std::string& file, size_t number,
             const std::string& text) {
    std::vector<std::string> lines = Lines(site.Read(file));
    lines.resize(std::max(lines.size(), number));
    lines[number - 1] = text;
    site.Write(file, Joined(lines));
}

void KeepLines(const ScratchDir& site, const std::string& file, size_t count) {
    std::vector<std::string> lines = Lines(site.Read(file));
    lines.resize(count);
    site.Write(file, Joined(lines));
}

void Append(const ScratchDir& site, const std::string& file, const std::string& text) {
    site.Write(file, site.Read(file) + text);
}

// Field `field` (from 1) of line `number` set to the text.
void SetField(const ScratchDir& site, const std::string& file, size_t number, size_t field,
              const std::string& text) {
    std::string line = Lines(site.Read(file))[number - 1];
    size_t start = 0;
    for (size_t i = 1; i < field; ++i) {
        start = line.find('\t', start) + 1;
    }
    line.replace(start, line.find('\t', start) - start, text);
    SetLine(site, file, number, line);
}

// ASCII text as UTF-16 with its byte-order mark, as an editor saves it:
// little-endian, or big-endian.
std::string Utf16(const std::string& text, bool big_endian = false) {
    std::string wide = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        wide += big_endian ? '\0' : c;
        wide += big_endian ? c : '\0';
    }
    return wide;
}

constexpr char kConf[] = "DBdata/conv.conf";
constexpr char kHistory[] = "DBdata/history.txt";
constexpr char kModel[] = "DBdata/sflfs/FLASH/ManagerData.mpd.gz";
const std::string kBackup = std::string(kModel) + ".ORG";

struct CauseCase {
    const char* what;
    const char* example;  // the site of examples/
    std::function<void(const ScratchDir&)> change;
    int status;
    std::string cause;
};

const std::vector<CauseCase>& Cases() {
    static const std::vector<CauseCase> cases = {
        // "Invalid data": the settings file.
        {"no settings file", "history", [](const ScratchDir& s) { fs::remove(s / kConf); }, 65,
         "DBdata/conv.conf: no such file"},
        {"the settings file is a folder", "history",
         [](const ScratchDir& s) {
             fs::remove(s / kConf);
             s.MakeDir(kConf);
         },
         65, "DBdata/conv.conf: a folder, not a file"},
        {"the long form cut off", "history", [](const ScratchDir& s) { KeepLines(s, kConf, 11); },
         65, "DBdata/conv.conf: 11 lines, 12 expected in mode 1"},
        {"the short form cut off", "site", [](const ScratchDir& s) { KeepLines(s, kConf, 2); }, 65,
         "DBdata/conv.conf: 2 lines, 3 expected in mode 0"},
        {"another version", "history", [](const ScratchDir& s) { SetLine(s, kConf, 9, "Ver3.12"); },
         65, "DBdata/conv.conf:9: the version text must begin with Ver3.12.00"},
        // The names.
        {"an absolute name", "history",
         [](const ScratchDir& s) { SetLine(s, kConf, 13, "/data/history.txt"); }, 65,
         "DBdata/conv.conf:13: a name must not be absolute (\"/data/history.txt\")"},
        {"a name with ..", "history",
         [](const ScratchDir& s) { SetLine(s, kConf, 13, "../history.txt"); }, 65,
         "DBdata/conv.conf:13: a name must not have a \"..\" component (\"../history.txt\")"},
        {"a name with a drive", "history",
         [](const ScratchDir& s) { SetLine(s, kConf, 13, "C:history.txt"); }, 65,
         "DBdata/conv.conf:13: a name must not hold a \":\" (\"C:history.txt\")"},
        {"a device name in the copy's name", "site",
         [](const ScratchDir& s) { SetLine(s, kConf, 3, "sub\\COM1"); }, 65,
         "DBdata/conv.conf:3: a name must not have a Windows device name as a component "
         "(\"sub\\COM1\")"},
        {"an energy dump name with ..", "energy",
         [](const ScratchDir& s) { SetLine(s, kConf, 15, "..\\energy.txt"); }, 65,
         "DBdata/conv.conf:15: a name must not have a \"..\" component (\"..\\energy.txt\")"},
        // Missing inputs and folders.
        {"the history dump missing", "history",
         [](const ScratchDir& s) { SetLine(s, kConf, 13, "nothere.txt"); }, 65,
         "DBdata/nothere.txt: no such file"},
        {"an energy dump missing", "energy",
         [](const ScratchDir& s) { SetLine(s, kConf, 14, "energy\\2026-12-01.txt"); }, 65,
         "DBdata/energy/2026-12-01.txt: no such file"},
        {"the file to copy missing", "site",
         [](const ScratchDir& s) { SetLine(s, kConf, 3, "nothere.dat"); }, 65,
         "DBdata/nothere.dat: no such file"},
        {"a pipe as the file to copy", "site",
         [](const ScratchDir& s) {
             fs::remove(s / "DBdata/sample.dat");
             ASSERT_EQ(::mkfifo((s / "DBdata/sample.dat").c_str(), 0600), 0);
         },
         65, "DBdata/sample.dat: not a regular file"},
        {"a dump name that names a folder", "energy",
         [](const ScratchDir& s) { SetLine(s, kConf, 13, "energy"); }, 65,
         "DBdata/energy: a folder, not a file"},
        {"an empty dump name", "history", [](const ScratchDir& s) { SetLine(s, kConf, 13, ""); },
         65, "DBdata/conv.conf:13: an empty name names the folder DBdata/, not a file"},
        {"an empty name among the energy dumps", "energy",
         [](const ScratchDir& s) { SetLine(s, kConf, 20, ""); }, 65,
         "DBdata/conv.conf:20: an empty name names the folder DBdata/, not a file"},
        // The history dump's lines.
        {"blanks instead of TABs", "history",
         [](const ScratchDir& s) {
             std::string line = Lines(s.Read(kHistory))[4];
             std::replace(line.begin(), line.end(), '\t', ' ');
             SetLine(s, kHistory, 5, line);
         },
         65, "DBdata/history.txt:5: 1 field, 20 expected"},
        {"a field too many", "history",
         [](const ScratchDir& s) { SetLine(s, kHistory, 7, Lines(s.Read(kHistory))[6] + "\t0"); },
         65, "DBdata/history.txt:7: 21 fields, 20 expected"},
        {"an empty line at the end", "history",
         [](const ScratchDir& s) { Append(s, kHistory, "\n"); }, 65,
         "DBdata/history.txt:15: 0 fields, 20 expected"},
        {"a UTF-16 history dump", "history",
         [](const ScratchDir& s) { s.Write(kHistory, Utf16(s.Read(kHistory))); }, 65,
         "DBdata/history.txt: it is UTF-16 text, not UTF-8"},
        // Its lines split into twenty fields each: still named for what it is.
        {"a UTF-16 big-endian history dump", "history",
         [](const ScratchDir& s) { s.Write(kHistory, Utf16(s.Read(kHistory), true)); }, 65,
         "DBdata/history.txt: it is UTF-16 text, not UTF-8"},
        {"a UTF-16 history dump without a last line end", "history",
         [](const ScratchDir& s) {
             const std::string text = s.Read(kHistory);
             s.Write(kHistory, Utf16(text.substr(0, text.size() - 1)));
         },
         65, "DBdata/history.txt: it is UTF-16 text, not UTF-8"},
        {"a gzipped history dump", "history",
         [](const ScratchDir& s) { s.Write(kHistory, GzipText(s.Read(kHistory))); }, 65,
         "DBdata/history.txt: it is a gzip file, not text"},
        {"a gzipped history dump of one line", "history",
         [](const ScratchDir& s) { s.Write(kHistory, GzipText("1\t2\n")); }, 65,
         "DBdata/history.txt: it is a gzip file, not text"},
        {"an energy site in mode 1", "energy",
         [](const ScratchDir& s) { SetLine(s, kConf, 1, "1"); }, 65,
         "DBdata/energy/2026-11-01.txt:1: 4 fields, 20 expected"},
        {"a short line of bit 30 with the include flag 1", "history",
         [](const ScratchDir& s) {
             SetLine(s, kConf, 12, "1");
             Append(s, kHistory, "15\t20261130120000\t0\t0\t0\t1091571808\t4\n");
         },
         65, "DBdata/history.txt:15: 7 fields, 20 expected"},
        // The copy's links.
        {"a folder link out on the copy's way", "site",
         [](const ScratchDir& s) {
             s.Write("DBdata/sub/sample.dat", s.Read("DBdata/sample.dat"));
             fs::create_directory_symlink("..", s / "sub");
             SetLine(s, kConf, 3, "sub\\sample.dat");
         },
         65,
         "sub/sample.dat: a folder on the way is a link that leads out of the working directory"},
        // A UTF-16 file: its names hold a NUL before each character, and
        // what the run is refused for is the file's text itself.
        {"a UTF-16 settings file", "site",
         [](const ScratchDir& s) { s.Write(kConf, Utf16(s.Read(kConf))); }, 65,
         "DBdata/conv.conf: it is UTF-16 text, not UTF-8"},
        {"a UTF-16 settings file of an export", "history",
         [](const ScratchDir& s) { s.Write(kConf, Utf16(s.Read(kConf))); }, 65,
         "DBdata/conv.conf: it is UTF-16 text, not UTF-8"},

        // "File Output Error".
        {"a folder with the output file's name", "history",
         [](const ScratchDir& s) { s.MakeDir("History_01112026-30112026.csv"); }, 74,
         "History_01112026-30112026.csv: Is a directory"},
        {"an unknown event code", "history",
         [](const ScratchDir& s) { SetField(s, kHistory, 3, 6, "806356099"); }, 74,
         "DBdata/history.txt:3: unknown event code 806356099"},
        {"an object kind outside 0..5", "history",
         [](const ScratchDir& s) { SetField(s, kHistory, 4, 7, "9"); }, 74,
         "DBdata/history.txt:4: object kind 9 (field 7) is outside 0..5"},
        {"a source kind outside 0..21", "history",
         [](const ScratchDir& s) { SetField(s, kHistory, 6, 14, "22"); }, 74,
         "DBdata/history.txt:6: source kind 22 (field 14) is outside 0..21"},
        {"a value outside its list", "history",
         [](const ScratchDir& s) {
             SetLine(s, kConf, 12, "1");
             Append(s, kHistory,
                    "15\t20261130120000\t0\t0\t0\t1091571808\t4\t0\t\t0\t0\t0\t\t0\t0\t\t0\t0\t0\t0"
                    "\n");
         },
         74,
         "DBdata/history.txt:15: event E192: a value outside its list (field 10 0, field 11 0)"},
        {"a user without an account", "history",
         [](const ScratchDir& s) { SetLine(s, kConf, 10, "42"); }, 74, "user 42 has no account"},
        {"the copy's target folder missing", "site",
         [](const ScratchDir& s) {
             s.Write("DBdata/sub/sample.dat", s.Read("DBdata/sample.dat"));
             SetLine(s, kConf, 3, "sub\\sample.dat");
         },
         74, "sub/: the target folder does not exist"},
        {"a copy of a folder", "site",
         [](const ScratchDir& s) {
             s.MakeDir("DBdata/sub");
             SetLine(s, kConf, 3, "sub");
         },
         74, "DBdata/sub: a folder, not a file"},
        {"a long-form copy without a name", "site",
         [](const ScratchDir& s) { s.Write(kConf, LongFormConf("3")); }, 74,
         "DBdata/conv.conf:13: no name of the file to copy"},
    };
    return cases;
}

class RefusalCausesE2e : public ::testing::Test {};

TEST_F(RefusalCausesE2e, EachCauseSaysItsLine) {
    for (const CauseCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        ScratchDir site;
        fs::copy(kSource / "examples" / c.example, site.path(), fs::copy_options::recursive);
        c.change(site);
        const std::string before = site.List();
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.err, Refused(c.cause, c.status == 65 ? kInvalidData : kOutputError));
        EXPECT_EQ(site.List(), before) << "no file written";
    }
}

// Each example site as it is saves its file and says no cause.
TEST_F(RefusalCausesE2e, TheExamplesThemselvesAreSaved) {
    for (const char* example : {"history", "energy", "site"}) {
        SCOPED_TRACE(example);
        ScratchDir site;
        fs::copy(kSource / "examples" / example, site.path(), fs::copy_options::recursive);
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err.rfind("Information: File has been saved.\n", 0), 0u) << run.err;
    }
}

// Every file below the site with its bytes (a folder as "<folder>").
std::map<std::string, std::string> Files(const ScratchDir& site) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(site.path())) {
        const std::string name = fs::relative(entry.path(), site.path()).generic_string();
        files[name] = entry.is_directory() ? "<folder>" : site.Read(name);
    }
    return files;
}

// The model's text with only its first `count` lines, or with one line
// (counted from 1) replaced.
std::string ModelCut(const ScratchDir& site, size_t count) {
    std::vector<std::string> lines = Lines(GunzipText(site.Read(kModel)));
    lines.resize(count);
    return GzipText(Joined(lines));
}

std::string ModelWithLine(const ScratchDir& site, size_t number, const std::string& text) {
    std::vector<std::string> lines = Lines(GunzipText(site.Read(kModel)));
    lines[number - 1] = text;
    return GzipText(Joined(lines));
}

// The start's line of the model's backup, which the change wrote.
std::string BackupLine(const ScratchDir& site) {
    return std::string(kModel) + ": replaced by its backup " + kBackup + " (" +
           std::to_string(site.Read(kBackup).size()) + " bytes), left by an interrupted rewrite\n";
}

const std::string kRestored = std::string(kModel) + " (restored from its .ORG at the start): ";

// The energy example's point record 1 is a "Di" from line 107 (":S") on:
// its kind on 108, its version on 109, its "PCom" section from 110.
struct EndCase {
    const char* what;
    // Puts the fault into the site; the whole of standard error.
    std::function<std::string(const ScratchDir&)> change;
    int status;
};

const std::vector<EndCase>& EndCases() {
    static const std::vector<EndCase> cases = {
        // The rejected model: the restart request, seen as 3.
        {"a model cut inside a point record",
         [](const ScratchDir& s) {
             s.Write(kModel, ModelCut(s, 120));
             return std::string(kModel) + ": point record 1 (Di) ends early\n";
         },
         3},
        {"a kind tag the program does not know",
         [](const ScratchDir& s) {
             s.Write(kModel, ModelWithLine(s, 108, "Dx"));
             return std::string(kModel) +
                    ": point record 1 has a kind tag the program does not know\n";
         },
         3},
        {"a model with CR LF line ends",
         [](const ScratchDir& s) {
             std::string text = GunzipText(s.Read(kModel));
             for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
                 text.insert(at, "\r");
             }
             s.Write(kModel, GzipText(text));
             return std::string(kModel) +
                    ": the file head is framed wrongly (its lines end in CR LF)\n";
         },
         3},
        // A section that stops the load: the fatal error.
        {"a model cut before a section",
         [](const ScratchDir& s) {
             s.Write(kModel, ModelCut(s, 109));
             return std::string(kModel) + ": point record 1 (Di) ends early\n";
         },
         70},
        {"a misspelt section name",
         [](const ScratchDir& s) {
             s.Write(kModel, ModelWithLine(s, 111, "PCon"));
             return std::string(kModel) +
                    ": point record 1 (Di) has its section PCom framed wrongly\n";
         },
         70},
        // A damaged backup that replaced the good model at the start.
        {"a backup cut inside a point record",
         [](const ScratchDir& s) {
             s.Write(kBackup, ModelCut(s, 120));
             return BackupLine(s) + kRestored + "point record 1 (Di) ends early\n";
         },
         3},
        {"a backup cut before a section",
         [](const ScratchDir& s) {
             s.Write(kBackup, ModelCut(s, 109));
             return BackupLine(s) + kRestored + "point record 1 (Di) ends early\n";
         },
         70},
        // A sound backup on a refused run: said before the cause.
        {"a backup on a run refused for its settings file",
         [](const ScratchDir& s) {
             s.Write(kBackup, s.Read(kModel));
             SetLine(s, kConf, 9, "Ver3.11.00");
             return BackupLine(s) +
                    Refused("DBdata/conv.conf:9: the version text must begin with Ver3.12.00",
                            kInvalidData);
         },
         65},
        {"a backup on a run refused for its output",
         [](const ScratchDir& s) {
             s.Write(kBackup, s.Read(kModel));
             s.MakeDir("MngPointData_01112026-30112026.csv");
             return BackupLine(s) +
                    Refused("MngPointData_01112026-30112026.csv: Is a directory", kOutputError);
         },
         74},
    };
    return cases;
}

// The folder after the run: as before it, but for a backup, which became
// its file.
TEST_F(RefusalCausesE2e, EachEndWithoutAMessageSaysItsCauseAndEveryEndItsBackup) {
    for (const EndCase& c : EndCases()) {
        SCOPED_TRACE(c.what);
        ScratchDir site;
        fs::copy(kSource / "examples/energy", site.path(), fs::copy_options::recursive);
        const std::string said = c.change(site);
        std::map<std::string, std::string> expected = Files(site);
        if (expected.count(kBackup) != 0) {
            expected[kModel] = expected[kBackup];
            expected.erase(kBackup);
        }
        expected[kSiteLockFile] = "";
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.err, said);
        EXPECT_TRUE(Files(site) == expected) << "the folder changed";
    }
}

}  // namespace
