/*
 * Runs the energy-data export end to end and compares the produced CSV file, byte for byte in most
 * tests, with the expected text. A test adds points to a fake model, hands tab-separated records
 * to a table store, calls the fixture's Export and reads the file back from a scratch directory
 * that is also the working directory. Querying a store takes its rows, so a run that needs the
 * same rows again has to fill a new store. The accounts, the file-system root and the worker count
 * live outside the fixture, so tests that change them rely on a reset afterwards.
 */
#include "app/energy_export/watly_output_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/energy_export/table_store.h"
#include "app/ordered_chunks.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/messages/string_manager.h"
#include "points/point_model_test_support.h"
#include "stores/accounts/auth_test_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int32_t kExportTime = 1797499800;   // 2026-12-17 09:30 UTC
// The period shapes only the file name and the header's last line here. The records below are
// mostly dated 17 December, outside it, and their rows are still expected in the file. Both values
// are midnight UTC, the end being the start of its day: 29 days of 86400 seconds lie between them.
constexpr int32_t kPeriodStart = 1793491200;  // 2026-11-01
constexpr int32_t kPeriodEnd = 1795996800;    // 2026-11-30
// The two period dates as day, month, year without separators, which holds only under the default
// date order; tests with another order spell out their own names.
constexpr char kFileName[] = "MngPointData_01112026-30112026.csv";
// What each file starts with under the default preferences. The leading empty line is the blank
// row that RunSteps writes before WriteHeader. The export moment is a single cell, so a blank and
// not a comma stands between date and time.
constexpr char kHeader[] =
    "\r\n"
    "Controller Name,Site\r\n"
    "Export Date,17/12/2026 09:30\r\n"
    "Lumeira Version,Ver3.12.00\r\n"
    "Output period,01/11/2026 - 30/11/2026\r\n";

// The area numbers must agree with those CollectManagedPoints walks through, since a point put in
// an area it does not read would not be exported.
enum Area {
    kIndoor = 2,
    kVentilator = 3,
    kDigital = 4,
    kAnalog = 5,
    kPulse = 6,
    kChillers = 8,
    kDesiccant = 9
};

// The export's user: the built-in group entry, which takes the settings
// file's preferences.
constexpr int32_t kUserNo = CKroAuthManager::kUserGBuiltin;

// An export in a scratch working directory over a fake point model, a table
// store and the accounts.
class EnergyExport : public ::testing::Test {
protected:
    // The export reads preferences through the static CKroAuthManager::GetPrefsOfUser, so the
    // accounts are state shared between tests. They are reset before each test as well as after
    // it.
    void SetUp() override {
        accounts_->SetDefaults();
        UsePrefs(kDefaultUserPrefs);
    }
    void TearDown() override {
        accounts_->SetDefaults();
        // Undoes the root that FahrenheitSystemUser sets; it points into this test's scratch
        // directory, which goes away with the fixture.
        FfsSetRoot(u"");
    }

    // The settings file's preferences installed into the export's user.
    void UsePrefs(const UserPrefs_t& prefs) { accounts_->SetUserGPrefs(kUserNo, prefs); }
    // Accounts whose system default user has Fahrenheit degrees.
    void FahrenheitSystemUser() {
        // The file is written relative to the scratch directory and the root is relative to the
        // working directory. Both name the same place because in_dir_ made the scratch directory
        // the current one.
        auth_test::AuthFile file;
        file.user1.valid = 1;
        file.user1.prefs = {2, 0, 0, 1, 0, 0, 1};
        dir_.Write("DBdata/sflfs/FLASH/KroAuth.dat.gz", GzipText(auth_test::Build(file)));
        FfsSetRoot(u"DBdata/sflfs");
        ASSERT_TRUE(accounts_->Load());
    }

    // Hands one buffer of records to the store, which takes ownership of it. The copy includes the
    // terminating zero, hence the extra byte, while the size passed on leaves it out.
    void Dump(const std::string& bytes) {
        std::unique_ptr<char[]> buffer(new char[bytes.size() + 1]);
        std::memcpy(buffer.get(), bytes.data(), bytes.size() + 1);
        store_.AddBuffer(std::move(buffer), bytes.size());
    }

    // The export over the rows of the store (the test's own unless given).
    int32_t Export(CEnergyTableStore* store = nullptr) {
        CBasicStr<char16_t> name;
        const int32_t result = export_.Execute(
            kExportTime, kPeriodStart, kPeriodEnd, CBasicStr<char16_t>(u"Site"),
            CBasicStr<char16_t>(u"Ver3.12.00"), kUserNo, store != nullptr ? store : &store_, &name);
        name_.assign(name.GetString(), static_cast<size_t>(name.GetLength()));
        return result;
    }

    // The order of these members matters. in_dir_ needs the path of dir_, and export_ keeps a
    // reference to points_, so points_ has to be built before it and destroyed after it. An export
    // with an open file also drops that file while the scratch directory still exists.
    ScratchDir dir_;
    WorkingDirScope in_dir_{dir_.path()};
    CStringManager catalogue_;
    FakePointModel points_;
    CEnergyTableStore store_;
    CJobWatlyOutputCsvForPntData export_{points_};
    std::u16string name_;
    CKroAuthManager* accounts_ = CKroAuthManager::create();
};

// No points make (0 + 8 - 1) / 8 = 0 chunks, so no block is made and the progress step, which
// divides by the number of points, has nothing to report. Progress reaches 100 only once the file
// is closed in place, and the directory listing shows that no temporary file stays beside it.
TEST_F(EnergyExport, WithoutManagedPointsTheFileHoldsTheHeader) {
    EXPECT_EQ(Export(), kEnergyCsvDone);
    EXPECT_EQ(name_, u"MngPointData_01112026-30112026.csv");
    EXPECT_EQ(dir_.Read(kFileName), kHeader);
    EXPECT_EQ(dir_.List(), kFileName);
    EXPECT_EQ(export_.GetProgress(), 100);
}

// One job is reused for all cases, and each run reads the user's preferences afresh. Date order 5
// gives empty date texts, so only the fixed parts of the name remain.
TEST_F(EnergyExport, TheFileNameFollowsTheDateOrder) {
    const struct {
        int32_t date_order;
        const char16_t* name;
    } cases[] = {
        {1, u"MngPointData_11012026-11302026.csv"},
        {2, u"MngPointData_20261101-20261130.csv"},
        {5, u"MngPointData_-.csv"},
    };
    for (const auto& c : cases) {
        UserPrefs_t prefs = kDefaultUserPrefs;
        prefs.date_order = c.date_order;
        UsePrefs(prefs);
        EXPECT_EQ(Export(), kEnergyCsvDone);
        EXPECT_EQ(name_, c.name);
    }
    // With empty dates the joining blanks stay: the export moment becomes " 09:30" and the period
    // " - ".
    EXPECT_EQ(dir_.Read("MngPointData_-.csv"),
              "\r\nController Name,Site\r\nExport Date, 09:30\r\nLumeira Version,Ver3.12.00\r\n"
              "Output period, - \r\n");
}

TEST_F(EnergyExport, EveryKindWritesItsBlockInNameOrder) {
    // The numbers of a point are its identifier, type code, inner type and input use. Type code 9
    // covers several kinds, and the inner type tells them apart: 0 indoor unit, 3 ventilator, 5
    // desiccant unit, 4 chiller.
    points_.Add({1, 9, 0, 0, u"Hall"}, kIndoor);
    points_.Add({2, 9, 3, 0, u"Fan room"}, kVentilator);
    points_.Add({3, 9, 5, 0, u"Dryer"}, kDesiccant);
    points_.Add({4, 9, 4, 0, u"Chiller A"}, kChillers);
    points_.Add({5, 4, 0, 0, u"Door"}, kDigital);
    points_.Add({6, 4, 0, 1, u"Alarm"}, kDigital);  // another input use: no block
    points_.Add({7, 5, 0, 0, u"Meter"}, kPulse);
    points_.Add({8, 16, 0, 0, u"Temp"}, kAnalog);
    points_.Add({9, 8, 0, 0, u"Outdoor"}, kIndoor);  // a kind without a block
    // Only the first record of a point in an hour gives a row: 10:05 wins over 10:40 for point 1,
    // and 10:00 over its repeat and 10:15 for point 5. Values are limited: setpoints 60 and -80
    // become 50.0 and -50.0, suction 130 becomes 120.0, 75 minutes of cooling 60, a count of 12000
    // becomes 9999 and -5 becomes 0. In the first record heating 300 comes out as 44, its low
    // eight bits, and fan -1 as 60, while drying keeps 75.
    Dump(
        "1\t20261217100500\t22.5\t60\t-80\ttrue\t21\t130\t19.5\t5\t75\t300\t-1\t75\t12000\t0\n"
        "1\t20261217104000\t1\t1\t1\ttrue\t1\t1\t1\t1\t1\t1\t1\t1\t1\t0\n"
        "1\t20261217110000\t20\t20\t20\tfalse\t1\t2\t3\t0\t1\t2\t3\t4\t5\t0\n"
        "2\t20261217100000\t75\t-5\n"
        "3\t20261217100000\t30\t3\n"
        "4\t20261217100000\t7\t61\t20\t12000\ttrue\t10\t11\t9\tfalse\t1\t2\t3\t0\n"
        "5\t20261217100000\t30\t2\n5\t20261217100000\t99\t99\n5\t20261217101500\t1\t1\n"
        "6\t20261217100000\t1\t1\n"
        "7\t20261217100000\t1234567.8\n7\t20261217110000\t12.5\n"
        "8\t20261217100000\t250000\t0\n8\t20261217110000\t-3.25\t0\n");
    EXPECT_EQ(Export(), kEnergyCsvDone);
    // Blocks follow the names, not the identifiers or areas. A false flag ahead of a group of
    // temperatures turns the group into "--", as for the chiller's outlet. The chiller's record
    // has cooling before heating (61, 20) but its columns run the other way, giving 20,60. Pulse
    // values have two decimals and stop at 999999.99; analog ones have one, stop at 100000.0 and
    // round -3.25 to -3.3.
    EXPECT_EQ(dir_.Read(kFileName),
              std::string(kHeader) +
                  "\r\nMgmt. point name,Chiller A\r\nMgmt. point classification,XrChiller\r\n"
                  "Date,Time,HeatOperation time(Total),CoolOperation time(Total),Switch. Nb.,"
                  "Inlet Water Temp.(Average),Inlet Water Temp.(Maximum Value),"
                  "Inlet Water Temp.(Minimum Value),Outlet Water Temp.(Average),"
                  "Outlet Water Temp.(Maximum Value),Outlet Water Temp.(Minimum Value)\r\n"
                  "17/12/2026,10:00,20,60,9999,10.0,11.0,9.0,--,--,--\r\n"
                  "\r\nMgmt. point name,Door\r\nMgmt. point classification,Di\r\n"
                  "Date,Time,Operation time(Total),Switch. Nb.\r\n"
                  "17/12/2026,10:00,30,2\r\n"
                  "\r\nMgmt. point name,Dryer\r\nMgmt. point classification,ARVENA\r\n"
                  "Date,Time,Operation time(Total),Switch. Nb.\r\n"
                  "17/12/2026,10:00,30,3\r\n"
                  "\r\nMgmt. point name,Fan room\r\nMgmt. point classification,Ventilator\r\n"
                  "Date,Time,Operation time(Total),Switch. Nb.\r\n"
                  "17/12/2026,10:00,60,0\r\n"
                  "\r\nMgmt. point name,Hall\r\nMgmt. point classification,Indoor\r\n"
                  "Date,Time,Setpoint(Average),Setpoint(Maximum Value),Setpoint(Minimum Value),"
                  "Suction Temp.(Average),Suction Temp.(Maximum Value),"
                  "Suction Temp.(Minimum Value),CoolOperation time(Total),"
                  "HeatOperation time(Total),FanOperation time(Total),DryOperation time(Total),"
                  "Switch. Nb.\r\n"
                  "17/12/2026,10:05,22.5,50.0,-50.0,21.0,120.0,19.5,60,44,60,75,9999\r\n"
                  "17/12/2026,11:00,20.0,20.0,20.0,--,--,--,1,2,3,4,5\r\n"
                  "\r\nMgmt. point name,Meter\r\nMgmt. point classification,Pi\r\n"
                  "Date,Time,Meter value(Total)\r\n"
                  "17/12/2026,10:00,999999.99\r\n"
                  "17/12/2026,11:00,12.50\r\n"
                  "\r\nMgmt. point name,Temp\r\nMgmt. point classification,Internal Ai\r\n"
                  "Date,Time,Analog Value(Average)\r\n"
                  "17/12/2026,10:00,100000.0\r\n"
                  "17/12/2026,11:00,-3.3\r\n");
}

// The identifier doubles as the type code. Each export replaces the file of the one before, and
// every run collects the points again, so clearing the model between cases is enough.
TEST_F(EnergyExport, EachTypeCodeGetsItsKindText) {
    const struct {
        int32_t type;
        int32_t area;
        const char* kind;
    } cases[] = {
        {4, kDigital, "Di"},           {6, kDigital, "XrDi"},
        {7, kDigital, "XrDio"},        {26, kDigital, "External Dio"},
        {27, kDigital, "External Di"}, {31, kDigital, "BACnet Di"},
        {32, kDigital, "BACnet Dio"},  {5, kPulse, "Pi"},
        {24, kPulse, "Internal Pi"},   {30, kPulse, "External Pi"},
        {16, kAnalog, "Internal Ai"},  {29, kAnalog, "External Ai"},
        {33, kAnalog, "BACnet Ai"},
    };
    for (const auto& c : cases) {
        points_.Clear();
        points_.Add({c.type, c.type, 0, 0, u"P"}, c.area);
        ASSERT_EQ(Export(), kEnergyCsvDone) << c.type;
        const std::string text = dir_.Read(kFileName);
        // The text is matched from the comma to the line end, so "Di" is not satisfied by "Dio",
        // nor "Pi" by "Internal Pi".
        EXPECT_NE(text.find(std::string("classification,") + c.kind + "\r\n"), std::string::npos)
            << c.type << ": " << text;
    }
}

// These points pass the collection and are refused only when their block is made, after the header
// has gone to the temporary output. Dropping that output is what keeps the earlier file intact.
TEST_F(EnergyExport, APointWithoutANameOrABlockEndsTheExportWithoutAFile) {
    dir_.Write(kFileName, "earlier export");
    const struct {
        const char* what;
        FakePoint point;
        int32_t area;
    } cases[] = {
        {"air-handling unit", {1, 9, 1, 0, u"AHU"}, kIndoor},
        {"ventilator variant", {1, 9, 2, 0, u"Vent"}, kVentilator},
        {"no name", {1, 5, 0, 0, u"", false}, kPulse},
    };
    for (const auto& c : cases) {
        points_.Clear();
        // A good point shares the export with the bad one, to show that its block does not reach a
        // file either.
        points_.Add({2, 5, 0, 0, u"A first point"}, kPulse);
        points_.Add(c.point, c.area);
        EXPECT_EQ(Export(), kEnergyCsvBadPoint) << c.what;
        EXPECT_EQ(dir_.Read(kFileName), "earlier export") << c.what;
        EXPECT_EQ(dir_.List(), kFileName) << c.what;
    }
}

// Unlike points refused at their block, these are filtered out while collecting, so the export
// succeeds with the header alone. Identifier 99 is listed in an area but has no point behind it.
TEST_F(EnergyExport, ControllerDigitalInputsOfAnotherUseAndUnmanagedKindsAreLeftOut) {
    points_.Add({1, 4, 0, 1, u"Use 1"}, kDigital);
    points_.Add({2, 4, 0, 3, u"Use 3"}, kDigital);
    points_.Add({3, 34, 0, 0, u"Analog output"}, kAnalog);
    points_.Add({4, 8, 0, 0, u"Outdoor unit"}, kIndoor);
    points_.List(99, kPulse);  // no such point
    EXPECT_EQ(Export(), kEnergyCsvDone);
    EXPECT_EQ(dir_.Read(kFileName), kHeader);
}

// List puts an existing point into a second area, so the collected list holds it twice. The second
// entry is marked as repeated and gets its name, classification and headings without asking the
// store for rows.
TEST_F(EnergyExport, APointListedTwiceGetsItsRowsOnlyInItsFirstBlock) {
    points_.Add({5, 4, 0, 0, u"Door"}, kDigital);
    points_.List(5, kIndoor);
    Dump("5\t20261217100000\t30\t2\n");
    EXPECT_EQ(Export(), kEnergyCsvDone);
    const std::string block =
        "\r\nMgmt. point name,Door\r\nMgmt. point classification,Di\r\n"
        "Date,Time,Operation time(Total),Switch. Nb.\r\n";
    EXPECT_EQ(dir_.Read(kFileName),
              std::string(kHeader) + block + "17/12/2026,10:00,30,2\r\n" + block);
}

TEST_F(EnergyExport, PointsCollectedAheadServeTheNextExportOfTheSamePreferences) {
    // Point 5 stands twice; point 7 joins the model once the points were
    // collected ahead, and is exported only by an export that collects them
    // again.
    const std::string door =
        "\r\nMgmt. point name,Door\r\nMgmt. point classification,Di\r\n"
        "Date,Time,Operation time(Total),Switch. Nb.\r\n";
    const std::string two_doors = door + "17/12/2026,10:00,30,2\r\n" + door;
    const std::string meter =
        "\r\nMgmt. point name,Meter\r\nMgmt. point classification,Pi\r\n"
        "Date,Time,Meter value(Total)\r\n";
    // Point 7 shows which list was used, since it joins the model after CollectPointsAhead. In the
    // last case the first run uses up both the collected list and the store's rows, so the second
    // run finds the meter but writes the door without data.
    const struct {
        bool other_prefs;  // the export's preferences are not those collected for
        bool twice;        // the file of a second export, which collects them itself
        std::string file;
    } cases[] = {
        {false, false, kHeader + two_doors},
        {true, false, kHeader + two_doors + meter},
        {false, true, kHeader + door + door + meter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        UsePrefs(kDefaultUserPrefs);
        FakePointModel points;
        points.Add({5, 4, 0, 0, u"Door"}, kDigital);
        points.List(5, kIndoor);
        CJobWatlyOutputCsvForPntData job(points);
        job.CollectPointsAhead(kUserNo);
        points.Add({7, 5, 0, 0, u"Meter"}, kPulse);
        if (c.other_prefs) {
            UserPrefs_t prefs = kDefaultUserPrefs;
            // A difference in one field is enough for SamePrefs to refuse the list collected
            // ahead.
            prefs.seventh = 0;
            UsePrefs(prefs);
        }
        CEnergyTableStore store;
        const std::string dump = "5\t20261217100000\t30\t2\n";
        std::unique_ptr<char[]> buffer(new char[dump.size() + 1]);
        std::memcpy(buffer.get(), dump.data(), dump.size() + 1);
        ASSERT_TRUE(store.AddBuffer(std::move(buffer), dump.size()));
        CBasicStr<char16_t> name;
        for (int run = 0; run < (c.twice ? 2 : 1); ++run) {
            EXPECT_EQ(
                job.Execute(kExportTime, kPeriodStart, kPeriodEnd, CBasicStr<char16_t>(u"Site"),
                            CBasicStr<char16_t>(u"Ver3.12.00"), kUserNo, &store, &name),
                kEnergyCsvDone);
        }
        EXPECT_EQ(dir_.Read(kFileName), c.file);
    }
}

// Eight points fill exactly one chunk, and cancelling is looked at between chunks and once more
// before the file is closed. The request made at point 5 therefore ends the run as cancelled, and
// its temporary output is dropped.
TEST_F(EnergyExport, CancelLetsTheBlockFinishAndLeavesNoFile) {
    for (int32_t id = 1; id <= 8; ++id) {
        points_.Add({id, 5, 0, 0, std::u16string(u"P") + char16_t(u'0' + id)}, kPulse);
    }
    // The blocks are made on worker threads, which may name points ahead of
    // the one the file has reached.
    std::mutex mutex;
    std::vector<int32_t> named;
    points_.on_name = [&](int32_t id) {
        std::lock_guard lock(mutex);
        named.push_back(id);
        if (id == 5) {
            export_.Cancel();
        }
    };
    EXPECT_EQ(Export(), kEnergyCsvCancelled);
    std::sort(named.begin(), named.end());
    // Guards the range below, which would run past the end with fewer than five names. Sorting
    // comes first because the order in which threads report names is not fixed.
    ASSERT_GE(named.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(named.begin(), named.begin() + 5),
              std::vector<int32_t>({1, 2, 3, 4, 5}));
    EXPECT_EQ(dir_.List(), "");
}

TEST_F(EnergyExport, TheFileIsTheSameOnOneThreadAndOnMany) {
    // Points of every block kind, each with rows of its own, more points
    // than threads.
    std::string dump;
    // Sixty points and one repeated entry make (61 + 7) / 8 = 8 chunks, more than the largest
    // worker count set explicitly. Names repeat every 26 identifiers, as for 1, 27 and 53, so
    // points with equal names must also come out in the same order on each run.
    for (int32_t id = 1; id <= 60; ++id) {
        const int32_t kind = id % 3;
        points_.Add(
            {id, kind == 0 ? 5 : 4, 0, 0, std::u16string(u"Point ") + char16_t(u'A' + id % 26)},
            kind == 0 ? kPulse : kDigital);
        for (int32_t hour = 0; hour < 30; ++hour) {
            char line[96];
            // Thirty hours from 1 November: hour 23 gives 20261101230000 and hour 24 gives
            // 20261102000000. The value depends on both point and hour, so many misplaced rows
            // would change the file.
            std::snprintf(
                line, sizeof line,
                kind == 0 ? "%d\t202611%02d%02d0000\t%d.5\n" : "%d\t202611%02d%02d0000\t%d\t7\n",
                id, 1 + hour / 24, hour % 24, id * hour);
            dump += line;
        }
    }
    // Point 3 stands twice: its second block finds the rows taken.
    points_.List(3, kPulse);
    std::string one_thread;
    for (const int32_t workers : {1, 2, 7, 0}) {
        SCOPED_TRACE(workers);
        // A query takes the values it finds: each run reads a store of its
        // own.
        CEnergyTableStore store;
        std::unique_ptr<char[]> buffer(new char[dump.size() + 1]);
        std::memcpy(buffer.get(), dump.data(), dump.size() + 1);
        store.AddBuffer(std::move(buffer), dump.size());
        SetExportWorkers(workers);
        EXPECT_EQ(Export(&store), kEnergyCsvDone);
        const std::string file = dir_.Read(kFileName);
        if (workers == 1) {
            one_thread = file;
            // Makes sure the reference file holds data: 60 points with 30 rows each, at more than
            // ten bytes a row. Without it, files that all lack their rows would compare equal.
            EXPECT_GT(file.size(), 60u * 30u * 10u);
        } else {
            // Compared as a condition so that a mismatch does not print both large files.
            EXPECT_TRUE(file == one_thread);
        }
    }
    // The worker count outlives this test, so it is put back to 0 for the tests that follow.
    SetExportWorkers(0);
}

// Celsius values turn into whole Fahrenheit degrees: 20 gives 68, -50 gives -58, and 21.5 gives
// 70.7, written as 71. With a decimal comma the separator is a semicolon, so 12,50 stays one cell.
TEST_F(EnergyExport, PreferencesShapeTheCells) {
    points_.Add({1, 9, 0, 0, u"Hall"}, kIndoor);
    points_.Add({2, 5, 0, 0, u"Meter"}, kPulse);
    Dump(
        "1\t20261217130000\t20\t-50\t21.5\ttrue\t1\t2\t3\t0\t1\t2\t3\t4\t5\t0\n"
        "2\t20261217130000\t12.5\n");
    // The temperature unit is always the system default user's.
    FahrenheitSystemUser();
    UserPrefs_t prefs = kDefaultUserPrefs;
    prefs.hour12 = 1;
    prefs.decimal_comma = 1;
    prefs.csv_separator = 1;
    UsePrefs(prefs);
    EXPECT_EQ(Export(), kEnergyCsvDone);
    const std::string text = dir_.Read(kFileName);
    EXPECT_NE(text.find("17/12/2026;01:00PM;68;-58;71;34;36;37;1;2;3;4;5\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("17/12/2026;01:00PM;12,50\r\n"), std::string::npos) << text;
}

// An unknown user number is not an error: the export completes and, with no points, the file
// equals the default header.
TEST_F(EnergyExport, AUserWithoutAccountGetsTheUnknownUsersPreferences) {
    // {-1, 0, 0, 0, 0, 0, 1}: the English texts, day-month-year.
    CBasicStr<char16_t> name;
    EXPECT_EQ(export_.Execute(kExportTime, kPeriodStart, kPeriodEnd, CBasicStr<char16_t>(u"Site"),
                              CBasicStr<char16_t>(u"Ver3.12.00"), 99, &store_, &name),
              kEnergyCsvDone);
    EXPECT_EQ(dir_.Read(kFileName), kHeader);
}

// A directory already has the file's name, so the finished output cannot take its place. The
// listing shows that the directory stays and no temporary file is left.
TEST_F(EnergyExport, AFileThatCannotBePutInPlaceIsAFileError) {
    dir_.MakeDir(kFileName);
    EXPECT_EQ(Export(), kEnergyCsvFileError);
    EXPECT_EQ(dir_.List(), kFileName);
}

}  // namespace
