/*
 * Feeds small hand-written dumps to the five row fetchers and checks the records that come back.
 * Each dump line holds a key, a time stamp and tab-separated values; a test puts its lines into a
 * store, fetches one key without a lock owner, and compares the kept times and the fields. The
 * settings zone and the process zone are shared by the whole process, so the fixture resets them
 * around the tests, and a test that needs other zones sets them before it adds its dump.
 */
#include "app/energy_export/energy_fetchers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/energy_export/table_store.h"
#include "platform/time_zone.h"

namespace {

// A test that changes this hands it to SetSettingsTimeZone again before it fetches.
platform::TimeZoneInfo g_settings_zone;

// The table store of one test, and the settings zone.
class Fetchers : public ::testing::Test {
protected:
    void SetUp() override {
        g_settings_zone = platform::TimeZoneInfo{};
        SetSettingsTimeZone(g_settings_zone);
    }
    // Both zones outlive the fixture, so they are put back here, which also runs when an ASSERT
    // leaves a test body early.
    void TearDown() override {
        SetSettingsTimeZone(platform::TimeZoneInfo{});
        platform::SetProcessTimeZone(0);
    }

    // The buffer holds the text and its ending zero, but the size passed on leaves the zero out.
    // The store takes over the buffer.
    void Dump(const std::string& bytes) {
        std::unique_ptr<char[]> buffer(new char[bytes.size() + 1]);
        std::memcpy(buffer.get(), bytes.data(), bytes.size() + 1);
        store_.AddBuffer(std::move(buffer), bytes.size());
    }

    CEnergyTableStore store_;
};

// "hh:mm" of each record's local time.
template <class Rec>
std::string Times(const CUtlObjArray<Rec>& rows) {
    std::string text;
    for (int32_t i = 0; i < rows.GetSize(); ++i) {
        const CUtlTime& t = rows[i].time;
        // A space, five characters and the ending zero take 7 of the 16 bytes.
        char piece[16];
        std::snprintf(piece, sizeof piece, "%s%02d:%02d", i > 0 ? " " : "", t.GetHour(),
                      t.GetMinute());
        text += piece;
    }
    return text;
}

// Starts with a tab so that it can follow a stamp directly. The closing 0 is value 13, which no
// field reads but which the count of 14 needs.
constexpr char kInner14[] = "\t20\t21\t19\ttrue\t25\t26\t24\t1\t2\t3\t4\t5\t6\t0";

TEST_F(Fetchers, OnlyRowsWithTheKindsValueCountAreKept) {
    // The three rows lie in different hours, so a missing one was dropped for its count and not by
    // the hourly thinning.
    Dump(std::string("1\t20261217080000") + kInner14 + "\t9\n" +                  // 15 values
         "1\t20261217090000\t20\t21\t19\ttrue\t25\t26\t24\t1\t2\t3\t4\t5\t6\n" +  // 13
         "1\t20261217100000" + kInner14 + "\n");
    CUtlObjArray<WatlyInnerCSVData_t> rows(0, kEnergyRowGrowStep);
    EXPECT_TRUE(FetchInnerCSVData(&store_, rows, nullptr, 1));
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(Times(rows), "10:00");
    const WatlyInnerCSVData_t& r = rows[0];
    EXPECT_FLOAT_EQ(r.set_point_average, 20);
    EXPECT_FLOAT_EQ(r.set_point_maximum, 21);
    EXPECT_FLOAT_EQ(r.set_point_minimum, 19);
    EXPECT_TRUE(r.suction_present);
    EXPECT_FLOAT_EQ(r.suction_average, 25);
    EXPECT_FLOAT_EQ(r.suction_maximum, 26);
    EXPECT_FLOAT_EQ(r.suction_minimum, 24);
    EXPECT_EQ(r.first_minutes, 1);
    EXPECT_EQ(r.cool_minutes, 2);
    EXPECT_EQ(r.heat_minutes, 3);
    EXPECT_EQ(r.fan_minutes, 4);
    EXPECT_EQ(r.dry_minutes, 5);
    EXPECT_EQ(r.switch_count, 6);
}

TEST_F(Fetchers, TheEarliestRowOfEachLocalHourIsKept) {
    Dump(
        "2\t20261217100500\t1\t1\n2\t20261217104000\t2\t2\n"
        "2\t20261217105900\t3\t3\n2\t20261217110000\t4\t4\n"
        "2\t20261217110100\t5\n"  // the wrong count is skipped ...
        "2\t20261217120100\t6\t6\n");
    CUtlObjArray<WatlyRunCSVData_t> rows(0, kEnergyRowGrowStep);
    EXPECT_TRUE(FetchRunCSVData(&store_, rows, nullptr, 2));
    EXPECT_EQ(Times(rows), "10:05 11:00 12:01");
    // Minutes of 4 belong to the 11:00 row, so the record holds the values of the row whose time
    // it shows.
    EXPECT_EQ(rows[1].minutes, 4);
}

TEST_F(Fetchers, ThinningFollowsTheSettingsZoneAndItsDaylightSaving) {
    // The settings zone leaves daylight saving at 03:00 on 25 October 2026:
    // 00:30 and 01:30 UTC both show 02:30.
    g_settings_zone.bias = -60;
    // Month 10, weekday 0 (Sunday), day 5 for the last such day of the month, hour 3.
    g_settings_zone.standard_date = {0, 10, 0, 5, 3, 0, 0, 0};
    g_settings_zone.daylight_date = {0, 3, 0, 5, 2, 0, 0, 0};
    g_settings_zone.daylight_bias = -60;
    SetSettingsTimeZone(g_settings_zone);
    // The zone is two hours ahead until the change and one hour after it: 00:30 and 01:30 both
    // become 02:30, so the second is dropped although a full hour has passed, and 02:30 becomes
    // 03:30.
    Dump("3\t20261025003000\t1\t1\n3\t20261025013000\t2\t2\n3\t20261025023000\t3\t3\n");
    CUtlObjArray<WatlyDioCSVData_t> rows(0, kEnergyRowGrowStep);
    EXPECT_TRUE(FetchRunCSVData(&store_, rows, nullptr, 3));
    EXPECT_EQ(Times(rows), "02:30 03:30");
}

TEST_F(Fetchers, StampsAreReadInTheControllerZoneAndShownInTheSettingsZone) {
    platform::SetProcessTimeZone(-60);  // the controller: one hour ahead of UTC
    g_settings_zone.bias = -120;        // the settings file: two hours ahead
    SetSettingsTimeZone(g_settings_zone);
    Dump("4\t20261217100000\t5\n");
    CUtlObjArray<WatlyPiCSVData_t> rows(0, kEnergyRowGrowStep);
    EXPECT_TRUE(FetchPiCSVData(&store_, rows, nullptr, 4));
    // 10:00 in the controller's zone is 09:00 UTC, which the settings zone shows as 11:00.
    EXPECT_EQ(Times(rows), "11:00");
}

TEST_F(Fetchers, ValuesAreHeldWithinTheirLimits) {
    Dump(
        "5\t20261217100000\t60\t-80\t10\tTRUE\t130\t-60\t20\t75\t75\t300\t-1\t75\t12000\tx\n"
        "7\t20261217100000\t-3\n7\t20261217110000\t1234567.8\n7\t20261217120000\t12.5\r\n"
        "8\t20261217100000\t250000\t0\n8\t20261217110000\t-250000\t0\n"
        "8\t20261217120000\tnan\t0\n");
    CUtlObjArray<WatlyInnerCSVData_t> inner(0, kEnergyRowGrowStep);
    ASSERT_TRUE(FetchInnerCSVData(&store_, inner, nullptr, 5));
    ASSERT_EQ(inner.GetSize(), 1);
    const WatlyInnerCSVData_t& i = inner[0];
    // Exact comparison works here because the limits are whole numbers that a float holds exactly.
    EXPECT_EQ(i.set_point_average, 50);
    EXPECT_EQ(i.set_point_maximum, -50);
    EXPECT_EQ(i.set_point_minimum, 10);
    EXPECT_FALSE(i.suction_present);  // "TRUE" is not "true"
    EXPECT_EQ(i.suction_average, 120);
    EXPECT_EQ(i.suction_maximum, -50);
    EXPECT_EQ(i.first_minutes, 60);
    EXPECT_EQ(i.cool_minutes, 60);
    // The mask comes before the limit: 300 is 256 + 44, and 44 passes the limit of 60, whereas -1
    // turns into 255 and is cut to 60.
    EXPECT_EQ(i.heat_minutes, 44);  // 300 keeps its low 8 bits
    EXPECT_EQ(i.fan_minutes, 60);   // -1 is 255
    EXPECT_EQ(i.dry_minutes, 75);   // not limited
    EXPECT_EQ(i.switch_count, 9999);

    CUtlObjArray<WatlyPiCSVData_t> pi(0, kEnergyRowGrowStep);
    ASSERT_TRUE(FetchPiCSVData(&store_, pi, nullptr, 7));
    ASSERT_EQ(pi.GetSize(), 3);
    EXPECT_EQ(pi[0].meter_value, 0);
    EXPECT_EQ(pi[1].meter_value, 999999.99);
    EXPECT_EQ(pi[2].meter_value, 12.5);  // the CR after the last value does not count

    CUtlObjArray<WatlyAiCSVData_t> ai(0, kEnergyRowGrowStep);
    ASSERT_TRUE(FetchAiCSVData(&store_, ai, nullptr, 8));
    ASSERT_EQ(ai.GetSize(), 3);
    EXPECT_EQ(ai[0].analog_average, 100000);
    EXPECT_EQ(ai[1].analog_average, -100000);
    // The limits would let a NaN through, since both of their comparisons are false for it, so the
    // 0 has to come from the text reader.
    EXPECT_EQ(ai[2].analog_average, 0);  // not a number reads 0
}

TEST_F(Fetchers, ChillerRowsAndSwitchCountBelowZero) {
    Dump("6\t20261217100000\t61\t30\t20\t-5\ttrue\t10\t11\t9\t1\t12\t13\t11\t0\n");
    CUtlObjArray<WatlyChillerCSVData_t> rows(0, kEnergyRowGrowStep);
    ASSERT_TRUE(FetchChillerCSVData(&store_, rows, nullptr, 6));
    ASSERT_EQ(rows.GetSize(), 1);
    const WatlyChillerCSVData_t& c = rows[0];
    EXPECT_EQ(c.first_minutes, 60);
    EXPECT_EQ(c.cool_minutes, 30);
    EXPECT_EQ(c.heat_minutes, 20);
    // The count is a signed 32-bit field without a mask, so -5 stays negative and is raised to the
    // lower limit 0.
    EXPECT_EQ(c.switch_count, 0);
    EXPECT_TRUE(c.inlet_present);
    EXPECT_FLOAT_EQ(c.inlet_average, 10);
    EXPECT_FLOAT_EQ(c.inlet_maximum, 11);
    EXPECT_FLOAT_EQ(c.inlet_minimum, 9);
    EXPECT_FALSE(c.outlet_present);  // "1" is not "true"
    EXPECT_FLOAT_EQ(c.outlet_average, 12);
    EXPECT_FLOAT_EQ(c.outlet_maximum, 13);
    EXPECT_FLOAT_EQ(c.outlet_minimum, 11);
}

TEST_F(Fetchers, UnknownKeysGiveNoRowsAndNoStoreGivesFalse) {
    CUtlObjArray<WatlyAiCSVData_t> rows(0, kEnergyRowGrowStep);
    // A leftover record shows that the fetch empties the array even when the key has no rows.
    rows.Add(WatlyAiCSVData_t{});
    EXPECT_TRUE(FetchAiCSVData(&store_, rows, nullptr, 99));
    EXPECT_EQ(rows.GetSize(), 0);
    rows.Add(WatlyAiCSVData_t{});
    EXPECT_FALSE(FetchAiCSVData(nullptr, rows, nullptr, 99));
    EXPECT_EQ(rows.GetSize(), 0);
    // Only the fetch without a store gives the room back; with a store the capacity stays for the
    // next fetch.
    EXPECT_EQ(rows.GetCapacity(), 0);
}

// A fetch reads the store it is given and no other.
TEST_F(Fetchers, TheRowsComeFromTheStoreGiven) {
    Dump("1\t20261217080000\t12.5\n");
    CEnergyTableStore other;
    const std::string bytes = "1\t20261217090000\t3\n1\t20261217100000\t4\n";
    std::unique_ptr<char[]> buffer(new char[bytes.size() + 1]);
    std::memcpy(buffer.get(), bytes.data(), bytes.size() + 1);
    ASSERT_TRUE(other.AddBuffer(std::move(buffer), bytes.size()));
    CUtlObjArray<WatlyPiCSVData_t> rows(0, kEnergyRowGrowStep);
    ASSERT_TRUE(FetchPiCSVData(&other, rows, nullptr, 1));
    EXPECT_EQ(Times(rows), "09:00 10:00");
    // The array and the thread's kept query result have just served the other store, so rows left
    // over from it would show here.
    ASSERT_TRUE(FetchPiCSVData(&store_, rows, nullptr, 1));
    EXPECT_EQ(Times(rows), "08:00");
}

}  // namespace
