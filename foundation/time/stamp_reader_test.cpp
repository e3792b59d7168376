#include "foundation/time/stamp_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/time/time_stamp.h"
#include "foundation/time/time_stamp_test_support.h"
#include "platform/time_zone.h"

namespace {

// The stamp read alone, as a NUL-ended text (null reads -1).
int32_t Alone(const char* text) {
    return text == nullptr ? -1 : StampSecondsAlone(std::string_view(text, strnlen(text, 14)));
}

// Seconds of a UTC calendar moment.
int32_t Utc(int y, int mo, int d, int h, int mi, int s) {
    return static_cast<int32_t>(platform::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

class ProcessZone : public ::testing::Test {
protected:
    void TearDown() override { platform::SetProcessTimeZone(0); }
};

TEST_F(ProcessZone, AStampIsReadInTheProcessZoneWithoutDaylightSaving) {
    platform::SetProcessTimeZone(-540);  // nine hours ahead of UTC
    EXPECT_EQ(CTimeStampReader().Read("20261217093000"), Utc(2026, 12, 17, 0, 30, 0));
    // A zone with daylight saving: summer stamps are still read as standard time.
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    EXPECT_EQ(CTimeStampReader().Read("20260701120000"), Utc(2026, 7, 1, 11, 0, 0));
    EXPECT_EQ(CTimeStampReader().Read("20260101120000"), Utc(2026, 1, 1, 11, 0, 0));
}

TEST_F(ProcessZone, PiecesOfAStampAndTheirFailures) {
    CTimeStampReader reader;
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"20261217093000", Utc(2026, 12, 17, 9, 30, 0)},
        {"20261217", Utc(2026, 12, 17, 0, 0, 0)},           // hour, minute, second read 0
        {"20261217093000\r", Utc(2026, 12, 17, 9, 30, 0)},  // only 14 characters count
        {"2026121709300099", Utc(2026, 12, 17, 9, 30, 0)},
        {"20261317000000", Utc(2027, 1, 17, 0, 0, 0)},   // month 13 carries over
        {"20260230250000", Utc(2026, 3, 3, 1, 0, 0)},    // 30 February, hour 25
        {"2026xx17000000", Utc(2025, 12, 17, 0, 0, 0)},  // a non-numeric month reads 0
        {"19700101000000", 0},
        {"19691231235959", -1},  // before 1970
        {"20380119031408", -1},  // beyond the 32-bit range
        {"", -1},                // year 0
        {"abc", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reader.Read(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(reader.Read(nullptr), -1);
    // The stamps whose first fourteen characters are not all digits, read
    // field by field, are counted (a null is no stamp).
    EXPECT_EQ(reader.TextStampsRead(), 4u);
}

TEST_F(ProcessZone, StampsWrittenAnotherWayAreCountedAsTheyAreRead) {
    CTimeStampReader reader;
    int32_t seconds = 0;
    EXPECT_TRUE(reader.ReadDigits("20261112000000", &seconds));
    EXPECT_FALSE(reader.ReadDigits("2026-11-12 00:00:00", &seconds));
    const unsigned char pairs[7] = {0x20, 0x26, 0x11, 0x12, 0x00, 0x00, 0x00};
    EXPECT_EQ(reader.ReadPackedDigits(pairs), Utc(2026, 11, 12, 0, 0, 0));
    EXPECT_EQ(reader.TextStampsRead(), 0u);
    for (const char* odd :
         {"2026-11-12 00:00:00", "2026/11/12 00:00:00", "\"20261112000000\"", "202611120000"}) {
        (void)reader.Read(odd);
    }
    (void)reader.Read("20261112000000");
    (void)reader.Read(std::string_view("20261112000000xyz"));
    EXPECT_EQ(reader.TextStampsRead(), 4u);
}

TEST_F(ProcessZone, TheHourlyReaderGivesWhatEachStampGivesAlone) {
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    CTimeStampReader reader;
    char stamp[32];
    // Every 7 minutes of 2026 (both changes of daylight saving included), at
    // varying seconds.
    for (int64_t t = 0; t < 366 * 86400; t += 7 * 60 + 13) {
        const platform::CalendarFields f = platform::CivilFromSeconds(1767225600 + t);
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", f.year + 1900, f.month + 1,
                      f.day, f.hour, f.minute, f.second);
        ASSERT_EQ(reader.Read(stamp), Alone(stamp)) << stamp;
        int32_t seconds = 0;
        ASSERT_TRUE(reader.ReadDigits(stamp, &seconds)) << stamp;
        ASSERT_EQ(seconds, Alone(stamp)) << stamp;
    }
    for (const char* text :
         {"20261217097500", "20261217093075", "2026121709-100", "19700101000000", "19691231235959",
          "20380119031407", "20380119031408", "2038011903", "20380119035959", "", "x"}) {
        EXPECT_EQ(reader.Read(text), Alone(text)) << text;
    }
    EXPECT_EQ(reader.Read(nullptr), -1);
    // Fourteen characters read eight at a time: only fourteen digits are a
    // stamp there (a blank, sign, TAB, NUL or other byte anywhere is not).
    const struct {
        const char* text;
        bool digits;
    } long_texts[] = {
        {"20261217093015\t5", true},
        {"20261217097599\t5", true},
        {"2026121709301x\t5", false},
        {"x0261217093015\t5", false},
        {"2026121\t093015\t5", false},
        {" 0261217093015\t5", false},
        {"2026121709301/\t5", false},
        {"2026121709301:\t5", false},
        {"-0261217093015\t5", false},
        {"20261217\xB0"
         "93015\t5",
         false},
    };
    for (const auto& c : long_texts) {
        int32_t seconds = 123;
        EXPECT_EQ(reader.ReadDigits(c.text, &seconds), c.digits) << c.text;
        EXPECT_EQ(seconds, c.digits ? Alone(c.text) : 123) << c.text;
    }
    const char embedded[] =
        "2026121\0"
        "093015\t5";
    int32_t seconds = 123;
    EXPECT_FALSE(reader.ReadDigits(embedded, &seconds));
}

TEST_F(ProcessZone, ReadersOfAnExportGiveWhatEachStampGivesAlone) {
    // Two readers sharing their hour starts read the rows of many points in
    // turn, each point's rows an hour apart over three months around a change
    // of daylight saving (as a block of the export reads them), with
    // malformed stamps among them: out-of-range fields that carry over,
    // stamps of hours whose places in the readers' table meet, short ones.
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    CHourStarts shared;
    CTimeStampReader readers[2] = {CTimeStampReader(&shared), CTimeStampReader(&shared)};
    std::mt19937 random(26);
    const char* const kOdd[] = {
        "20260229010000", "20260431230000", "20260115240000", "20260116000000", "20260132000000",
        "20260201000000", "20260001000000", "20261301000000", "20260328995959", "20260329020000",
        "20260329023000", "20261025020000", "20261025025959", "20261025030000", "2026032902",
        "202603",         "2026-3-1000000", "99991231235959", "00000000000000", "20260329"};
    char stamp[32];
    for (const int64_t first : {int64_t{1771891200}, int64_t{1787702400}}) {  // 24 Feb, 26 Aug
        for (int point = 0; point < 40; ++point) {
            CTimeStampReader& reader = readers[point % 2];
            for (int64_t t = first; t < first + 92 * 86400; t += 3600) {
                const platform::CalendarFields f =
                    platform::CivilFromSeconds(t + static_cast<int64_t>(random() % 3600));
                std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", f.year + 1900,
                              f.month + 1, f.day, f.hour, f.minute, f.second);
                ASSERT_EQ(reader.Read(stamp), Alone(stamp)) << stamp;
                if (random() % 50 == 0) {
                    const char* const odd = kOdd[random() % std::size(kOdd)];
                    ASSERT_EQ(reader.Read(odd), Alone(odd)) << odd;
                }
            }
        }
    }
    for (const char* odd : kOdd) {
        EXPECT_EQ(readers[0].Read(odd), Alone(odd)) << odd;
    }
}

// Stamps kept as their digits two to a byte read as their texts do:
// random digits (months, days and hours of any two digits, years of any
// four), random moments of the usual range, and the edges of the range and
// of each field, in a zone with daylight saving and one without, through a
// reader with shared hour starts and one of its own.
TEST_F(ProcessZone, PackedDigitsReadAsTheirText) {
    std::vector<std::string> stamps = {
        "00000000000000", "99999999999999", "19700101000000", "19691231235959", "20380119031407",
        "20380119031408", "19011213204552", "21551231235959", "21560101000000", "18991231235959",
        "20260229010000", "20261301000000", "20260001000000", "20260100000000", "20260132000000",
        "20260115240000", "20260115009960", "20260115239999", "20260329020000", "20261025025959",
        "09991231235959", "10000101000000", "25551231235959", "99991231235959"};
    std::mt19937 random(74);
    for (int i = 0; i < 20000; ++i) {
        std::string stamp(14, '0');
        for (char& digit : stamp) {
            digit = static_cast<char>('0' + random() % 10);
        }
        stamps.push_back(stamp);
    }
    char text[32];
    for (int i = 0; i < 20000; ++i) {
        const platform::CalendarFields f =
            platform::CivilFromSeconds(static_cast<int64_t>(random() % 0x80000000u));
        std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", f.year + 1900, f.month + 1,
                      f.day, f.hour, f.minute, f.second);
        stamps.emplace_back(text);
    }
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    for (const bool daylight : {false, true}) {
        if (daylight) {
            platform::SetProcessTimeZone(-60, &start, &end);
        } else {
            platform::SetProcessTimeZone(300);
        }
        CHourStarts shared;
        CTimeStampReader readers[2] = {CTimeStampReader(&shared), CTimeStampReader()};
        for (CTimeStampReader& reader : readers) {
            for (const std::string& stamp : stamps) {
                unsigned char pairs[7];
                for (size_t d = 0; d < 14; d += 2) {
                    pairs[d / 2] =
                        static_cast<unsigned char>((stamp[d] - '0') << 4 | (stamp[d + 1] - '0'));
                }
                ASSERT_EQ(reader.ReadPackedDigits(pairs), Alone(stamp.c_str())) << stamp;
            }
        }
    }
}

// Hours that a key of decimal places would write alike (day 1 hour -1 and
// day 0 hour 99), hours that carry over into the same one, and hours that
// meet in a slot of a small shared table: each reads as it does alone,
// whichever came first, also on threads that share the table.
TEST_F(ProcessZone, HoursThatMeetInATableKeepTheirOwnStarts) {
    platform::SetProcessTimeZone(-540);
    const char* const kAlike[][2] = {
        {"20260101-10000", "20260100990000"},
        {"2026010-100000", "20260099000000"},
        {"20260001000000", "2025-101000000"},
        {"20261301000000", "20270101000000"},
    };
    for (const bool shared_first : {false, true}) {
        CHourStarts shared(16);
        CTimeStampReader reader(shared_first ? &shared : nullptr);
        for (const auto& pair : kAlike) {
            for (int order = 0; order < 2; ++order) {
                const char* a = pair[order];
                const char* b = pair[1 - order];
                EXPECT_EQ(reader.Read(a), Alone(a)) << a;
                EXPECT_EQ(reader.Read(b), Alone(b)) << b;
                EXPECT_EQ(reader.Read(a), Alone(a)) << a;
            }
        }
    }
    // Sixteen slots for the hours of two years, read on four threads.
    CHourStarts small(16);
    std::vector<int32_t> wrong(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            CTimeStampReader reader(&small);
            char stamp[32];
            for (int64_t s = 1735689600 + static_cast<int64_t>(t) * 1237;
                 s < 1735689600 + 2 * 365 * 86400; s += 3600 + 61) {
                const platform::CalendarFields f = platform::CivilFromSeconds(s);
                std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", f.year + 1900,
                              f.month + 1, f.day, f.hour, f.minute, f.second);
                wrong[t] += reader.Read(stamp) != Alone(stamp) ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int32_t>(4, 0));
}

}  // namespace
