// A signal (a cancel, or a SIGPIPE from outside) that meets an export's end,
// without a terminal: sent the moment the export's file is renamed into
// place, or the moment the closing message appears.  Either comes once the
// file is in place, so the file is the run's outcome: every run ends as
// saved, with status 0, the message and the new file, and never by the
// signal.  The inputs are large enough that the export still has its data to
// free when its file is in place, and the process still has it when the
// message is out.
#include <signal.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/history_e2e_site.h"

namespace {

constexpr int kRunsPerMoment = 20;
// The cancel signals, and a SIGPIPE from outside, which cancels nothing.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

class SignalAtTheEndE2e : public E2eSite {
protected:
    // A history dump of many records in reverse key order.
    void HistorySite() {
        Conf(HistoryConf().Text());
        site_.Write("DBdata/dump.txt", ReverseKeyDump(100000));
    }

    // Energy dumps of many rows and no managed points: the rows are read and
    // sorted, and the file holds the header.
    void EnergySite() {
        std::string names;
        for (int day = 1; day <= 4; ++day) {
            std::string dump;
            char line[64];
            for (int hour = 0; hour < 24; ++hour) {
                for (int id = 1; id <= 2000; ++id) {
                    const int n =
                        std::snprintf(line, sizeof line, "%d\t202308%02d%02d0000\t%d\t%d\n", id,
                                      day, hour, id + hour, hour % 7);
                    dump.append(line, static_cast<size_t>(n));
                }
            }
            const std::string name = "day" + std::to_string(day) + ".txt";
            site_.Write("DBdata/" + name, dump);
            names += name + "\n";
        }
        Conf(LongFormConf("2", names));
    }

    // Runs of the site, each with the older file in the target's place and
    // a signal at the moment given; every run ends as saved, with the lines
    // before the message that it says (the energy site has no point model).
    void CheckRuns(const std::string& target, bool on_rename, const std::string& said = "") {
        const ProgramRun saved = Run();
        ASSERT_EQ(saved.exit_status, 0);
        const std::string written = site_.Read(target);
        const std::string listing = site_.List();
        for (int i = 0; i < kRunsPerMoment; ++i) {
            const int sig = kSignals[i % std::size(kSignals)];
            SCOPED_TRACE(testing::Message() << "run " << i << ", signal " << sig);
            site_.Write(target, "an older export");
            RunOptions options;
            options.signal = sig;
            if (on_rename) {
                options.signal_on_rename_to = target;
            } else {
                options.signal_after = "File has been saved.";
            }
            const ProgramRun run = Run(options);
            EXPECT_EQ(run.term_signal, 0);
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(run.err, said + SavedMessage(target));
            EXPECT_TRUE(site_.Read(target) == written) << "not the new file";
            EXPECT_EQ(site_.List(), listing);  // no temporary file stays
        }
    }
};

TEST_F(SignalAtTheEndE2e, HistoryExportWhenItsFileIsRenamed) {
    HistorySite();
    CheckRuns(kHistoryFile, true);
}

TEST_F(SignalAtTheEndE2e, HistoryExportWhenItsMessageAppears) {
    HistorySite();
    CheckRuns(kHistoryFile, false);
}

TEST_F(SignalAtTheEndE2e, EnergyExportWhenItsFileIsRenamed) {
    EnergySite();
    CheckRuns(kEnergyFileName, true, kNoModelLine);
}

TEST_F(SignalAtTheEndE2e, EnergyExportWhenItsMessageAppears) {
    EnergySite();
    CheckRuns(kEnergyFileName, false, kNoModelLine);
}

}  // namespace
