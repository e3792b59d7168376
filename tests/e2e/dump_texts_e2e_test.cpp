// What a run says of dump texts written another way and of inputs that are
// there under another form: on copies of the example sites, each with one
// change, the lines the run writes before its closing message, word for
// word.  The rows stay as they read without the lines (the rows of the
// odd stamps are pinned here as they read), and no input changes.
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "tests/e2e/e2e_site.h"
#include "tests/support/manager_data_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEnergyFile[] = "MngPointData_01112026-30112026.csv";
constexpr char kHistoryFile[] = "History_01112026-30112026.csv";
constexpr char kEnergyDay[] = "DBdata/energy/2026-11-12.txt";
constexpr char kHistory[] = "DBdata/history.txt";
constexpr char kModel[] = "DBdata/sflfs/FLASH/ManagerData.mpd.gz";

void CopyExample(const char* example, const ScratchDir& site) {
    fs::copy(fs::path(TABULON_SOURCE_DIR) / "examples" / example, site.path(),
             fs::copy_options::recursive);
}

// Every file below the site's input folder and its bytes, but the lock file
// that a run makes there.
std::map<std::string, std::string> Inputs(const ScratchDir& site) {
    std::map<std::string, std::string> files = FilesBelow(site / "DBdata");
    files.erase(fs::path(kSiteLockFile).filename().string());
    return files;
}

// The period line of a dump of the example site.
std::string NoRowInPeriod(const std::string& dump, const char* file) {
    return dump + ": no row of it lies in the settings file's period, for which " + file +
           " is named";
}

struct TextCase {
    const char* what;
    const char* example;  // the site of examples/
    const char* dump;     // the dump changed
    const char* pattern;  // the change: each match of its lines rewritten
    const char* replacement;
    std::string lines;  // said before the closing message
    const char* row;    // a row of the file, as the changed dump reads
};

TEST(DumpTextsE2e, StampsAndValuesWrittenAnotherWayAreCountedAndReadAsBefore) {
    const std::string energy_stamps = std::string(kEnergyDay) +
                                      ": 264 of 264 lines have a time stamp not written as 14 "
                                      "digits (line 1: ";
    const std::string history_stamps =
        std::string(kHistory) +
        ": 13 of 13 records have a time stamp not written as 14 digits (line 1: ";
    const TextCase cases[] = {
        {"energy, dashed stamps", "energy", kEnergyDay, "\t(2026)(11)(12)(..)(..)(..)\t",
         "\t$1-$2-$3 $4:$5:$6\t",
         energy_stamps + "\"2026-11-12 00:00:00\")\n" + NoRowInPeriod(kEnergyDay, kEnergyFile),
         "\r\n01/11/2025,12:00,0,0\r\n"},
        {"energy, slash-written stamps", "energy", kEnergyDay, "\t(2026)(11)(12)(..)(..)(..)\t",
         "\t$1/$2/$3 $4:$5:$6\t",
         energy_stamps + "\"2026/11/12 00:00:00\")\n" + NoRowInPeriod(kEnergyDay, kEnergyFile),
         "\r\n01/12/2025,12:00,0,0\r\n"},
        {"energy, quoted stamps", "energy", kEnergyDay, "\t([0-9]{14})\t", "\t\"$1\"\t",
         energy_stamps + "\"\"20261112000000\"\")\n" + NoRowInPeriod(kEnergyDay, kEnergyFile),
         "\r\n31/12/1969,23:59,0,0\r\n"},
        // The last value of each line quoted: the digital points' switch
        // counts and the meters' values of every row are read, 7 points
        // of 24 rows, a meter's as 0; the unused values are not.
        {"energy, quoted values", "energy", kEnergyDay, "\t([-0-9.]+)\n", "\t\"$1\"\n",
         std::string(kEnergyDay) + ": 168 values do not read in full as numbers (line 1: "
                                   "\"\"0\"\")",
         "\r\n12/11/2026,12:00,0.00\r\n"},
        // A value read in part ahead of one that the general reading reads
        // in full is counted all the same.
        {"energy, a quoted value ahead of a spaced one", "energy", kEnergyDay,
         "^(501\t20261112000000\t)24\t24\t", "$1\"24\"\t 24\t",
         std::string(kEnergyDay) + ": 1 value does not read in full as a number (line 5: "
                                   "\"\"24\"\")",
         "\r\n12/11/2026,00:00,0.0,24.0,24.0,20.5,21.0,20.0,0,0,0,0,0\r\n"},
        // A fraction where the kind keeps a whole number (a switch count):
        // the line is found by the reading its value had.
        {"energy, a fraction as a switch count", "energy", kEnergyDay,
         "^(501\t20261112000000\t24\t24\t24\ttrue\t20\\.5\t21\t20\t0\t0\t0\t0\t0)\t0\t0$",
         "$1\t20.5\t0",
         std::string(kEnergyDay) + ": 1 value does not read in full as a number (line 5: "
                                   "\"20.5\")",
         "\r\n12/11/2026,00:00,24.0,24.0,24.0,20.5,21.0,20.0,0,0,0,0,20\r\n"},
        {"history, dashed stamps", "history", kHistory, "^([0-9]+)\t(....)(..)(..)(..)(..)(..)\t",
         "$1\t$2-$3-$4 $5:$6:$7\t",
         history_stamps + "\"2026-11-02 07:15:00\")\n" + NoRowInPeriod(kHistory, kHistoryFile),
         "\r\n1,01/11/2025,02:00,Control,A001,Start Up,,,,,,\r\n"},
        {"history, slash-written stamps", "history", kHistory,
         "^([0-9]+)\t(....)(..)(..)(..)(..)(..)\t", "$1\t$2/$3/$4 $5:$6:$7\t",
         history_stamps + "\"2026/11/02 07:15:00\")\n" + NoRowInPeriod(kHistory, kHistoryFile),
         "\r\n1,01/12/2025,02:00,Control,A001,Start Up,,,,,,\r\n"},
        {"history, quoted stamps", "history", kHistory, "^([0-9]+)\t([0-9]{14})\t", "$1\t\"$2\"\t",
         history_stamps + "\"\"20261102071500\"\")\n" + NoRowInPeriod(kHistory, kHistoryFile),
         "\r\n1,31/12/1969,23:59,Control,A001,Start Up,,,,,,\r\n"},
        // The error code of every record quoted: it reads as 0, as before.
        {"history, quoted numbers", "history", kHistory, "\t([0-9]+)$", "\t\"$1\"",
         std::string(kHistory) +
             ": 13 of 13 records have a number that does not read in full (line 1: \"\"0\"\")",
         "\r\n1,02/11/2026,07:15,Control,A001,Start Up,,,,,,\r\n"},
        // Stamps of another month, as a dump of the wrong day would have.
        {"energy, every row outside the period", "energy", kEnergyDay, "\t202611([0-9]{8})\t",
         "\t202612$1\t", NoRowInPeriod(kEnergyDay, kEnergyFile), "\r\n12/12/2026,00:00,0,0\r\n"},
        {"history, every row outside the period", "history", kHistory, "\t202611([0-9]{8})\t",
         "\t202612$1\t", NoRowInPeriod(kHistory, kHistoryFile),
         "\r\n1,02/12/2026,07:15,Control,A001,Start Up,,,,,,\r\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir site;
        CopyExample(c.example, site);
        const std::string before = site.Read(c.dump);
        const std::string changed =
            std::regex_replace(before, std::regex(c.pattern, std::regex::multiline), c.replacement);
        ASSERT_NE(changed, before);
        site.Write(c.dump, changed);
        const std::map<std::string, std::string> inputs = Inputs(site);
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        const char* const file = std::string(c.example) == "energy" ? kEnergyFile : kHistoryFile;
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.err, c.lines + "\n" + SavedMessage(file));
        EXPECT_NE(site.Read(file).find(c.row), std::string::npos) << c.row;
        EXPECT_EQ(Inputs(site), inputs);
    }
}

// A dump's notes show its name as every other line does: cut, with its
// length, where it is long.
TEST(DumpTextsE2e, ALongDumpNameIsShownCutInItsNotes) {
    ScratchDir site;
    CopyExample("history", site);
    const std::string name = std::string(200, 'h') + ".txt";
    const std::string conf = site.Read("DBdata/conv.conf");
    const size_t at = conf.find("history.txt");
    ASSERT_NE(at, std::string::npos);
    site.Write("DBdata/conv.conf", conf.substr(0, at) + name + conf.substr(at + 11));
    site.Write("DBdata/" + name,
               std::regex_replace(site.Read(kHistory), std::regex("\t202611([0-9]{8})\t"),
                                  "\t202612$1\t"));
    std::filesystem::remove(site / kHistory);
    const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
    const std::string path = "DBdata/" + name;
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, path.substr(0, 160) + "\u2026(211 bytes)" +
                           ": no row of it lies in the settings file's period, for which " +
                           kHistoryFile + " is named\n" + SavedMessage(kHistoryFile));
}

struct CauseCase {
    const char* what;
    const char* example;
    std::function<void(const ScratchDir&)> change;
    int status;
    std::string err;  // all of standard error
};

TEST(DumpTextsE2e, CausesNameWhatWasFound) {
    const std::string twin = " is there; names are case-sensitive here";
    const CauseCase cases[] = {
        {"a point model gzipped twice", "energy",
         [](const ScratchDir& s) { s.Write(kModel, GzipText(s.Read(kModel))); }, 3,
         std::string(kModel) + ": it is a gzip file inside the gzip file\n"},
        {"a history dump ending in a DOS end-of-file byte", "history",
         [](const ScratchDir& s) { s.Write(kHistory, s.Read(kHistory) + "\x1a"); }, 65,
         Refused(std::string(kHistory) + ":15: a DOS end-of-file byte (0x1A), not a record",
                 kInvalidData)},
        {"the point model's name in capitals", "energy",
         [](const ScratchDir& s) {
             fs::rename(s / kModel, s / "DBdata/sflfs/FLASH/MANAGERDATA.MPD.GZ");
         },
         0,
         std::string(kModel) + ": not read (there is none; MANAGERDATA.MPD.GZ" + twin +
             "), so no point is managed\n" + SavedMessage(kEnergyFile)},
        {"the controller's zone file in small letters", "history",
         [](const ScratchDir& s) {
             s.Write("DBdata/sflfs/timezoneconfig.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<timezone-config/>\n");
         },
         0,
         "DBdata/sflfs/timezoneConfig.xml: none (timezoneconfig.xml" + twin +
             "); the controller's zone is UTC\n" + SavedMessage(kHistoryFile)},
        {"a dump's name in capitals", "energy",
         [](const ScratchDir& s) {
             fs::rename(s / kEnergyDay, s / "DBdata/energy/2026-11-12.TXT");
         },
         65,
         Refused(std::string(kEnergyDay) + ": no such file (2026-11-12.TXT" + twin + ")",
                 kInvalidData)},
        {"the history dump's name with a capital", "history",
         [](const ScratchDir& s) { fs::rename(s / kHistory, s / "DBdata/History.txt"); }, 65,
         Refused(std::string(kHistory) + ": no such file (History.txt" + twin + ")", kInvalidData)},
        {"a folder of the dumps in capitals", "energy",
         [](const ScratchDir& s) { fs::rename(s / "DBdata/energy", s / "DBdata/ENERGY"); }, 65,
         Refused("DBdata/energy/2026-11-01.txt: no such file (ENERGY/" + twin + ")", kInvalidData)},
        {"the input folder in capitals", "history",
         [](const ScratchDir& s) { fs::rename(s / "DBdata", s / "DBDATA"); }, 65,
         Refused("DBdata/conv.conf: no such file (DBDATA/" + twin + ")", kInvalidData)},
        {"a name in another case that is no twin", "history",
         [](const ScratchDir& s) { fs::rename(s / kHistory, s / "DBdata/histories.txt"); }, 65,
         Refused(std::string(kHistory) + ": no such file", kInvalidData)},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir site;
        CopyExample(c.example, site);
        c.change(site);
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
