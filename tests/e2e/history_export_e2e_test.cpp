// Mode 1 run by the program: the dump below the input folder becomes the
// history CSV file, or the run ends in "Invalid data" or "File Output Error"
// and leaves no file.
#include <signal.h>
#include <sys/syscall.h>

#include <filesystem>

#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/traced_run.h"

namespace {

TEST_F(HistoryE2e, HeaderSortAndNumbering) {
    DumpRecord last;  // the largest key sorts last even above 2^63
    last.key = "18446744073709551615";
    last.code = "554697710";  // B006, with the port text
    last.port = "4";
    DumpRecord high;
    high.key = "9223372036854775808";
    high.object_kind = "3";
    high.object_id = "4410";
    DumpRecord mail;
    mail.key = "30";
    mail.code = "554696767";  // A063, with the e-mail details
    mail.value_text = "ops@site";
    mail.value1 = "3";
    mail.source_kind = "2";
    mail.source_user = "12";
    mail.source_name = "Op";
    DumpRecord twin;
    twin.key = "2";
    twin.time = "20240230000000";  // 30 February: 1 March
    twin.object_name = "Stored name";
    const std::string dump =
        "\xEF\xBB\xBF" + last.Line() + twin.Line() + mail.Line() + high.Line() + twin.Line();
    const ProgramRun run = Export(HistoryConf(), dump);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kHistoryFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.List(), std::string("DBdata ") + kHistoryFile);
    EXPECT_EQ(site_.Read(kHistoryFile),
              std::string(kHistoryHeader) +
                  "1,01/03/2024,00:00,Control,A001,Start Up,Stored name,,,,,\r\n"
                  "2,01/03/2024,00:00,Control,A001,Start Up,Stored name,,,,,\r\n"
                  "3,14/11/2023,22:13,Error,A063,Failed to send E-mail. (E-mail address "
                  "(To):ops@site  Mail ID: 3),,Web:Op,,,,\r\n"
                  "4,14/11/2023,22:13,Control,A001,Start Up,BACnet Client,,,,,\r\n"
                  "5,14/11/2023,22:13,Error,B006,Xr port autoconfig. error,,,5,,,\r\n");
}

TEST_F(HistoryE2e, IncludeFlag) {
    DumpRecord optional;  // E001, record class bit 30
    optional.key = "7";
    optional.code = "1141903265";
    const std::string kept = DumpRecord().Line() + optional.Line();
    // Left out, the bit-30 line is not even counted: four fields are enough.
    const std::string short_optional =
        DumpRecord().Line() + "8\t20231114221320\t0\t0\t0\t" + optional.code + "\tshort\n";
    HistoryConf conf;
    ProgramRun run = Export(conf, short_optional);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(site_.Read(kHistoryFile),
              std::string(kHistoryHeader) + "1,14/11/2023,22:13,Control,A001,Start Up,,,,,,\r\n");
    conf.include = "1";
    run = Export(conf, kept);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(site_.Read(kHistoryFile), std::string(kHistoryHeader) +
                                            "1,14/11/2023,22:13,Control,A001,Start Up,,,,,,\r\n"
                                            "2,14/11/2023,22:13,Control,E001,Logged in,,,,,,\r\n");
    conf.include = "2";  // only 1 keeps them
    run = Export(conf, kept);
    EXPECT_EQ(site_.Read(kHistoryFile).find("E001"), std::string::npos);
}

TEST_F(HistoryE2e, FieldCountErrorsAreInvalidData) {
    site_.Write(kHistoryFile, "an older export");
    const std::string good = DumpRecord().Line();
    std::string nineteen = good;
    nineteen.erase(nineteen.rfind('\t'));
    const struct {
        const char* what;
        std::string dump;
        const char* cause;
    } cases[] = {
        {"18 TABs", good + nineteen + "\n", "DBdata/dump.txt:2: 19 fields, 20 expected"},
        {"20 TABs", good.substr(0, good.size() - 1) + "\tmore\n" + good,
         "DBdata/dump.txt:1: 21 fields, 20 expected"},
        {"an empty line", good + "\n" + good, "DBdata/dump.txt:2: 0 fields, 20 expected"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Export(HistoryConf(), c.dump);
        EXPECT_EQ(run.exit_status, 65) << c.what;
        EXPECT_EQ(run.err, Refused(c.cause, kInvalidData)) << c.what;
        EXPECT_EQ(site_.Read(kHistoryFile), "an older export") << c.what;
        EXPECT_EQ(site_.List(), std::string("DBdata ") + kHistoryFile) << c.what;
    }
}

TEST_F(HistoryE2e, MissingEmptyAndRefusedDumps) {
    site_.Write("secret", DumpRecord().Line());
    site_.MakeDir("DBdata/folder");
    const struct {
        const char* what;
        std::string names;
        int status;
        const char* cause;
    } cases[] = {
        {"missing", "missing.txt\n", 65, "DBdata/missing.txt: no such file"},
        {"outside the input folder", "..\\secret\n", 65,
         "DBdata/conv.conf:13: a name must not have a \"..\" component (\"..\\secret\")"},
        {"absolute", "/etc/hostname\n", 65,
         "DBdata/conv.conf:13: a name must not be absolute (\"/etc/hostname\")"},
        {"a folder", "folder\n", 65, "DBdata/folder: a folder, not a file"},
        {"empty name: the input folder itself", "\n", 65,
         "DBdata/conv.conf:13: an empty name names the folder DBdata/, not a file"},
        {"no name at all", "", 0, ""},
        // A saved run says the names it did not read, before its message.
        {"an empty dump", "dump.txt\nmissing-but-never-read.txt\n", 0,
         "DBdata/conv.conf:14: ignored, the history export reads one dump\n"},
    };
    for (const auto& c : cases) {
        HistoryConf conf;
        conf.names = c.names;
        const ProgramRun run = Export(conf, "");
        EXPECT_EQ(run.exit_status, c.status) << c.what;
        if (c.status == 0) {
            EXPECT_EQ(run.err, c.cause + SavedMessage(kHistoryFile)) << c.what;
            EXPECT_EQ(site_.Read(kHistoryFile), kHistoryHeader) << c.what;
        } else {
            EXPECT_EQ(run.err, Refused(c.cause, kInvalidData)) << c.what;
            EXPECT_EQ(site_.List(), "DBdata secret") << c.what;
        }
    }
}

// A dump cut once the export has opened it and taken its size (held at its
// first positioned read of the dump): refused, whatever the reads got, and
// no file.
TEST_F(HistoryE2e, DumpChangedWhileReadIsRefused) {
    if (!TracingAvailable()) {
        GTEST_SKIP() << "no system-call tracing on this host";
    }
    site_.Write("DBdata/dump.txt", ReverseKeyDump(20000));
    Conf(HistoryConf().Text());
    const TracedRun run = RunHeldAtSystemCall(
        TABULON_BINARY, site_.path(), SYS_pread64,
        [&](int) { std::filesystem::resize_file(site_ / "DBdata/dump.txt", 1000); }, 60,
        "/DBdata/dump.txt");
    ASSERT_FALSE(run.timed_out);
    ASSERT_TRUE(run.held) << "the export made no positioned read";
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err, Refused("DBdata/dump.txt: changed while it was read", kInvalidData));
    EXPECT_EQ(site_.List(), "DBdata");
}

TEST_F(HistoryE2e, OutputErrors) {
    DumpRecord formatter;  // E192: its formatter refuses value1 0
    formatter.code = "1091571808";
    const struct {
        const char* what;
        std::string user;
        std::string dump;
        const char* cause;
    } cases[] = {
        {"unknown user", "99", DumpRecord().Line(), "user 99 has no account"},
        {"a web user without an id", "-1", DumpRecord().Line(), "user -1 has no account"},
        {"a record whose texts cannot be made", "1", DumpRecord().Line() + formatter.Line(),
         "DBdata/dump.txt:2: event E192: a value outside its list (field 10 0, field 11 0)"},
    };
    for (const auto& c : cases) {
        HistoryConf conf;
        conf.user = c.user;
        conf.include = "1";  // the refused record has record-class bit 30
        const ProgramRun run = Export(conf, c.dump);
        EXPECT_EQ(run.exit_status, 74) << c.what;
        EXPECT_EQ(run.err, Refused(c.cause, kOutputError)) << c.what;
        EXPECT_EQ(site_.List(), "DBdata") << c.what;
    }
}

TEST_F(HistoryE2e, PreferencesOfTheSettingsFile) {
    DumpRecord record;
    record.time = "20231114081500";
    // A group entry takes the settings file's preferences (the temperature
    // unit stays the system default user's): year-month-day, 12-hour clock,
    // ";" between the cells.
    HistoryConf conf;
    conf.user = "11";
    conf.prefs = "2 2 1 1 1 1 1";
    ProgramRun run = Export(conf, record.Line());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("History_20200913-20330518.csv"));
    EXPECT_EQ(site_.Read("History_20200913-20330518.csv"),
              "Controller Name;Site\r\n"
              "Export Date;2023/11/14 10:13PM\r\n"
              "Lumeira Version;Ver3.12.00\r\n"
              "No.;Date;Time;Type;History No.;Contents;Name;Instructed by;Port;Address;ID;Code\r\n"
              "1;2023/11/14;08:15 AM;Control;A001;Start Up;;;;;;\r\n");
    // The system default user keeps its own preferences.
    conf.user = "1";
    run = Export(conf, record.Line());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(site_.Read(kHistoryFile),
              std::string(kHistoryHeader) + "1,14/11/2023,08:15,Control,A001,Start Up,,,,,,\r\n");
}

// A cancel on a terminal while the export runs ends the run by the signal
// without a message, and leaves no file: the older one stays.  The export
// takes far longer than the signal's way, yet a machine may still let it
// finish first; then the cancel fell in the display's last second, which
// keeps the finished file.  Either way nothing half-made remains.
TEST_F(HistoryE2e, CancelLeavesNoFile) {
    Conf(HistoryConf().Text());
    site_.Write("DBdata/dump.txt", ReverseKeyDump(200000));
    ASSERT_EQ(Run().exit_status, 0);
    const std::string finished = site_.Read(kHistoryFile);
    site_.Write(kHistoryFile, "an older export");
    RunOptions options;
    options.stderr_terminal = true;
    options.signal = SIGINT;
    options.signal_after = "Now Saving.";  // the display is up: the export runs
    const ProgramRun run = Run(options);
    EXPECT_EQ(run.term_signal, SIGINT);
    EXPECT_EQ(run.err.find("File has been saved"), std::string::npos) << run.err;
    EXPECT_EQ(site_.List(), std::string("DBdata ") + kHistoryFile);
    const std::string left = site_.Read(kHistoryFile);
    EXPECT_TRUE(left == "an older export" || left == finished) << "a half-made file";
}

// A dump without a line end (a quarter gigabyte of zero bytes) is read in
// one pass, and a SIGTERM sent once it is open ends the run within a second:
// by the signal, or refused already when the signal came.
TEST_F(HistoryE2e, SignalReachesTheReadOfADumpWithoutLineEnds) {
    site_.Write(kHistoryFile, "an older export");
    Conf(HistoryConf().Text());
    site_.Write("DBdata/dump.txt", "");
    std::filesystem::resize_file(site_ / "DBdata/dump.txt", std::uintmax_t{256} << 20);
    RunOptions options;
    options.signal = SIGTERM;
    options.signal_on_open_of = "DBdata/dump.txt";
    const ProgramRun run = Run(options);
    EXPECT_GE(run.seconds_after_signal, 0.0);
    EXPECT_LT(run.seconds_after_signal, 1.0);
    if (run.term_signal == 0) {
        EXPECT_EQ(run.exit_status, 65);
        EXPECT_EQ(run.err, Refused("DBdata/dump.txt:1: 1 field, 20 expected", kInvalidData));
    } else {
        EXPECT_EQ(run.term_signal, SIGTERM);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(site_.List(), std::string("DBdata ") + kHistoryFile);
    EXPECT_EQ(site_.Read(kHistoryFile), "an older export");
}

// A cancel in the extra second after the finished export, on a terminal,
// keeps the finished file; the status is still the signal's.
TEST_F(HistoryE2e, CancelAfterTheFinishedExportKeepsItsFile) {
    DumpRecord record;
    record.time = "20231114081500";
    Conf(HistoryConf().Text());
    site_.Write("DBdata/dump.txt", record.Line());
    for (const int sig : {SIGTERM, SIGHUP}) {
        site_.Write(kHistoryFile, "an older export");
        RunOptions options;
        options.stderr_terminal = true;
        options.signal = sig;
        options.signal_after = "100%";  // the file is written and renamed
        const ProgramRun run = Run(options);
        EXPECT_EQ(run.term_signal, sig);
        EXPECT_EQ(run.err.find("File has been saved"), std::string::npos) << run.err;
        EXPECT_EQ(site_.List(), std::string("DBdata ") + kHistoryFile);
        EXPECT_EQ(
            site_.Read(kHistoryFile),
            std::string(kHistoryHeader) + "1,14/11/2023,08:15,Control,A001,Start Up,,,,,,\r\n");
    }
}

}  // namespace
