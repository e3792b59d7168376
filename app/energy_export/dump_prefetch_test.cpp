#include "app/energy_export/dump_prefetch.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <new>
#include <thread>
#include <tuple>

#include "app/abst_job.h"
#include "app/energy_export/point_data_export.h"
#include "app/start_up_memory.h"
#include "foundation/messages/string_manager.h"
#include "points/point_model_test_support.h"
#include "tests/support/scratch_dir.h"

namespace {

class DumpPrefetch : public ::testing::Test {
protected:
    void SetUp() override { dir_.MakeDir("DBdata"); }
    void TearDown() override { EndEnergyDumpPrefetch(); }

    // The rows of key 5 once the dump is filed in a store.
    static size_t RowsOfKey5(CEnergyDump&& dump) {
        CEnergyTableStore store;
        store.AddDump(std::move(dump));
        return store.GetRowCount(5);
    }

    // Starts the run's read-ahead from the settings file as it stands, as
    // far as it could be read.
    static void StartFromTheSettingsFile() {
        ConvConf_t conf;
        (void)ReadConvConf(&conf);  // a record read only in part starts nothing either
        StartEnergyDumpPrefetch(conf);
    }

    ScratchDir dir_;
    WorkingDirScope in_dir_{dir_.path()};
};

TEST_F(DumpPrefetch, HandsOverEachListedDumpOnceUnderItsName) {
    dir_.Write("DBdata/a.txt", "5\t20261201100000\t1.5\n5\t20261201110000\t2.5\n");
    dir_.Write("DBdata/sub/b.txt", "5\t20261201120000\t3\n");
    dir_.Write("outside.txt", "5\t20261201100000\t1\n");
    CEnergyDumpPrefetch ahead;
    ASSERT_TRUE(ahead.Start({u"a.txt", u"sub\\b.txt", u"missing.txt", u"..\\outside.txt"}, 3));
    EXPECT_FALSE(ahead.Start({u"a.txt"}, 1));
    EXPECT_FALSE(ahead.AllStarted(5));  // the list holds four

    using Taken = CEnergyDumpPrefetch::Taken;
    const struct {
        int32_t index;
        std::u16string name;
        Taken taken;  // kNotHeld also when no reader had started it yet
        size_t rows;
    } cases[] = {
        {0, u"a.txt", Taken::kRead, 2},         {0, u"a.txt", Taken::kNotHeld, 0},  // taken already
        {1, u"other.txt", Taken::kNotHeld, 0},  {1, u"sub\\b.txt", Taken::kRead, 1},
        {2, u"missing.txt", Taken::kFailed, 0}, {3, u"..\\outside.txt", Taken::kFailed, 0},
        {4, u"a.txt", Taken::kNotHeld, 0},      {-1, u"a.txt", Taken::kNotHeld, 0},
    };
    for (const auto& c : cases) {
        CEnergyDump dump;
        const Taken taken = ahead.Take(c.index, c.name, &dump);
        if (c.taken != Taken::kNotHeld && taken == Taken::kNotHeld) {
            continue;  // the caller was first: it reads the dump itself
        }
        EXPECT_EQ(taken, c.taken) << c.index;
        EXPECT_EQ(RowsOfKey5(std::move(dump)), c.rows) << c.index;
    }
    ahead.Stop();
    CEnergyDump dump;
    EXPECT_EQ(ahead.Take(1, u"sub\\b.txt", &dump), Taken::kNotHeld);
}

// Memory that runs out while a dump is read (thrown or given back) is that
// dump's outcome: the readers go on with the other dumps and end at Stop.
TEST_F(DumpPrefetch, MemoryThatRunsOutIsTheOutcomeOfItsDump) {
    dir_.Write("DBdata/a.txt", "5\t20261201100000\t1.5\n");
    dir_.Write("DBdata/b.txt", "5\t20261201100000\t1.5\n");
    dir_.Write("DBdata/c.txt", "5\t20261201100000\t1\n5\t20261201110000\t2\n");
    CEnergyDumpPrefetch ahead([](std::u16string_view name, CEnergyDump* dump) {
        if (name == u"b.txt") {
            throw std::bad_alloc();
        }
        return name == u"d.txt" ? EnergyDumpRead::kNoMemory : ReadEnergyDump(name, dump);
    });
    ASSERT_TRUE(ahead.Start({u"a.txt", u"b.txt", u"c.txt", u"d.txt"}, 2));
    while (!ahead.AllStarted(4)) {
        std::this_thread::yield();
    }
    using Taken = CEnergyDumpPrefetch::Taken;
    const struct {
        std::u16string name;
        Taken taken;
        size_t rows;
    } cases[] = {{u"a.txt", Taken::kRead, 1},
                 {u"b.txt", Taken::kNoMemory, 0},
                 {u"c.txt", Taken::kRead, 2},
                 {u"d.txt", Taken::kNoMemory, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        CEnergyDump dump;
        EXPECT_EQ(ahead.Take(i, cases[i].name, &dump), cases[i].taken) << i;
        EXPECT_EQ(RowsOfKey5(std::move(dump)), cases[i].rows) << i;
    }
    ahead.Stop();
}

// The reader of "slow.txt" waits at a gate until it is opened.
struct SlowReaderGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
};
SlowReaderGate g_gate;

EnergyDumpRead ReadBehindTheGate(std::u16string_view name, CEnergyDump* dump) {
    if (name == u"slow.txt") {
        std::unique_lock lock(g_gate.mutex);
        g_gate.entered = true;
        g_gate.changed.notify_all();
        g_gate.changed.wait(lock, [] { return g_gate.open; });
    }
    return ReadEnergyDump(name, dump);
}

// Memory that runs out beside the readers (the model's build) is given back
// once: the readers are waited for, what they read is freed, and every dump
// of the list then counts as memory that ran out, the export's.
TEST_F(DumpPrefetch, GivenBackMemoryIsTheExportsOwnFailure) {
    for (const char* name : {"a.txt", "slow.txt", "c.txt", "d.txt"}) {
        dir_.Write(std::string("DBdata/") + name, "5\t20261201100000\t1.5\n");
    }
    g_gate.entered = g_gate.open = false;
    CEnergyDumpPrefetch ahead(ReadBehindTheGate);
    ASSERT_TRUE(ahead.Start({u"a.txt", u"slow.txt", u"c.txt", u"d.txt"}, 2));
    {
        // A reader is at the slow dump: the give-back waits for it.
        std::unique_lock lock(g_gate.mutex);
        g_gate.changed.wait(lock, [] { return g_gate.entered; });
    }
    bool given_back = false;
    std::thread build([&] { given_back = ahead.GiveBack(); });
    {
        const std::lock_guard lock(g_gate.mutex);
        g_gate.open = true;
    }
    g_gate.changed.notify_all();
    build.join();
    EXPECT_TRUE(given_back);
    EXPECT_FALSE(ahead.GiveBack());  // nothing is held any more

    using Taken = CEnergyDumpPrefetch::Taken;
    const std::u16string names[] = {u"a.txt", u"slow.txt", u"c.txt", u"d.txt"};
    for (int32_t i = 0; i < 4; ++i) {
        CEnergyDump dump;
        EXPECT_EQ(ahead.Take(i, names[i], &dump), Taken::kNoMemory) << i;
        EXPECT_EQ(RowsOfKey5(std::move(dump)), 0U) << i;
    }
    CEnergyDump dump;
    EXPECT_EQ(ahead.Take(0, u"other.txt", &dump), Taken::kNotHeld);
    ahead.Stop();
}

// Memory that runs out in the model's build is first taken back from the
// run's read-ahead (the start's guard asks it): the build goes on, and the
// export ends as an output error and writes no file.
TEST_F(DumpPrefetch, TheRunsReadAheadReliefEndsTheExportAsAnOutputError) {
    CStringManager catalogue;
    dir_.Write("DBdata/a.txt", "5\t20261201100000\t1.5\n");
    dir_.Write("DBdata/conv.conf",
               "2\n0\n-1\n-1\n1793491200\n1793491200\n1795996800\nSite\nVer3.12.00\n1\n"
               "0 0 0 0 0 0 0\n0\na.txt\na.txt\n");
    ConvConf_t conf;
    ASSERT_EQ(ReadConvConfFrom(u"DBdata/conv.conf", &conf), 1);
    StartEnergyDumpPrefetch(conf);
    ASSERT_NE(GetEnergyDumpPrefetch(), nullptr);
    {
        // What a failed allocation of the build calls: it returns, so the
        // allocation would be tried again.
        const CStartUpMemoryGuard guard;
        std::get_new_handler()();
    }
    EXPECT_FALSE(GetEnergyDumpPrefetch()->GiveBack());  // given back already
    CEnergyTableStore store;
    const FakePointModel points;
    CJobWatlyOutputCsvForPntData csv_export(points);
    std::u16string text;
    EXPECT_EQ(ExportEnergyPointData(
                  conf, [] { return false; }, store, csv_export, &text),
              kJobOutputError);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "MngPointData_01112026-30112026.csv"));
    EndEnergyDumpPrefetch();
}

TEST_F(DumpPrefetch, StartsOnlyForAnEnergyDataSettingsFile) {
    const std::string head =
        "\n0\n-1\n-1\n1700000000\n1690000000\n1695000000\nSite\nVer3.12.00\n1\n0 0 0 0 0 0 0\n0\n";
    for (const char* settings : {static_cast<const char*>(nullptr), "garbage"}) {
        EndEnergyDumpPrefetch();
        if (settings != nullptr) {
            dir_.Write("DBdata/conv.conf", settings);
        }
        StartFromTheSettingsFile();
        EXPECT_EQ(GetEnergyDumpPrefetch(), nullptr) << (settings != nullptr ? settings : "none");
    }
    for (const auto& [mode, files, started] :
         {std::tuple{"1", "a.txt\n", false}, std::tuple{"2", "", false},
          std::tuple{"2", "a.txt\n", true}, std::tuple{"3", "a.txt\n", false}}) {
        EndEnergyDumpPrefetch();
        dir_.Write("DBdata/conv.conf", mode + head + files);
        StartFromTheSettingsFile();
        EXPECT_EQ(GetEnergyDumpPrefetch() != nullptr, started) << mode << " " << files;
    }
}

// The export gives the same file, and asks for the cancel as often, with
// the dumps read ahead as without, and with the dumps named again as with
// each named once.
TEST_F(DumpPrefetch, ExportIsTheSameWithTheReadAhead) {
    CStringManager catalogue;
    FakePointModel points;
    points.Add({5, 5, 0, 0, u"Meter"}, 6);
    points.Add({7, 4, 0, 0, u"Pump"}, 4);
    std::string names;
    for (int day = 1; day <= 9; ++day) {
        std::string rows;
        for (int hour = 0; hour < 24; ++hour) {
            char line[96];
            std::snprintf(line, sizeof line,
                          "5\t202612%02d%02d0000\t%d.25\n7\t202612%02d%02d0000\t%d\t1\n", day, hour,
                          day * 100 + hour, day, hour, hour);
            rows += line;
        }
        const std::string name = "d" + std::to_string(day) + ".txt";
        dir_.Write("DBdata/" + name, rows);
        names += name + "\n";
    }
    dir_.Write("DBdata/conv.conf",
               "2\n0\n-1\n-1\n1793491200\n1793491200\n1795996800\nSite\nVer3.12.00\n1\n"
               "0 0 0 0 0 0 0\n0\n" +
                   names);
    ConvConf_t once;
    ASSERT_EQ(ReadConvConfFrom(u"DBdata/conv.conf", &once), 1);
    // The dumps named again, spelled otherwise too: each is read once.
    ConvConf_t repeated = once;
    for (int day = 9; day >= 1; --day) {
        const std::u16string name = u"d" + std::u16string(1, static_cast<char16_t>(u'0' + day));
        for (const char16_t* spelled : {u"", u".\\", u"./"}) {
            repeated.files.push_back(spelled + name + u".txt");
        }
    }
    const ConvConf_t* conf = &once;

    auto run = [&](int cancel_at, int* asked) {
        CEnergyTableStore store;
        CJobWatlyOutputCsvForPntData csv_export(points);
        std::u16string text;
        *asked = 0;
        const int32_t result = ExportEnergyPointData(
            *conf, [&] { return ++*asked == cancel_at; }, store, csv_export, &text);
        std::string file = dir_.Read("MngPointData_01112026-30112026.csv");
        std::filesystem::remove(dir_ / "MngPointData_01112026-30112026.csv");
        return std::pair{result, file};
    };
    for (const int cancel_at : {0, 1, 5}) {
        conf = &once;
        int asked_plain = 0;
        const auto plain = run(cancel_at, &asked_plain);
        EXPECT_EQ(plain.first, cancel_at == 0 ? kJobDone : kJobCancelled);
        if (cancel_at == 0) {
            EXPECT_NE(plain.second.find("01/12/2026,10:00,110.25\r\n"), std::string::npos);
        }
        for (const ConvConf_t* named : {&once, &repeated}) {
            conf = named;
            SCOPED_TRACE(conf->files.size());
            int asked_again = 0;
            const auto again = run(cancel_at, &asked_again);
            EXPECT_EQ(again, plain) << cancel_at;
            EXPECT_EQ(asked_again, asked_plain) << cancel_at;
            // The export may come while dumps still wait for a reader, or
            // once every reader has started (the dumps are then filed as
            // they are ready, on the export's own thread).
            for (const bool all_started : {false, true}) {
                SCOPED_TRACE(all_started);
                StartEnergyDumpPrefetch(*conf);
                CEnergyDumpPrefetch* const prefetch = GetEnergyDumpPrefetch();
                ASSERT_NE(prefetch, nullptr);
                while (all_started && !prefetch->AllStarted(once.files.size())) {
                    std::this_thread::yield();
                }
                int asked_ahead = 0;
                const auto ahead = run(cancel_at, &asked_ahead);
                EndEnergyDumpPrefetch();
                EXPECT_EQ(ahead, plain) << cancel_at;
                EXPECT_EQ(asked_ahead, asked_plain) << cancel_at;
            }
        }
    }
}

}  // namespace
