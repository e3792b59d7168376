#include "app/energy_export/energy_data_rows.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/format/date_time_format.h"
#include "foundation/messages/catalogue_test_support.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kNaND = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfD = std::numeric_limits<double>::infinity();

// Temperatures and analog values: zeros, the .5 boundaries of one decimal,
// the blocks' limits, the whole-degree and 32-bit edges, the float range.
const float kFloats[] = {
    0.0f,    -0.0f,         0.04f,         -0.04f,         0.05f,          -0.05f,    0.25f,
    -0.25f,  0.45f,         0.5f,          -0.5f,          1.5f,           -1.5f,     2.5f,
    -2.5f,   21.95f,        -17.75f,       -17.8f,         49.95f,         -49.95f,   50.0f,
    -50.0f,  119.95f,       120.0f,        99999.95f,      -99999.95f,     100000.0f, -100000.0f,
    1.0e9f,  2147483520.0f, 2147483648.0f, -2147483648.0f, -2147483904.0f, 1.0e15f,   -1.0e15f,
    9.2e17f, 9.3e17f,       1.0e18f,       -1.0e18f,       1.0e19f,        FLT_MAX,   -FLT_MAX,
    FLT_MIN, -FLT_MIN,      1.0e-45f,      kNaN,           -kNaN,          kInf,      -kInf};

// Meter values: the same kinds of edges at two decimals, and the scaled
// count about 10^15 (where the library prints the quotient) and the 64-bit
// range.
const double kDoubles[] = {0.0,
                           -0.0,
                           0.005,
                           -0.005,
                           0.015,
                           0.125,
                           -0.125,
                           2.675,
                           12.5,
                           999999.99,
                           999999.994,
                           999999.995,
                           -999999.995,
                           9999999999999.99,
                           9999999999999.995,
                           10000000000000.0,
                           -9999999999999.995,
                           12345678901234.56,
                           92233720368547758.0,
                           92233720368547760.0,
                           -92233720368547760.0,
                           1.0e300,
                           -1.0e300,
                           DBL_MIN,
                           kNaND,
                           kInfD,
                           -kInfD};

// Whole numbers: the minutes (a byte) and the switch counts.
const int32_t kInts[] = {0,        1,   9,    10,    59,    60,           61,        99,
                         100,      255, 9999, 10000, -1,    -9999,        INT32_MAX, INT32_MIN,
                         12345678, 256, 1000, -10,   65535, INT32_MAX - 1};

// Row times: the epoch, an hour sequence of a day and some far moments.
const int32_t kTimes[] = {0,          1690000000, 1690002000, 1690003600, 1690005600, 1700000000,
                          1797499800, INT32_MAX,  -1,         INT32_MIN,  86399,      1711846800};

// The preferences the rows depend on: the code page's language, the
// decimal comma, the separator, the temperature unit, and the date order
// and clock of the date and time cells.
std::vector<UserPrefs_t> AllPrefs() {
    std::vector<UserPrefs_t> all;
    int32_t n = 0;
    for (const int32_t language : {0, 1, 7, 2}) {
        for (const int32_t comma : {0, 1}) {
            for (const int32_t separator : {0, 1}) {
                for (const int32_t unit : {0, 1}) {
                    UserPrefs_t prefs = Prefs(language, n % 3, (n / 3) % 2, unit, comma);
                    prefs.csv_separator = separator;
                    all.push_back(prefs);
                    ++n;
                }
            }
        }
    }
    return all;
}

std::string Describe(const UserPrefs_t& p) {
    return "language " + std::to_string(p.language) + " comma " + std::to_string(p.decimal_comma) +
           " separator " + std::to_string(p.csv_separator) + " unit " +
           std::to_string(p.temp_unit) + " order " + std::to_string(p.date_order) + " hour12 " +
           std::to_string(p.hour12);
}

// The reference row: the display texts of the cells, date and time first,
// as the general CSV writer takes them.
class WideCells {
public:
    WideCells(const UserPrefs_t& prefs, CsvRow* row) : prefs_(prefs), row_(row) {}
    void DateAndTime(int32_t seconds) {
        row_->Add(FormatDateOf(seconds, prefs_));
        row_->Add(FormatTimeOf(seconds, prefs_));
    }
    void Count(int32_t value) { row_->Add(MakeZeroPaddedText(value, 0)); }
    void Decimal(int32_t decimals, double value) {
        row_->Add(FormatDecimal(prefs_, decimals, value));
    }
    void Temp(float celsius) { row_->Add(FormatTemp(prefs_, celsius, 0, kEnergyTempDecimals)); }
    void Missing() { row_->Add(EnergyMissingText(prefs_)); }

private:
    const UserPrefs_t& prefs_;
    CsvRow* row_;
};

template <class Rec>
void WideRow(const Rec& record, const UserPrefs_t& prefs, CsvRow* row) {
    row->RemoveAll();
    WideCells cells(prefs, row);
    cells.DateAndTime(record.time.GetSeconds());
    EnergyRowCells(record, cells);
}

// Makes each record's row both ways, the bytes by one maker for all rows
// (so its date and time cache is exercised), and counts the differences.
class RowsBothWays {
public:
    explicit RowsBothWays(const UserPrefs_t& prefs) : prefs_(prefs), bytes_(prefs) {}

    template <class Rec>
    void Check(const Rec& record) {
        CsvRow cells;
        WideRow(record, prefs_, &cells);
        std::string want;
        ASSERT_TRUE(AppendCsvRow(cells, prefs_, &want));
        std::string got = "kept";
        bytes_.Open(&got);
        const bool appended = bytes_.Append(record);
        bytes_.Close();
        ASSERT_TRUE(appended);
        ++rows_;
        if (got != "kept" + want && ++failures_ <= 5) {
            ADD_FAILURE() << Describe(prefs_) << "\n want: " << want
                          << "\n  got: " << got.substr(4);
        }
    }
    int32_t rows() const { return rows_; }

private:
    UserPrefs_t prefs_;
    CEnergyRowBytes bytes_;
    int32_t rows_ = 0;
    int32_t failures_ = 0;
};

template <class Rec>
Rec At(int32_t time) {
    Rec record;
    record.time = CUtlTime(time);
    return record;
}

// Every block's record at the time, its values taken from the sources in
// cell order: f a float, d a meter value, n a whole number, present a
// temperature group's flag.
template <class F, class D, class N, class P>
void CheckEveryBlock(RowsBothWays& rows, int32_t time, F f, D d, N n, P present) {
    auto run = At<WatlyRunCSVData_t>(time);
    run.minutes = static_cast<uint8_t>(n());
    run.switch_count = n();
    rows.Check(run);

    auto pi = At<WatlyPiCSVData_t>(time);
    pi.meter_value = d();
    rows.Check(pi);

    auto ai = At<WatlyAiCSVData_t>(time);
    ai.analog_average = f();
    rows.Check(ai);

    auto inner = At<WatlyInnerCSVData_t>(time);
    inner.set_point_average = f();
    inner.set_point_maximum = f();
    inner.set_point_minimum = f();
    inner.suction_present = present();
    inner.suction_average = f();
    inner.suction_maximum = f();
    inner.suction_minimum = f();
    inner.cool_minutes = static_cast<uint8_t>(n());
    inner.heat_minutes = static_cast<uint8_t>(n());
    inner.fan_minutes = static_cast<uint8_t>(n());
    inner.dry_minutes = static_cast<uint8_t>(n());
    inner.switch_count = n();
    rows.Check(inner);

    auto chiller = At<WatlyChillerCSVData_t>(time);
    chiller.heat_minutes = static_cast<uint8_t>(n());
    chiller.cool_minutes = static_cast<uint8_t>(n());
    chiller.switch_count = n();
    chiller.inlet_present = present();
    chiller.inlet_average = f();
    chiller.inlet_maximum = f();
    chiller.inlet_minimum = f();
    chiller.outlet_present = present();
    chiller.outlet_average = f();
    chiller.outlet_maximum = f();
    chiller.outlet_minimum = f();
    rows.Check(chiller);
}

// The values of a table in turn from a starting index.
template <class T, size_t N>
auto Cycle(const T (&values)[N], size_t start) {
    return [&values, at = start]() mutable { return values[at++ % N]; };
}

TEST(EnergyDataRows, EveryEdgeValueGivesTheSameBytesAsTheCellRow) {
    EnsureCatalogue();
    for (const UserPrefs_t& prefs : AllPrefs()) {
        RowsBothWays rows(prefs);
        // Each value of each table in each cell position of every block.
        const size_t values = std::max({std::size(kFloats), std::size(kDoubles), std::size(kInts)});
        for (size_t i = 0; i < values; ++i) {
            int32_t groups = static_cast<int32_t>(i);
            CheckEveryBlock(rows, kTimes[i % std::size(kTimes)], Cycle(kFloats, i),
                            Cycle(kDoubles, i), Cycle(kInts, i),
                            [&groups] { return ++groups % 4 != 0; });
        }
        EXPECT_EQ(rows.rows(), static_cast<int32_t>(values * 5));
    }
}

// A value of any bit pattern, one within the range given, one about a
// rounding boundary of one or two decimals, or a large one.
template <class T>
T RandomValue(std::mt19937_64& random, T low, T high) {
    using Bits = std::conditional_t<sizeof(T) == sizeof(uint32_t), uint32_t, uint64_t>;
    switch (random() % 5) {
        case 0: {
            const auto bits = static_cast<Bits>(random());
            T value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 1:
            return std::uniform_real_distribution<T>(low, high)(random);
        case 2:
            return static_cast<T>(static_cast<int64_t>(random() % 4000) - 2000) / T{20};
        case 3:
            return static_cast<T>(static_cast<int64_t>(random() % 400000) - 200000) / T{200};
        default:
            return std::ldexp(static_cast<T>(random() % 1000000), static_cast<int>(random() % 50));
    }
}

TEST(EnergyDataRows, ASeededSweepGivesTheSameBytesAsTheCellRow) {
    EnsureCatalogue();
    std::mt19937_64 random(20261219);
    const std::vector<UserPrefs_t> all = AllPrefs();
    for (const UserPrefs_t& prefs : all) {
        RowsBothWays rows(prefs);
        // Hour rows of a few days, as the blocks have them, and some times
        // anywhere.
        for (int32_t k = 0; k < 700; ++k) {
            const int32_t time = k % 7 == 0 ? static_cast<int32_t>(random())
                                            : 1690000000 + 3600 * static_cast<int32_t>(k % 200);
            CheckEveryBlock(
                rows, time, [&random] { return RandomValue(random, -100000.0f, 100000.0f); },
                [&random] { return RandomValue(random, 0.0, 999999.99); },
                [&random] {
                    // Minutes and switch counts in their ranges, or any value.
                    return random() % 2 == 0 ? static_cast<int32_t>(random() % 10000)
                                             : static_cast<int32_t>(random());
                },
                [&random] { return random() % 2 == 0; });
        }
    }
}

TEST(EnergyDataRows, TheDateAndTimeCacheStartsAfreshWithoutChangingARow) {
    // More distinct times than the cache keeps, then the first ones again,
    // forwards, backwards and skipping: every row as the cell row has it.
    EnsureCatalogue();
    UserPrefs_t prefs = Prefs(0, 2, 1, 0, 0);
    RowsBothWays rows(prefs);
    for (int32_t k = 0; k < 5000; ++k) {
        auto run = At<WatlyRunCSVData_t>(1690000000 + 3600 * k);
        run.minutes = static_cast<uint8_t>(k);
        rows.Check(run);
    }
    for (int32_t k = 4999; k >= 0; k -= 7) {
        rows.Check(At<WatlyRunCSVData_t>(1690000000 + 3600 * k));
        rows.Check(At<WatlyRunCSVData_t>(1690000000 + 3600 * (k / 2)));
    }
    EXPECT_GT(rows.rows(), 6000);
}

}  // namespace
